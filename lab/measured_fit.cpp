#include "lab/measured_fit.h"

#include <algorithm>
#include <limits>

#include "lab/least_squares.h"

namespace pnj {

bool InFitRange(double temperature) {
  return temperature >= kLowestFitTemperature && temperature <= kHighestFitTemperature;
}

bool LeftOut(int line, const std::vector<int>& requested, std::vector<int>& excludedLines) {
  if (std::find(requested.begin(), requested.end(), line) == requested.end()) return false;
  excludedLines.push_back(line);
  return true;
}

double ReducedChiSquared(double chiSquared, int degreesOfFreedom) {
  return degreesOfFreedom > 0 ? chiSquared / degreesOfFreedom : std::numeric_limits<double>::quiet_NaN();
}

double ChiSquaredProbability(double chiSquared, int degreesOfFreedom, bool weighted) {
  if (!weighted || degreesOfFreedom <= 0) return std::numeric_limits<double>::quiet_NaN();
  return ChiSquaredUpperTail(chiSquared, degreesOfFreedom);
}

std::string JoinedNames(const std::vector<std::string>& names, const char* separator) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += separator;
    text += names[i];
  }
  return text;
}

void AddOutlierValue(TOutlierSeries& series, int point, int line, double temperature, double value,
                     const double* residual) {
  series.points.push_back(point);
  series.lines.push_back(line);
  series.temperatures.push_back(temperature);
  series.values.push_back(value);
  if (residual) series.residuals.push_back(*residual);
}

}  // namespace pnj
