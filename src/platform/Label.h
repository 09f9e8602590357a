#pragma once
// Our stand-in for the form library's label: text in its own font, sized
// to the text's width, with a font colour and a pointer shape that redraw
// only when they change, and click and mouse-move events. A label with a
// click handler is a link for the keyboard too: Tab reaches it, it shows
// the focus, and Enter, Return or Space click it.
#include <QColor>
#include <QLabel>
#include <QString>
#include <functional>

#include "Control.h"
#include "Cursors.h"

class TLabel : public TControl<QLabel> {
  Q_OBJECT

 public:
  using MouseMoveHandler = std::function<void(Qt::KeyboardModifiers shift, int x, int y)>;

  explicit TLabel(QWidget* parent);

  // The label keeps its height and takes the width of its text.
  void SetCaption(const QString& caption);
  QString Caption() const { return text(); }

  void SetFontColor(const QColor& color);
  QColor FontColor() const;

  void SetCursor(TCursor cursor);
  TCursor Cursor() const { return cursor_; }

  void SetOnClick(std::function<void()> handler);
  bool Clickable() const { return static_cast<bool>(onClick_); }
  // Calls the click handler, inside the message guard.
  void Click();
  void SetOnMouseMove(MouseMoveHandler handler) { onMouseMove_ = std::move(handler); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FitWidthToText();

  TCursor cursor_ = crDefault;
  bool pressed_ = false;
  std::function<void()> onClick_;
  MouseMoveHandler onMouseMove_;
};
