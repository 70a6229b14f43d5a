// The pictures of the peaks view: peaks, automation items, and the rulers below them.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/format.h"
#include "host/function_table.h"
#include "host/project/automation_file.h"
#include "host/raster/canvas.h"
#include "host/theme/palette.h"
#include "host_api/source_blocks.h"

namespace host {
namespace {

// In pixels. It sets how far apart labels must be and also how wide a label's rectangle reaches.
constexpr int kLeastLabelSpacing = 70;
constexpr int kLabelledTickHeight = 12;
constexpr int kPlainTickHeight = 4;

// Draws one channel, one peak to a column, and stops at the lane's width or at the last delivered
// peak, whichever comes first.
void DrawLane(const Canvas& canvas, Box lane, const PeakBlockRequest& peaks, int channel,
              double amplitude) {
  const auto rowOf = [&](double value) {
    // Full amplitude lands on the top row, its negative on the bottom row. In a lane 101 rows
    // high, half the amplitude gives (1 - 0.5) / 2 * 100 = row 25. NaN counts as silence, because
    // clamp would let it through and it has no row.
    const double level = std::isnan(value) ? 0.0 : std::clamp(value / amplitude, -1.0, 1.0);
    return lane.y + static_cast<int>(std::lround((1.0 - level) / 2 * (lane.height - 1)));
  };
  // Drawn first, so the wave covers it.
  canvas.Fill({lane.x, rowOf(0), lane.width, 1}, {kLineColour});

  int previousTop = rowOf(0);
  int previousBottom = previousTop;
  for (int x = 0; x < std::min(lane.width, peaks.peaksDelivered); ++x) {
    // Channels are interleaved: in stereo, column 3 of channel 1 is entry 7.
    const size_t index = static_cast<size_t>(x) * peaks.channels + channel;
    const int top = rowOf(peaks.maxima[index]);
    // Without minima the wave is mirrored about the middle line.
    const int bottom = rowOf(peaks.minima ? peaks.minima[index] : -peaks.maxima[index]);
    // Reaching over to the last column keeps a closely zoomed wave in one piece.
    const int from = x ? std::min(top, previousBottom) : top;
    // If the last column covered rows 10 to 20 and this one 30 to 40, it is drawn from 20 to 40.
    const int to = x ? std::max(bottom, previousTop) : bottom;
    canvas.Fill({lane.x + x, from, 1, to - from + 1}, {kWaveColour});
    // The rows before stretching are kept; stretched ones would spread a single peak into its
    // neighbours.
    previousTop = top;
    previousBottom = bottom;
  }
}

int DrawPeaks(const PeakBlockRequest* peaks, double amplitude, int width, int height,
              PAVO_IBitmap* bitmap) {
  // Written as !(amplitude > 0) so that NaN is refused as well as zero, since each value is
  // divided by it.
  if (!peaks || !peaks->maxima || peaks->channels < 1 || !(amplitude > 0) || !bitmap) return 0;
  const Canvas canvas(bitmap);
  canvas.Fill({0, 0, width, height}, {kPaperColour});
  for (int channel = 0; channel < peaks->channels; ++channel) {
    // Both edges come from the same formula, so rounding leaves no gap between lanes: 100 rows for
    // 3 channels give 33, 33 and 34.
    const int top = height * channel / peaks->channels;
    const Box lane = {0, top, width, height * (channel + 1) / peaks->channels - top};
    // Lanes of more than 8 rows keep 2 rows free above and below; lower ones need all their rows
    // for the wave.
    DrawLane(canvas, lane.Inset(0, lane.height > 8 ? 2 : 0), *peaks, channel, amplitude);
  }
  return 1;
}

bool DrawAutomation(const char* path, int x, int y, int width, int height, PAVO_IBitmap* bitmap,
                    double* beats) {
  // An unreadable file leaves both the bitmap and `beats` as they were.
  const auto curve = ReadAutomationFile(path);
  if (!curve) return false;
  if (beats) *beats = curve->beats;

  const Canvas canvas(bitmap);
  canvas.Fill({x, y, width, height}, {kPaperColour});
  for (int column = 0; column < width; ++column) {
    // Columns spread evenly over the curve: with 4 beats on 200 columns, column 50 shows beat 1.
    const double value = curve->ValueAt(curve->beats * column / width);
    // The 2 keeps room for the line at the bottom. At a height of 42, value 1 starts at row 0, 0.5
    // at row 20 and 0 at row 40.
    const int top = y + static_cast<int>((1.0 - value) * (height - 2));
    canvas.Fill({x + column, top, 1, y + height - top}, {kWaveColour, 0.25f});
    canvas.Fill({x + column, top, 1, 2}, {kWaveColour});
  }
  return true;
}

// A ruler counts in some unit, seconds or beats.
struct Ruler {
  PAVO_IBitmap* bitmap;
  PAVO_IFont* font;
  Argb colour;
  Box box;
  // The position at the left edge of the box, in the ruler's unit.
  double start;
  double pixelsPerUnit;

  bool CanDraw() const {
    // Draw depends on this check: with NaN, or without a positive scale, its offset would never
    // reach the right edge and the loop would not end. A tempo of 0 makes the beat scale infinite
    // and is refused here.
    return std::isfinite(start) && std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0;
  }

