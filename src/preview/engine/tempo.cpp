/*
 * Works out the rate at which a preview plays and the text that describes its tempo. The user's
 * rate and the tempo match multiply into one effective rate, and Preview_TempoText adds to it the
 * change of speed of sources that follow the project's tempo by themselves.
 */
#include "preview/engine/tempo.h"

#include <cmath>
#include <optional>

#include "foundation/ascii.h"
#include "foundation/format.h"
#include "foundation/number_text.h"
#include "library/media_source.h"
#include "preview/engine/bounded_text.h"
#include "preview/engine/preview_state.h"
#include "preview/preview_options.h"
#include "preview/sources/source_chain.h"

namespace {

constexpr double kUnitRateTolerance = 1e-5;
constexpr double kSlowestTempo = 2.0;
constexpr double kFastestTempo = 960.0;

// The written tempo of a source that follows the project's by itself, 0 when it does not tell.
// None for a source that has to be stretched.
std::optional<double> TempoOfFollowingSource(PCM_source* file) {
  if (MediaInfo_IsMidiSource(file)) {
    return Preview_MetadataNumber(*file, kMidiTempoKey, kPreviewTextSize);
  }
  if (!gTempoSyncFlags.HasAny(kAnyTempoMatch) || !Preview_SourceIsKind(file, kBeatSlicedKind)) {
    return std::nullopt;
  }
  double tempo = 0.0;
  file->Request(SourceRequest::GetTempo, &tempo);
  return tempo;
}

}  // namespace

void Preview_ForgetTempo() {
  gPreviewTempo = 0.0;
  gTempoGuessCount = 0;
  gProjectTempo = kDefaultTempo;
  gTempoMatchFactor = 1.0;
}

double Preview_TempoMultiplier() {
  if (gTempoSyncFlags.Has(TempoSync::Half)) return 0.5;
  return gTempoSyncFlags.Has(TempoSync::Double) ? 2.0 : 1.0;
}

double Preview_EffectiveRate() {
  const double rate = gPreviewRate * gTempoMatchFactor;
  // Snapping to exactly 1.0 absorbs rounding in the product, so that the exact comparison in
  // Preview_TempoText leaves the rate out.
  return std::abs(rate - 1.0) < kUnitRateTolerance ? 1.0 : rate;
}

double Preview_TempoFromText(const char* text) {
  const double tempo = ParseDouble(TextOrEmpty(text));
  // Both limits are accepted: 2 and 960 pass, while 961 gives 0.
  return tempo >= kSlowestTempo && tempo <= kFastestTempo ? tempo : 0.0;
}

std::string Preview_TempoText(PCM_source* file, const char* estimatePrefix) {
  PreviewText text = "";
  double tempo = gPreviewTempo;
  double rate = Preview_EffectiveRate();
  if (const auto written = TempoOfFollowingSource(file)) {
    tempo = *written > 0.0 ? *written : gProjectTempo;
    // A file written at 100 bpm in a project at 120 gives a factor of 1.2 and, at an effective
    // rate of 1, the text "100 bpm x1.200". Without a written tempo the project's is shown and the
    // factor is 1.
    rate *= gProjectTempo / tempo;
  } else if (tempo > 0.0 && gTempoGuessCount > kLastSureTempoGuess) {
    Preview_AppendText(text, estimatePrefix);
  }

  if (tempo > 0.0) {
    Preview_AppendFormat(text, "%s bpm", TrimTrailingZeros(Format("%.3f", tempo)).c_str());
  }
  if (rate != 1.0) Preview_AppendFormat(text, "%sx%.3f", text[0] ? " " : "", rate);
  return text;
}
