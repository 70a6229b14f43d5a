/*
 * Retunes the loaded preview after the pitch or rate globals changed, given the old values. It
 * walks the chain of wrapped sources under the track lock until it finds a MIDI source or a
 * stretching source, has that link take the new values, and rescales the play position by the
 * factor the link returns. A chain without such a link is restarted instead, and with no source
 * loaded one is started without playing.
 */
#include "explorer/window/live_pitch_rate.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "foundation/ascii.h"
#include "foundation/module_window.h"
#include "preview/engine/host_tempo.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_start.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/preview_texts.h"
#include "preview/engine/tempo.h"
#include "preview/engine/track_lock.h"
#include "preview/sources/stretching_source.h"

namespace {

// Both of these return the factor by which the source's time line was stretched.

double RetuneMidi(PCM_source& midi, PitchRate old) {
  // Only what changed is requested; the null argument stands for the other value. When the rate is
  // unchanged, the factor returned below is exactly 1.
  if (gPreviewRate != old.rate) {
    gPreviewTempo = Preview_TargetTempo() * gPreviewRate;
    double tempo = gPreviewTempo;
    midi.Request(SourceRequest::SetTempoAndPitch, &tempo, nullptr, RequestValue(kWhilePlaying));
  }
  if (gPreviewPitch != old.pitch) {
    // MIDI is shifted by whole semitones here, so 2.4 becomes 2 and 2.5 becomes 3.
    auto semitones = static_cast<int32_t>(std::lround(gPreviewPitch));
    midi.Request(SourceRequest::SetTempoAndPitch, nullptr, &semitones, RequestValue(kWhilePlaying));
  }
  // Doubling the rate from 1.0 to 2.0 gives 0.5, which turns a position of 8 seconds into 4.
  return old.rate / gPreviewRate;
}

double RetuneAudio(StretchingSource& stretcher) {
  return stretcher.ChangeRateAndPitch(Preview_EffectiveRate(), gPreviewPitch);
}

// False when no link of the chain can change while it plays.
bool RetuneChain(PreviewRecord& record, PitchRate old) {
  // The audio thread must see the source, the position and the section change together.
  const TrackLock lock;

  std::optional<double> factor;
  bool insideSection = false;
  // The walk ends at the first link that yields a factor, so a section counts only if it wraps
  // that link.
  for (PCM_source* link = record.source; link && !factor; link = link->WrappedSource()) {
    const std::string_view kind = TextOrEmpty(link->KindName());
    if (kind.starts_with(kMidiKind)) {
      factor = RetuneMidi(*link, old);
    } else if (kind == StretchingSource::kKind) {
      factor = RetuneAudio(static_cast<StretchingSource&>(*link));
    } else if (kind == kSectionKind) {
      insideSection = true;
    }
  }
  if (!factor) return false;

  // The position is counted on the stretched time line, so it must be scaled to stay at the same
  // musical place.
  record.position *= *factor;
  if (insideSection && *factor != 1.0) {
    record.source->Request(SourceRequest::PlaybackHint, nullptr, &*factor);
  }
  return true;
}

}  // namespace

void Explorer_ApplyPitchRateToPreview(PitchRate old) {
  // The lock is held only inside RetuneChain, so neither the tempo text nor a restart runs under
  // it.
  if (!Preview_HasSource()) {
    Preview_Start(gMainWindow, 0.0, /*play=*/false, StartMode::Fresh);
  } else if (RetuneChain(*gCurrentPreview, old)) {
    Preview_FormatTempoText(gMainWindow);
  } else {
    Preview_Restart(gMainWindow);
  }
}