  template <typename Label>
  void Draw(double step, int ticksPerStep, Label label) const {
    const double tickLength = step / ticksPerStep;
    // Begins at the labelled step at or before the start, so a label whose tick lies left of the
    // box can still reach into it. Starting at 12 with steps of 5 and 5 ticks each, the first tick
    // is number 10.
    const auto first = static_cast<int64_t>(std::floor(start / step)) * ticksPerStep;
    for (int64_t tick = first;; ++tick) {
      // Multiplied out afresh for each tick, so rounding errors do not add up along the ruler.
      const double offset = (tick * tickLength - start) * pixelsPerUnit;
      if (offset >= box.width) return;
      const int x = box.x + static_cast<int>(std::lround(offset));
      const bool labelled = tick % ticksPerStep == 0;
      Canvas(bitmap).Fill({x, box.y + 2, 1, labelled ? kLabelledTickHeight : kPlainTickHeight},
                          {colour, 0.6f});
      if (!labelled || !font) continue;
      RECT rect = {x + 3, box.y + kPlainTickHeight, x + kLeastLabelSpacing, box.Bottom() + 2};
      font->DrawTextScaled(bitmap, label(tick * tickLength).c_str(), -1, &rect,
                           DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
  }
};

// The smallest pleasant step of at least `least` seconds. Above 10 it follows the clock, so 12
// gives 15; otherwise, and beyond an hour, it is 1, 2 or 5 times a power of ten. For 0.7 the
// decade is 0.1, none of its three multiples suffices, and the result is 1.
double TimeStep(double least) {
  for (const double step : {15.0, 30.0, 60.0, 120.0, 300.0, 600.0, 1800.0, 3600.0}) {
    if (least > 10 && step >= least) return step;
  }
  const double decade = std::pow(10.0, std::floor(std::log10(least)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (decade * factor >= least) return decade * factor;
  }
  return decade * 10;
}

void DrawTimeRuler(PAVO_IBitmap* bitmap, PAVO_IFont* font, Argb colour, int /*flags*/, int left,
                   int right, int top, int bottom, double startTime, double /*endTime*/,
                   double pixelsPerSecond, bool /*showsStart*/, bool /*showsEnd*/,
                   double timeOffset) {
  const Ruler ruler = {
      bitmap,         font, colour, {left, top, right - left, bottom - top}, startTime + timeOffset,
      pixelsPerSecond};
  if (!ruler.CanDraw()) return;
  const double step = TimeStep(kLeastLabelSpacing / pixelsPerSecond);
  // As many decimals as the step needs: 0.05 gives 2, and 1 or more gives none. The small
  // subtraction stops a rounding error in the logarithm from adding a digit.
  const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  ruler.Draw(step, 5, [&](double time) {
    // Half a step is added before rounding down, so a time a hair under 60 reads 1:00 and not
    // 0:60. The seconds may then come out just below zero, hence the max.
    const double minutes = std::floor((time + step / 2) / 60);
    const double seconds = std::max(0.0, time - minutes * 60);
    // The width counts two digits, the point and the decimals, so 65.25 at two decimals reads
    // 1:05.25.
    return Format("%.0f:%0*.*f", minutes, decimals ? decimals + 3 : 2, decimals, seconds);
  });
}

void DrawBeatRuler(PAVO_IBitmap* bitmap, PAVO_IFont* font, Argb colour, int flags, int left,
                   int right, int top, int bottom, double timeOffset, double startTime,
                   double /*endTime*/, double tempo, int beatsPerMeasure, int /*beatUnit*/,
                   int firstMeasure, int64_t /*firstPixel*/, double pixelsPerSecond,
                   int minimumSpacing) {
  // Seconds become beats here: at tempo 120 and 100 pixels per second, a beat is 50 pixels wide.
  const double beatsPerSecond = tempo / 60;
  const Ruler ruler = {bitmap,
                       flags & kRulerLabels ? font : nullptr,
                       colour,
                       {left, top, right - left, bottom - top},
                       (startTime + timeOffset) * beatsPerSecond,
                       pixelsPerSecond / beatsPerSecond};
  if (!ruler.CanDraw() || beatsPerMeasure < 1) return;
  const double least = std::max(minimumSpacing, kLeastLabelSpacing) / ruler.pixelsPerUnit;
  // Steps are powers of two, and fall below one beat when zoomed in. With 50 pixels to a beat,
  // labels need 1.4 beats, which becomes 2.
  ruler.Draw(std::exp2(std::ceil(std::log2(least))), 4, [&](double beats) {
    if (flags & kRulerWholeBeats) return Format("%g", beats);
    // With 4 beats to a measure and a first measure of 1, beat 9 reads 3.2. Rounding down also
    // holds before the start: beat -1 reads 0.4.
    const double measures = std::floor(beats / beatsPerMeasure);
    return Format("%.0f.%g", measures + firstMeasure, beats - measures * beatsPerMeasure + 1);
  });
}

}  // namespace

void AddWaveformFunctions(FunctionTable& table) {
  table.GetPeaksBitmap = DrawPeaks;
  table.DrawPooledEnv = DrawAutomation;
  table.DrawItemRuler = DrawTimeRuler;
  table.DrawItemRulerBeats = DrawBeatRuler;
}

}  // namespace host
