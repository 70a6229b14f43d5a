/*
 * Parses an automation item's text into points sorted by beat, and interpolates between them.
 */
#include "host/project/automation_file.h"

#include <algorithm>
#include <cmath>

#include "foundation/number_text.h"
#include "host/token_lines.h"

namespace host {

// With points of 0.25 at beat 0 and 1 at beat 4, beat 2 gives 0.625. The map must hold a point, or
// there is nothing to read.
double AutomationCurve::ValueAt(double beat) const {
  const auto after = points.upper_bound(beat);
  if (after == points.begin()) return after->second;
  const auto before = std::prev(after);
  if (after == points.end()) return before->second;
  return std::lerp(before->second, after->second,
                   (beat - before->first) / (after->first - before->first));
}

std::optional<AutomationCurve> ReadAutomationFile(const std::string& path) {
  constexpr double kMostBeats = 1e6;
  AutomationCurve curve;
  const bool read = ForEachTokenLine(path, [&](auto keyword, const auto& tokens) {
    const double beat = std::clamp(ParseDouble(tokens.GetToken(1)), 0.0, kMostBeats);
    if (keyword == "LENGTH") curve.beats = beat;
    // Assigning by beat lets a later line replace an earlier one for the same beat.
    if (keyword == "POINT")
      curve.points[beat] = std::clamp(ParseDouble(tokens.GetToken(2)), 0.0, 1.0);
  });
  if (!read || curve.beats == 0 || curve.points.empty()) return std::nullopt;
  return curve;
}

}  // namespace host
