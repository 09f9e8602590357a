#include "MessageGuard.h"

#include <QCoreApplication>

#include "ProgramFileNames.h"
#include "StandardErrorBox.h"

namespace {

std::function<void(std::exception_ptr)>& Reporter() {
  static std::function<void(std::exception_ptr)> reporter;
  return reporter;
}

}  // namespace

void ReportEscapedError(std::exception_ptr error) noexcept {
  try {
    if (Reporter()) {
      Reporter()(error);
    } else {
      ShowStandardErrorBox(DefaultApplicationTitle(QCoreApplication::applicationFilePath()),
                           EscapedErrorMessage(error));
    }
  } catch (...) {
    // Nothing is left to show it with; the program goes on.
  }
}

void SetEscapedErrorReporter(std::function<void(std::exception_ptr)> reporter) { Reporter() = std::move(reporter); }

std::string EscapedErrorMessage(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    return known.what();
  } catch (...) {
    return {};
  }
}
