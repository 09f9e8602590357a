// Texts drawn from their kept shapes must give the very pixels of
// QPainter::drawText with the same box and alignment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "ShapedTextCache.h"

namespace {

struct TextCase {
  const char* text;
  QRectF box;
};

// Short and long texts, boxes on fractional positions and sizes, boxes
// narrower or lower than their text (which is cut off), and texts drawText
// treats specially, which must come out alike too.
const TextCase kCases[] = {
    {"1999", {40.3, 20.6, 31.7, 17.2}},
    {"2000", {12, 7, 30, 16}},
    {"-0.000125", {3.5, 50.25, 80.125, 33}},
    {"Comparison of an actual level of morbane with the tendency", {0.4, 1.7, 180.2, 21.9}},
    {"The tendency", {61.51, 80.49, 12, 5.5}},
    {"  leading and trailing  ", {20.7, 30.3, 150, 18}},
    {"Ünïcødé ß €", {5.9, 90.1, 120, 20}},
    {"→ 中文 ✓", {7.25, 40.75, 100, 24}},
    {"שלום 2000  ", {15.5, 20.5, 100, 20}},
    {"", {10, 10, 20, 20}},
    {"A&B && C", {10.5, 60.5, 90, 18}},
    {"two\nlines", {10.5, 60.5, 90, 40}},
    {"tab\there", {30.2, 10.8, 100, 18}},
};

const Qt::Alignment kAlignments[] = {
    Qt::AlignLeft | Qt::AlignTop,     Qt::AlignHCenter | Qt::AlignTop,     Qt::AlignRight | Qt::AlignTop,
    Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
    Qt::AlignLeft | Qt::AlignBottom,  Qt::AlignHCenter | Qt::AlignBottom,  Qt::AlignRight | Qt::AlignBottom,
};

QImage Blank(int dotsPerInch = 96) {
  QImage image(220, 140, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  const int dotsPerMetre = qRound(dotsPerInch / 0.0254);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  return image;
}

template <typename Draw>
QImage Painted(const QFont& font, Draw draw, Qt::LayoutDirection direction = Qt::LeftToRight, int dotsPerInch = 96) {
  QImage image = Blank(dotsPerInch);
  QPainter painter(&image);
  painter.setLayoutDirection(direction);
  painter.setFont(font);
  painter.setPen(QPen(QColor(20, 30, 200), 0));
  draw(painter);
  return image;
}

QFont PixelFont(int pixels) {
  QFont font = QApplication::font();
  font.setPixelSize(pixels);
  return font;
}

TEST(ShapedTextCache, DrawsThePixelsOfDrawText) {
  ShapedTextCache cache;
  for (const QFont& font : {QApplication::font(), PixelFont(11), PixelFont(17)}) {
    for (const TextCase& c : kCases) {
      const QString text = QString::fromUtf8(c.text);
      for (Qt::Alignment alignment : kAlignments) {
        for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
          const auto drawText = [&](QPainter& p) { p.drawText(c.box, static_cast<int>(alignment), text); };
          const auto drawKept = [&](QPainter& p) { cache.Draw(p, c.box, alignment, text); };
          const QImage reference = Painted(font, drawText, direction);
          // Twice: once shaping the text, once from the kept shape.
          for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(Painted(font, drawKept, direction), reference)
                << '"' << c.text << "\" alignment 0x" << std::hex << alignment.toInt() << std::dec << " font "
                << font.toString().toStdString() << (direction == Qt::RightToLeft ? " right to left" : "") << " round "
                << round;
          }
        }
      }
    }
  }
}

TEST(ShapedTextCache, StaysBoundedAndFollowsTheFont) {
  ShapedTextCache cache;
  QImage image = Blank();
  QPainter painter(&image);
  for (std::size_t i = 0; i < 3 * ShapedTextCache::kCapacity; ++i)
    cache.Draw(painter, {0, 0, 50, 20}, Qt::AlignCenter, QString::number(i));
  EXPECT_LE(cache.Size(), ShapedTextCache::kCapacity);

  // A text kept in one font, or for a device of one resolution, is shaped
  // afresh in another.
  const QRectF box(10, 10, 120, 40);
  cache.Draw(painter, box, Qt::AlignCenter, "1999");
  painter.end();
  const auto drawText = [&](QPainter& p) { p.drawText(box, Qt::AlignCenter, "1999"); };
  const auto drawKept = [&](QPainter& p) { cache.Draw(p, box, Qt::AlignCenter, "1999"); };
  EXPECT_EQ(Painted(PixelFont(30), drawKept), Painted(PixelFont(30), drawText));
  EXPECT_EQ(cache.Size(), 1u);
  const QFont pointFont = QApplication::font();
  EXPECT_EQ(Painted(pointFont, drawKept, Qt::LeftToRight, 96), Painted(pointFont, drawText, Qt::LeftToRight, 96));
  EXPECT_EQ(Painted(pointFont, drawKept, Qt::LeftToRight, 192), Painted(pointFont, drawText, Qt::LeftToRight, 192));
}

}  // namespace
