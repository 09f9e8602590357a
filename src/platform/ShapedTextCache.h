#pragma once
// One-line texts drawn into boxes, shaped once and kept: QPainter::drawText
// with a box lays out and shapes its text on every call, which is most of
// the cost of painting a chart's axis labels. Draws the very pixels that
// QPainter::drawText(box, alignment, text) draws.
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>
#include <unordered_map>

class QPainter;

class ShapedTextCache {
 public:
  ShapedTextCache();
  ~ShapedTextCache();
  ShapedTextCache(const ShapedTextCache&) = delete;
  ShapedTextCache& operator=(const ShapedTextCache&) = delete;

  // Draws in the painter's font and pen. Texts the kept form does not
  // cover (several lines, tabs, a right-to-left painter) go to drawText.
  void Draw(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text);

  // Bounded so that a chart whose labels keep changing holds only what it
  // recently showed.
  static constexpr std::size_t kCapacity = 256;
  std::size_t Size() const { return shaped_.size(); }

 private:
  struct Shaped;
  // The shape of a text in the painter's font on its device: kept shapes
  // are dropped when either changes, as a device of another resolution
  // shapes the same font at another size.
  const Shaped& Find(const QPainter& painter, const QString& text);

  QFont font_;
  QSize dotsPerInch_;
  std::unordered_map<QString, std::unique_ptr<Shaped>> shaped_;
};
