/*
 * Turns seconds into clock or beat text, and typed text back into seconds. Formatting goes by the
 * mode alone; parsing first counts the colons and dots and asks the mode only where the text could
 * be either. Beats and seconds are converted through the tempo, with the same fallback tempo in
 * both directions.
 */
#include "library/time_text.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "foundation/format.h"
#include "foundation/number_text.h"

namespace {

using Seconds = std::chrono::duration<double>;

// Keeps a time that is a hair below a whole millisecond from being shown as the one before.
constexpr double kRoundingNudge = 1e-8;
// The whole seconds are held in an int, and casting a larger double to int would be undefined.
constexpr double kLongestTime = std::numeric_limits<int>::max();
constexpr double kBeatsPerBar = 4;
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;

// A NaN tempo fails the comparison too and gets the default, so parsing never divides by 0 or NaN.
double UsableTempo(double tempo) {
  return tempo > 0 ? tempo : kDefaultTempo;
}

// A beat count on a grid of quarter or eighth beats shows only the decimals that grid needs;
// coarser grids come first.
struct BeatGrid {
  double step;
  int decimals;
};
constexpr BeatGrid kBeatGrids[] = {{0.25, 2}, {0.125, 3}};
constexpr int kOffGridDecimals = 4;

bool IsMultipleOf(double beats, double fraction) {
  return beats == std::trunc(beats / fraction) * fraction;
}

int DecimalsOfBeats(double beats) {
  for (const auto [step, decimals] : kBeatGrids) {
    if (IsMultipleOf(beats, step)) return decimals;
  }
  return kOffGridDecimals;
}

std::string FormatBeats(double seconds, double tempo) {
  const double beats = (seconds + kRoundingNudge) * UsableTempo(tempo) / kSecondsPerMinute;
  return Format("%.*f", DecimalsOfBeats(beats), beats);
}

// Without the mark, find gives npos, and npos + 1 wraps to 0, so the whole text comes back.
std::string_view After(std::string_view text, char mark) {
  return text.substr(text.find(mark) + 1);
}

// With bars, "3.2.50" is 3 * 4 + 2.50 = 14.5 beats, which the caller turns into 7.25 seconds at a
// tempo of 120.
double ParseBeats(std::string_view text, bool hasBars) {
  return hasBars ? ParseInt(text) * kBeatsPerBar + ParseDouble(After(text, '.'))
                 : ParseDouble(text);
}

// "1:02.500" gives 60 + 2.5 = 62.5 seconds, and "1:00:02.500" gives 3600 + 0 + 2.5.
double ParseClock(std::string_view text, ptrdiff_t colons) {
  const double first = ParseInt(text);
  const std::string_view rest = After(text, ':');
  if (colons == 2) {
    const double minutes = ParseInt(rest);
    return first * kSecondsPerHour + minutes * kSecondsPerMinute + ParseDouble(After(rest, ':'));
  }
  if (colons == 1 && !text.starts_with(':')) return first * kSecondsPerMinute + ParseDouble(rest);
  return ParseDouble(text);
}

}  // namespace

std::string MediaInfo_FormatTime(double seconds) {
  // Written so that NaN counts as 0 too.
  const double time = seconds > 0 ? std::min(seconds + kRoundingNudge, kLongestTime) : 0;
  const int whole = static_cast<int>(time);
  // The cast cuts off rather than rounds, which is why the nudge was added before. 62.5 splits
  // into 62 and 500 and shows as "1:02.500".
  const auto milliseconds = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Seconds(time - whole)).count());
  const int minutes = whole % kSecondsPerHour / kSecondsPerMinute;
  const int second = whole % kSecondsPerMinute;
  if (whole < kSecondsPerHour) return Format("%d:%02d.%03d", minutes, second, milliseconds);
  return Format("%d:%02d:%02d.%03d", whole / kSecondsPerHour, minutes, second, milliseconds);
}

std::string MediaInfo_FormatLength(double seconds, TimeMode mode, double tempo) {
  return mode == TimeMode::Beats ? FormatBeats(seconds, tempo) : MediaInfo_FormatTime(seconds);
}

double MediaInfo_ParseTimeText(std::string_view text, TimeMode mode, double tempo) {
  // A minus sign is refused here along with letters.
  if (text.find_first_not_of("0123456789 :.") != std::string_view::npos) return 0;
  const ptrdiff_t colons = std::ranges::count(text, ':');
  const ptrdiff_t dots = std::ranges::count(text, '.');
  if (colons > 2 || dots > 2) return 0;

  const bool hasBars = dots == 2;
  const bool wantsBeats = mode == TimeMode::Beats;
  // Two dots and no colon mean bars and beats even in time mode. With a colon, it takes both the
  // two dots and the beats mode.
  const bool isBeats = colons == 0 ? hasBars || wantsBeats : hasBars && wantsBeats;
  if (!isBeats) return ParseClock(text, colons);
  return ParseBeats(text, hasBars) / UsableTempo(tempo) * kSecondsPerMinute;
}
