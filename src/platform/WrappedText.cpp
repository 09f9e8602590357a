#include "WrappedText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "AccessibleFactory.h"
#include "RowBreaking.h"

WrappedText::WrappedText(const QString& text, int widestRow, QWidget* parent)
    : QWidget(parent), text_(text), widestRow_(widestRow) {
  InstallAccessibleFactory();
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

WrappedText::~WrappedText() = default;

qreal WrappedText::LayOut(int width) const {
  if (width == laidOutWidth_) return height_;
  paragraphs_.clear();
  height_ = 0;
  for (const QString& paragraph : text_.split(QLatin1Char('\n'))) {
    auto layout = std::make_unique<QTextLayout>(paragraph, font());
    height_ += LayOutRows(*layout, paragraph, std::max(1, width), QPointF(0, height_));
    paragraphs_.push_back(std::move(layout));
  }
  laidOutWidth_ = width;
  return height_;
}

QStringList WrappedText::Rows() const {
  LayOut(width());
  QStringList rows;
  for (const auto& layout : paragraphs_) {
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine row = layout->lineAt(i);
      rows << layout->text().mid(row.textStart(), row.textLength());
    }
  }
  return rows;
}

int WrappedText::heightForWidth(int width) const { return static_cast<int>(std::ceil(LayOut(width))); }

QSize WrappedText::sizeHint() const {
  const QFontMetricsF metrics(font());
  qreal widest = 0;
  for (const QString& paragraph : text_.split(QLatin1Char('\n'))) {
    widest = std::max(widest, metrics.horizontalAdvance(paragraph));
  }
  const int width = std::min(static_cast<int>(std::ceil(widest)) + 1, widestRow_);
  return {width, heightForWidth(width)};
}

void WrappedText::paintEvent(QPaintEvent*) {
  LayOut(width());
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  for (const auto& layout : paragraphs_) layout->draw(&painter, QPointF(0, 0));
}

void WrappedText::changeEvent(QEvent* event) {
  // Rows were measured in the old font.
  if (event->type() == QEvent::FontChange) {
    laidOutWidth_ = -1;
    updateGeometry();
  }
  QWidget::changeEvent(event);
}
