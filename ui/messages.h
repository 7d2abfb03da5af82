#pragma once

#include <string>
#include <vector>

// Texts the window shows besides the errors' own messages.
namespace pnj {

// What the error display shows for a message: "." is appended when the text is not empty and its last
// character's code lies above "." (any character beyond ASCII does), so ")" or "!" get nothing.
std::string ErrorDisplayText(const std::string& message);

// One message for all exponential range errors of a calculation: "exp: OVERFLOW error (37 回)".
std::string RangeErrorMessage(long count);

// One message naming the temperatures (K, increasing) at which the bisection missed its tolerance;
// steps of 10 K are joined into ranges ("80〜1000 K").
std::string UnconvergedMessage(const std::vector<double>& temperatures);

}  // namespace pnj
