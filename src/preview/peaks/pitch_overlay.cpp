/*
 * Paints the nearest note's name and, when the pitch is far enough off that note, a minus or plus
 * beside it. The name goes first because its box yields the centre of the sign. The detector's
 * freshness sets the opacity of both. What was drawn is noted in gShownPitchNote and
 * gShownPitchPath, which are left as they were when nothing is drawn.
 */
#include "preview/peaks/pitch_overlay.h"

#include <cmath>

#include "preview/engine/preview_records.h"
#include "preview/insert/sampler_notes.h"
#include "preview/peaks/peaks_paint.h"
#include "preview/preview_options.h"
#include "preview/sources/detected_pitch.h"

namespace {

constexpr int kLowestView = 60;
constexpr int kMargin = 12;  // Also the length of the sign's bars.
constexpr int kBarThickness = 2;
// At freshness 1 this is a deviation of 0.03125 semitones.
constexpr double kFaintestSign = 0.0625;
constexpr UINT kNameFormat = DT_SINGLELINE | DT_NOPREFIX;

void DrawSign(const PeaksCanvas& canvas, POINT centre, bool isPlus, float opacity) {
  const int size = canvas.Scaled(kMargin);
  const int bar = canvas.Scaled(kBarThickness);
  const auto fill = [&](int x, int y, int width, int height) {
    PAVO_FillRect(canvas.bitmap, x, y, width, height, canvas.colours.text, opacity,
                  kRasterUseSourceAlpha);
  };
  fill(centre.x - size / 2, centre.y - bar / 2, size, bar);
  if (!isPlus) return;
  // In two pieces, or the crossing would be painted twice and show darker.
  fill(centre.x - bar / 2, centre.y - size / 2, bar, (size - bar) / 2);
  fill(centre.x - bar / 2, centre.y + bar / 2, bar, (size - bar) / 2);
}

// Returns where the sign belongs.
POINT DrawName(const PeaksCanvas& canvas, const char* name, float opacity) {
  PAVO_IFont& font = *canvas.bigFont;
  font.SetModeAndOpacity(kRasterCopy, opacity);
  RECT measured{};
  // This call only measures; the height is needed to place the sign beside the text.
  font.DrawTextScaled(canvas.bitmap, name, -1, &measured, kNameFormat | DT_CALCRECT);
  const int textHeight = measured.bottom - measured.top;

  const int margin = canvas.Scaled(kMargin);
  // The right side keeps two and a half margins free for the sign: with a margin of 12, the text
  // ends 30 pixels before the edge.
  RECT box{margin, margin, canvas.width - 5 * margin / 2, canvas.waveHeight - margin};
  const POINT sign{box.right + 3 * textHeight / 8, box.bottom - textHeight / 2};
  font.DrawTextScaled(canvas.bitmap, name, -1, &box, kNameFormat | DT_RIGHT | DT_BOTTOM);
  return sign;
}

}  // namespace

int Peaks_DrawDetectedPitch(const PeaksCanvas& canvas) {
  // Read even when it is not shown: an expired result would keep the window repainting for ever.
  const auto heard = gDetectedPitch.Read();
  const bool shown =
      gLayoutFlags.Has(Layout::PitchDetection) && canvas.height >= canvas.Scaled(kLowestView);
  // Written as a negated comparison so that a NaN pitch is turned away too.
  if (!shown || !heard || !(heard->pitch > 0.0)) return kNoShownNote;

  const int note = std::lround(heard->pitch);
  const POINT sign = DrawName(canvas, gNoteNames[note % kNotesPerOctave], heard->freshness);
  const double deviation = heard->pitch - note;
  // Rounding leaves at most half a semitone, so doubling spans the full range: 60.3 gives note 60
  // and a plus at 0.6, 60.5 gives note 61 and a minus at 1, both at freshness 1.
  const double strength = heard->freshness * 2 * std::abs(deviation);
  if (strength > kFaintestSign) DrawSign(canvas, sign, deviation > 0.0, strength);

  gShownPitchNote = note;
  gShownPitchPath = Preview_FileSource()->MediaPath();
  return note;
}
