/*
 * Builds the chain from the file outward: it announces the range to be played, finds the tempos,
 * adds the channel mapping, tunes or stretches, and cuts the section last. Each wrapper takes over
 * the source it is given. The tempos pass between the steps in globals, so FindTempos must run
 * before TuneMidi, MatchAudioTempo and WrapAudio, which read them.
 */
#include "preview/engine/preview_chain.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "foundation/path.h"
#include "host_api/host_functions.h"
#include "library/media_list_entry.h"
#include "library/media_source.h"
#include "preview/engine/host_tempo.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/tempo.h"
#include "preview/preview_needs.h"
#include "preview/preview_options.h"
#include "preview/sources/chan_map_source.h"
#include "preview/sources/pitch_detect_source.h"
#include "preview/sources/source_chain.h"
#include "preview/sources/stretching_source.h"

namespace {

constexpr int kTempoFromMetadata = 1;

// isLooping reads the current record whenever it is called, so a loop switched on or off during
// play is noticed. Without the host's function the shifter is null.
constexpr StretchServices kStretchServices{
    .createShifter =
        [] {
          return PitchShifterPtr(
              TervoxGetPitchShiftAPI ? TervoxGetPitchShiftAPI(kPitchShiftApiVersion) : nullptr);
        },
    .isLooping = [] { return gCurrentPreview->loop; },
};

// The range comes in as fractions and goes out in seconds: 0.25 to 0.5 of an 8-second file is 2 to
// 4.
void AnnounceRange(PCM_source& file, FractionRange range) {
  const double length = file.LengthSeconds();
  PlayRange seconds{range.start * length, range.end * length};
  file.Request(SourceRequest::PlaybackHint, &seconds, nullptr, RequestValue(kPlayRangeHint));
}

// The list's entry may hold a tempo that the user edited and the file does not have yet.
double TempoInList(const std::string& path) {
  const MediaListEntry* entry = Explorer_FocusedListEntry();
  if (!entry || !entry->info || FilePart(entry->path) != FilePart(path)) return 0.0;
  return Preview_TempoFromText(entry->info->GetField(MetadataField::Bpm));
}

void FindTempos(PCM_source& file, const std::string& path) {
  gProjectTempo = Preview_TargetTempo();
  // MatchAudioTempo does not always set the factor, so that of the previous file must not linger.
  gTempoMatchFactor = 1.0;
  gPreviewTempo = TempoInList(path);
  // A tempo from the list counts as a single guess, which lets MatchAudioTempo use it. Otherwise
  // the host estimates one from the innermost source.
  gTempoGuessCount = gPreviewTempo > 0.0
                         ? kTempoFromMetadata
                         : GetTempoMatchPlayRateEx(Preview_InnermostSource(&file), 1.0, 0.0, 1.0,
                                                   nullptr, nullptr, &gPreviewTempo);
}

// MIDI follows the project's tempo by itself, and is told only what departs from that.
void TuneMidi(PCM_source& source) {
  gPreviewTempo = gProjectTempo * gPreviewRate;
  // gProjectTempo has the multiplier in it already, so a multiplier other than 1 must be passed on
  // even at the normal rate.
  if (gPreviewRate != 1.0 || Preview_TempoMultiplier() != 1.0) {
    source.Request(SourceRequest::SetTempoAndPitch, &gPreviewTempo);
  }
  // Only whole semitones are sent: a pitch of 1.6 becomes 2, and 0.4 becomes 0 and sends nothing.
  if (auto semitones = static_cast<int32_t>(std::lround(gPreviewPitch))) {
    source.Request(SourceRequest::SetTempoAndPitch, nullptr, &semitones);
  }
}

void MatchAudioTempo(PCM_source& source) {
  if (!gTempoSyncFlags.HasAny(kAnyTempoMatch)) return;
  // A source that accepts the tempo needs no factor. For any other, a file at 100 in a project at
  // 120 gets 1.2.
  const bool followsByItself = source.Request(SourceRequest::SetTempoAndPitch, &gProjectTempo);
  if (!followsByItself && gTempoGuessCount != 0 && gPreviewTempo > 0.0) {
    gTempoMatchFactor = gProjectTempo / gPreviewTempo;
  }
}

SourcePtr WrapAudio(SourcePtr source) {
  SourcePtr stretched(new StretchingSource(std::move(source), Preview_EffectiveRate(),
                                           gPreviewPitch, gProjectTempo, kStretchServices));
  // Pitch detection sits outside the stretching, so it receives the audio already stretched and
  // shifted.
  return SourcePtr(new PitchDetectSource(std::move(stretched)));
}

SourcePtr CutSection(SourcePtr chain, FractionRange shown) {
  const bool reverse = Preview_IsReversed();
  // A reversed section takes its offset from the mirrored range; the width is the same either way.
  const double offset = (reverse ? shown.Mirrored() : shown).start;
  const double length = chain->LengthSeconds();
  SourcePtr section(
      PCM_Source_CreateSection(chain.get(), offset * length, shown.Width() * length, reverse));
  // If the host returned null, `chain` keeps its sources and frees them on return.
  if (section) std::ignore = chain.release();  // The section owns it now.
  return section;
}

}  // namespace

SourcePtr Preview_BuildChain(SourcePtr file, const std::string& path) {
  // Settled while `file` is still held, since it is moved into the chain below. An empty selection
  // plays the whole file.
  const bool hasSelection = Preview_SelectionIsNonEmpty(Preview_PlaySelection(), file.get());
  const FractionRange range = hasSelection ? Preview_PlaySelection() : kWholeFile;
  AnnounceRange(*file, range);
  FindTempos(*file, path);

  SourcePtr chain(new ChanMapSource(std::move(file), path));
  if (MediaInfo_IsMidiSource(chain.get())) {
    // MIDI is not played backwards, and this must be set before CutSection asks for the direction.
    gPreviewReverse = Reverse::Off;
    TuneMidi(*chain);
  } else {
    MatchAudioTempo(*chain);
    chain = WrapAudio(std::move(chain));
  }
  return CutSection(std::move(chain), range);
}
