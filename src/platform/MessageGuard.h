#pragma once
// The guard every event handler runs in: an error that escapes the handler
// ends it there and is shown in the application's standard error box, and
// the program goes on. No error ever unwinds through Qt's event delivery.
#include <exception>
#include <utility>

// Shows an escaped error through the application object.
void ReportEscapedError(std::exception_ptr error) noexcept;

template <typename Handler, typename... Arguments>
void CallGuarded(const Handler& handler, Arguments&&... arguments) noexcept {
  if (!handler) return;
  try {
    handler(std::forward<Arguments>(arguments)...);
  } catch (...) {
    ReportEscapedError(std::current_exception());
  }
}
