#include "core/errors.h"

namespace pnj {

std::string EConvertError::MessageFor(std::string_view offendingText) {
  std::string message = "'";
  message += offendingText;
  message += "' は浮動小数点数ではありません";
  return message;
}

EConvertError::EConvertError(std::string_view offendingText) : Exception(MessageFor(offendingText)) {}

EOverflow::EOverflow() : EMathError("浮動小数点数のオーバーフロー") {}

EInvalidOp::EInvalidOp() : EMathError("不正な浮動小数点数演算命令") {}

EZeroDivide::EZeroDivide() : EMathError("0 による浮動小数点数除算") {}

}  // namespace pnj
