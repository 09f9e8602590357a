#include "ShapedTextCache.h"

#include <QPainter>
#include <QTextLayout>

namespace {

// Characters that drawText treats other than as plain glyphs on one line:
// line and paragraph breaks, tabs and other controls, mnemonic marks, the
// separator of length variants.
bool IsPlainOneLine(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == u'&' || u == 0x7f || u == 0x9c || u == 0x2028 || u == 0x2029) return false;
  }
  return !text.isRightToLeft();
}

// drawText lays a line out as wide as it may be, so that nothing wraps.
constexpr qreal kUnboundedLineWidth = 0x01000000;

}  // namespace

struct ShapedTextCache::Shaped {
  Shaped(const QString& text, const QFont& font) : layout(text, font), plain(IsPlainOneLine(text)) {
    if (!plain) return;
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
      line.setLineWidth(kUnboundedLineWidth);
      line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    if (layout.lineCount() != 1) {
      plain = false;
      return;
    }
    // The line's exact height, as drawText places it: not rounded up as
    // QTextLine::height() is.
    height = line.ascent() + line.descent();
    width = line.naturalTextWidth();
    advance = line.horizontalAdvance();
  }

  QTextLayout layout;
  bool plain;
  qreal height = 0;
  qreal width = 0;
  qreal advance = 0;
};

ShapedTextCache::ShapedTextCache() = default;
ShapedTextCache::~ShapedTextCache() = default;

const ShapedTextCache::Shaped& ShapedTextCache::Find(const QPainter& painter, const QString& text) {
  const QFont& font = painter.font();
  const QSize dotsPerInch(painter.device()->logicalDpiX(), painter.device()->logicalDpiY());
  if (!(font == font_) || dotsPerInch != dotsPerInch_) {
    shaped_.clear();
    font_ = font;
    dotsPerInch_ = dotsPerInch;
  }
  auto found = shaped_.find(text);
  if (found != shaped_.end()) return *found->second;
  if (shaped_.size() >= kCapacity) shaped_.clear();
  return *shaped_.emplace(text, std::make_unique<Shaped>(text, font)).first->second;
}

void ShapedTextCache::Draw(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text) {
  const Shaped& shaped = Find(painter, text);
  if (!shaped.plain || painter.layoutDirection() == Qt::RightToLeft) {
    painter.drawText(box, static_cast<int>(alignment), text);
    return;
  }
  // The offsets as drawText works them out: the box it clips to from the
  // text's width, the place it draws at from its advance.
  qreal yoff = 0;
  if (alignment & Qt::AlignBottom) {
    yoff = box.height() - shaped.height;
  } else if (alignment & Qt::AlignVCenter) {
    yoff = (box.height() - shaped.height) / 2;
  }
  qreal boundsOff = 0;
  qreal drawOff = 0;
  if (alignment & Qt::AlignRight) {
    boundsOff = box.width() - shaped.width;
    drawOff = box.width() - shaped.advance;
  } else if (alignment & Qt::AlignHCenter) {
    boundsOff = (box.width() - shaped.width) / 2;
    drawOff = (box.width() - shaped.advance) / 2;
  }
  const QRectF bounds(box.x() + boundsOff, box.y() + yoff, shaped.width, shaped.height);
  const bool clip = !box.contains(bounds);
  if (clip) {
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
  }
  shaped.layout.lineAt(0).draw(&painter, QPointF(box.x() + drawOff, box.y() + yoff));
  if (clip) painter.restore();
}
