#pragma once
// The guard every event handler runs in: an error that escapes the handler
// ends it there and is shown by the reporter the application installs (its
// standard error box), and the program goes on. No error ever unwinds
// through Qt's event delivery.
#include <exception>
#include <functional>
#include <string>
#include <utility>

// Shows an escaped error through the installed reporter; with none, in a
// standard error box captioned with the title the program file's name gives.
void ReportEscapedError(std::exception_ptr error) noexcept;

// The reporter in force from now on; an empty one restores the default.
void SetEscapedErrorReporter(std::function<void(std::exception_ptr)> reporter);

// What an escaped error says: what() of a std::exception, else nothing.
std::string EscapedErrorMessage(std::exception_ptr error);

template <typename Handler, typename... Arguments>
void CallGuarded(const Handler& handler, Arguments&&... arguments) noexcept {
  if (!handler) return;
  try {
    handler(std::forward<Arguments>(arguments)...);
  } catch (...) {
    ReportEscapedError(std::current_exception());
  }
}
