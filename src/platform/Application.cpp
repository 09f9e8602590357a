#include "Application.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "ControlHint.h"
#include "Form.h"
#include "HintTracker.h"
#include "MessageGuard.h"
#include "ProgramFileNames.h"
#include "StandardErrorBox.h"

TApplication* Application = nullptr;

namespace {

// What an escaped error says: what() of a std::exception, else nothing.
std::string MessageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    return known.what();
  } catch (...) {
    return {};
  }
}

}  // namespace

TApplication::TApplication(const QString& programFile)
    : exeName_(programFile), title_(DefaultApplicationTitle(programFile)),
      hintTracker_(std::make_unique<HintTracker>(*this)) {
  Application = this;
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
  if (Application == this) Application = nullptr;
}

QString TApplication::DefaultProgramFile() { return QCoreApplication::applicationFilePath(); }

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference) {
  if (mainForm_ == nullptr) mainForm_ = form.get();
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

void TApplication::ShowException(std::string_view message) { ShowStandardErrorBox(title_, message); }

void TApplication::HandleException(std::exception_ptr error) {
  // The window holding the mouse lets it go, so no drag goes on behind the box.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  ShowException(MessageOf(error));
}

void TApplication::UpdateHint() { SetHint(HintOf(QApplication::widgetAt(QCursor::pos()))); }

void TApplication::SetHint(const QString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  const std::function<void()> handler = onHint_;  // the handler may replace itself
  CallGuarded(handler);
}

void ReportEscapedError(std::exception_ptr error) noexcept {
  try {
    if (Application != nullptr) {
      Application->HandleException(error);
    } else {
      ShowStandardErrorBox(DefaultApplicationTitle(TApplication::DefaultProgramFile()), MessageOf(error));
    }
  } catch (...) {
    // Nothing is left to show it with; the program goes on.
  }
}
