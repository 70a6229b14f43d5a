// Automation items (".TervoxAutoItem"): a curve of values from 0 to 1 over beats, as text.
//   LENGTH 4
//   POINT 0 0.25
//   POINT 4 1
#pragma once

#include <map>
#include <optional>
#include <string>

namespace host {

struct AutomationCurve {
  double beats = 0.0;
  std::map<double, double> points;  // Values by their beat. Never empty.

  // Straight between the points, level outside them.
  double ValueAt(double beat) const;
};

// Nothing for a file without a length or without points.
std::optional<AutomationCurve> ReadAutomationFile(const std::string& path);

}  // namespace host
