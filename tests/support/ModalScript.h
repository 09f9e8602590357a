#pragma once
// Answers the modal windows that the code under test opens, one action per
// window in the order they open, with real key and mouse events. It watches
// from a timer, which the windows' own event loops keep running.
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

// What a modal window showed when it opened.
struct SeenModal {
  QString Caption;
  QString Text;              // the prompt of an input box, the message of a message box
  QString Field;             // an input box's starting text, else empty
  QString Selected;          // the part of it that was selected
  QString FieldDescription;  // its accessible description, for a screen reader
  QString ClassName;         // e.g. "QDialog", "QMessageBox"
  // A message box's icon and number of buttons.
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  int Buttons = 0;
  bool ApplicationModal = false;
};

class ModalScript : public QObject {
 public:
  using Action = std::function<void(QWidget& modal)>;

  // Once the actions have run out, each further window gets afterwards;
  // with none given, the script closes it and counts it as unexpected.
  explicit ModalScript(std::vector<Action> actions, Action afterwards = {});

  const std::vector<SeenModal>& Seen() const { return seen_; }
  // Windows that opened after the actions ran out; the script closed them
  // so that a test fails instead of hanging.
  int Unexpected() const { return unexpected_; }
  int ActionsLeft() const { return static_cast<int>(actions_.size() - next_); }

 private:
  void Poll();

  std::vector<Action> actions_;
  Action afterwards_;
  std::size_t next_ = 0;
  std::vector<SeenModal> seen_;
  int unexpected_ = 0;
  QTimer timer_;
};

// Actions on an input box ("InputBoxDialog" with its field "InputBoxEdit").
ModalScript::Action Type(const QString& text, int key = Qt::Key_Return);
ModalScript::Action PressKey(int key);
ModalScript::Action ClickButton(const QString& buttonText);
ModalScript::Action CloseWindow();
// Accepts what the window offers: Enter.
ModalScript::Action Accept();
