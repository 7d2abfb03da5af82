#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/error.h"

namespace pnj {

// The errors the number conversions and the solver throw. Each carries its error value; the message
// is that value's text (core/messages.h).
class Exception : public std::runtime_error {
 public:
  explicit Exception(TError error);
  const TError& Error() const { return error_; }

 private:
  TError error_;
};

// A text that is not a number: "'<text>' は浮動小数点数ではありません".
class EConvertError : public Exception {
 public:
  explicit EConvertError(std::string_view offendingText);
};

// Floating-point faults; each carries its fixed message.
class EMathError : public Exception {
 public:
  using Exception::Exception;
};

class EOverflow : public EMathError {
 public:
  EOverflow();
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp();
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide();
};

}  // namespace pnj
