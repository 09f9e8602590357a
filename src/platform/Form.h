#pragma once
// Our stand-in for the form library's form: a top-level window whose
// controls stand at fixed places on one surface. When they reach past the
// client area the window shows scroll bars and the whole surface scrolls;
// controls aligned to the top or the bottom then stretch to its full width.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <functional>

class Announcement;

enum class TAlign { alNone, alTop, alBottom };

class TForm : public QScrollArea {
  Q_OBJECT

 public:
  using MouseMoveHandler = std::function<void(Qt::KeyboardModifiers shift, int x, int y)>;

  TForm();
  ~TForm() override;

  void SetCaption(const QString& caption) { setWindowTitle(caption); }
  QString Caption() const { return windowTitle(); }

  // The surface the controls stand on; controls are created on it.
  QWidget* Surface() const { return surface_; }

  // An aligned control keeps its height and is laid at the top or bottom
  // edge across the surface's whole width. A top-aligned control does not
  // count for horizontal scrolling; a bottom-aligned one counts for neither
  // width, and its height is added below everything else. A bottom-aligned
  // control keeps to the bottom of the window as the surface scrolls up and
  // down, so that it stays in view whole, above a horizontal bar.
  void SetAlign(QWidget* control, TAlign align);

  // Where the window stands on the screen and the size of its client area.
  void SetDesignedPlace(int left, int top, int clientWidth, int clientHeight);

  // The order in which Tab moves through the controls; the first takes the
  // focus when the window first shows.
  void SetTabOrder(const QList<QWidget*>& controls);

  // Mouse moves over the bare surface, in surface coordinates. Moves over a
  // control go to that control and never reach here.
  void SetOnMouseMove(MouseMoveHandler handler) { onMouseMove_ = std::move(handler); }
  // Called when the form is closed (it is then hidden).
  void SetOnClose(std::function<void()> handler) { onClose_ = std::move(handler); }

  // Recomputes the scroll bars, the surface size and the aligned controls.
  void UpdateAutoScroll();

  // Tells a screen reader, through the window's status object, what has
  // just happened; nothing shows.
  void Announce(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  QList<QWidget*> ShownControls() const;
  QSize ScrollRange() const;
  void PlaceAlignedControls();
  // Moves the window, frame included, into its screen's available area
  // where it reaches out of it, as a scaled window's designed place can.
  void KeepWithinScreen();

  QWidget* surface_;
  QHash<QWidget*, TAlign> aligns_;
  QPointer<QWidget> firstInTabOrder_;
  MouseMoveHandler onMouseMove_;
  std::function<void()> onClose_;
  Announcement* announcement_;
  // The height of the surface's part in view, with the scroll bars as laid.
  int shownHeight_ = 0;
  bool laying_ = false;
  bool shown_ = false;
  // Until the window manager's frame is known, from the first show on.
  bool placingInScreen_ = false;
};
