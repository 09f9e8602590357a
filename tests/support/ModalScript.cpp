#include "ModalScript.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace {

constexpr int kPollMilliseconds = 5;
const char* const kHandled = "modalScriptHandled";

SeenModal Describe(QWidget& modal) {
  SeenModal seen;
  seen.Caption = modal.windowTitle();
  seen.ClassName = QString::fromLatin1(modal.metaObject()->className());
  seen.ApplicationModal = modal.windowModality() == Qt::ApplicationModal;
  if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
    seen.Text = box->text();
    seen.Icon = box->icon();
    seen.Buttons = static_cast<int>(box->buttons().size());
  } else if (auto* label = modal.findChild<QLabel*>()) {
    seen.Text = label->text();
  }
  if (auto* edit = modal.findChild<QLineEdit*>(QStringLiteral("InputBoxEdit"))) {
    seen.Field = edit->text();
    seen.Selected = edit->selectedText();
    seen.FieldDescription = edit->accessibleDescription();
  }
  return seen;
}

// The widget that takes typed keys: the input box's field, else the window.
QWidget& KeyTarget(QWidget& modal) {
  if (auto* edit = modal.findChild<QLineEdit*>(QStringLiteral("InputBoxEdit"))) return *edit;
  return modal;
}

}  // namespace

ModalScript::ModalScript(std::vector<Action> actions, Action afterwards)
    : actions_(std::move(actions)), afterwards_(std::move(afterwards)) {
  connect(&timer_, &QTimer::timeout, this, &ModalScript::Poll);
  timer_.start(kPollMilliseconds);
}

void ModalScript::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible() || modal->property(kHandled).toBool()) return;
  modal->setProperty(kHandled, true);
  seen_.push_back(Describe(*modal));
  if (next_ == actions_.size()) {
    if (afterwards_) return afterwards_(*modal);
    ++unexpected_;
    modal->close();
    return;
  }
  actions_[next_++](*modal);
}

ModalScript::Action Type(const QString& text, int key) {
  return [text, key](QWidget& modal) {
    QWidget& target = KeyTarget(modal);
    QTest::keyClicks(&target, text);
    if (key) QTest::keyClick(&target, static_cast<Qt::Key>(key));
  };
}

ModalScript::Action PressKey(int key) {
  return [key](QWidget& modal) { QTest::keyClick(&KeyTarget(modal), static_cast<Qt::Key>(key)); };
}

ModalScript::Action ClickButton(const QString& buttonText) {
  return [buttonText](QWidget& modal) {
    for (QAbstractButton* button : modal.findChildren<QAbstractButton*>()) {
      if (button->text() == buttonText) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    }
    ADD_FAILURE() << "no button \"" << buttonText.toStdString() << "\" in " << modal.windowTitle().toStdString();
    modal.close();
  };
}

ModalScript::Action CloseWindow() {
  return [](QWidget& modal) { modal.close(); };
}

ModalScript::Action Accept() { return PressKey(Qt::Key_Return); }
