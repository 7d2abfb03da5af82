#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pnj {

// Every error a command can end with. The message is the UTF-8 text the error display shows
// (before its closing "." is added).
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that is not a number: "'<text>' は浮動小数点数ではありません".
class EConvertError : public Exception {
 public:
  explicit EConvertError(std::string_view offendingText);
  static std::string MessageFor(std::string_view offendingText);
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
