#include "ui/messages.h"

#include <cstdio>

namespace pnj {
namespace {

std::string TemperatureText(double t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", t);
  return buffer;
}

}  // namespace

std::string ErrorDisplayText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.')) {
    return message + ".";
  }
  return message;
}

std::string RangeErrorMessage(long count) {
  return "exp: OVERFLOW error (" + std::to_string(count) + " 回)";
}

std::string UnconvergedMessage(const std::vector<double>& temperatures) {
  std::string list;
  for (std::size_t i = 0; i < temperatures.size();) {
    std::size_t end = i;
    while (end + 1 < temperatures.size() && temperatures[end + 1] == temperatures[end] + 10) ++end;
    if (!list.empty()) list += ", ";
    list += TemperatureText(temperatures[i]);
    if (end > i) list += "〜" + TemperatureText(temperatures[end]);
    i = end + 1;
  }
  return "次の温度では二分法が許容誤差に達しませんでした。表示の Ef は探索区間の端の値です: " + list + " K";
}

}  // namespace pnj
