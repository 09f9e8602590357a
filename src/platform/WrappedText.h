#pragma once
// Plain text shown in rows that fit the widget's width, broken by the form
// library's rule (RowBreaking.h), so a word wider than the widget goes on
// in the next row instead of being cut off. The standard error box shows
// its message in one.
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QWidget>
#include <memory>
#include <vector>

class WrappedText : public QWidget {
  Q_OBJECT

 public:
  // `widestRow`: the width it asks for when the text is wider, in pixels.
  WrappedText(const QString& text, int widestRow, QWidget* parent);
  ~WrappedText() override;

  const QString& Text() const { return text_; }
  // The rows as shown at the present width, each with the blanks it ends in.
  QStringList Rows() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Lays out every paragraph at `width` unless it already is; the height.
  qreal LayOut(int width) const;

  QString text_;
  int widestRow_;
  mutable std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
  mutable int laidOutWidth_ = -1;
  mutable qreal height_ = 0;
};
