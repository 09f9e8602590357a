#pragma once
// The error kinds a run can raise. Errors are raised, never returned; the
// run that one ends ends with the standard box (RunToItsEnd), and one that
// escapes any other handler of the window reaches its message guard.
#include <exception>
#include <string>
#include <utility>

namespace morbane {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class EConvertError : public Exception {
  using Exception::Exception;
};

// Errors that stand for faults of the floating-point unit.
class EExternal : public Exception {
  using Exception::Exception;
};

class EMathError : public EExternal {
  using EExternal::EExternal;
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

}  // namespace morbane
