#include "Application.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "ControlHint.h"
#include "ErrorText.h"
#include "Form.h"
#include "HintTracker.h"
#include "MessageGuard.h"
#include "ProgramFileNames.h"
#include "StopBox.h"

TApplication* Application = nullptr;

TApplication::TApplication(const QString& programFile)
    : exeName_(programFile),
      title_(DefaultApplicationTitle(programFile)),
      hintTracker_(std::make_unique<HintTracker>([this] { UpdateHint(); })) {
  Application = this;
  SetEscapedErrorReporter([this](std::exception_ptr error) { HandleException(error); });
  // Only closing the main form ends the loop; a hidden or closed other
  // form never does.
  QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
  hintTracker_.reset();
  while (!forms_.empty()) {
    OwnedForm last = std::move(forms_.back());
    forms_.pop_back();
    if (last.form.get() == mainForm_) mainForm_ = nullptr;
    last.form.reset();
    last.clearReference();
  }
  if (Application == this) {
    Application = nullptr;
    SetEscapedErrorReporter(nullptr);
  }
}

QString TApplication::DefaultProgramFile() { return QCoreApplication::applicationFilePath(); }

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference) {
  if (mainForm_ == nullptr) {
    mainForm_ = form.get();
    // Closing the main form ends the program.
    mainForm_->SetOnClose([this] { Terminate(); });
  }
  forms_.push_back({std::move(form), std::move(clearReference)});
}

void TApplication::Run() {
  if (terminated_) return;
  if (mainForm_ != nullptr) mainForm_->show();
  loop_.exec();
}

void TApplication::Terminate() {
  terminated_ = true;
  loop_.exit(0);
}

void TApplication::ShowException(std::string_view message) { ShowErrorBox(morbane::StandardBoxText(message)); }

void TApplication::HandleException(std::exception_ptr error) {
  EndHandlerWithErrorBox(morbane::StandardBoxText(EscapedErrorMessage(error)));
}

void TApplication::EndHandlerWithErrorBox(std::string_view text) {
  // The window holding the mouse lets it go, so no drag goes on behind the box.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  ShowErrorBox(text);
}

void TApplication::ShowErrorBox(std::string_view text) {
  const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // A screen reader hears how the handler ended, as it hears the end of
  // one that did not fail.
  if (mainForm_ != nullptr) mainForm_->Announce(shown);
  ShowStopBox(title_, shown);
}

void TApplication::UpdateHint() { SetHint(HintOf(QApplication::widgetAt(QCursor::pos()))); }

void TApplication::SetHint(const QString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  const std::function<void()> handler = onHint_;  // the handler may replace itself
  CallGuarded(handler);
}
