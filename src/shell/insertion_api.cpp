/*
 * Works out how a file would be inserted and writes the answer to the caller's output pointers.
 * One function reports on the file loaded for preview; the other first matches a given path
 * against the list's selection, the render target and the previewed file. Both collect their
 * values in an `Insertion`, whose defaults are what a caller gets when nothing matches. They read
 * the preview's global state, and the second can also move the sampler's note and channel counters
 * on.
 */
#include "shell/insertion_api.h"

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string_view>
#include <utility>

#include "explorer/list/list_control.h"
#include "explorer/view/explorer_view.h"
#include "foundation/ascii.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "host_api/insert_mode.h"
#include "preview/engine/normalization.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_state.h"
#include "preview/engine/tempo.h"
#include "preview/insert/insert_mode.h"
#include "preview/insert/render_drag.h"
#include "preview/insert/sampler_notes.h"
#include "preview/peaks/peaks_paint.h"
#include "preview/preview_options.h"
#include "preview/sources/channel_map.h"
#include "shell/window_hosting.h"

namespace {

// Counts selected rows, not rows of the list: a file that comes after this many selected ones is
// not found.
constexpr int kMaxSearchedRows = 8192;
constexpr int32_t kUnassigned = -1;

template <typename T>
void Store(T* output, T value) {
  // Each output is optional; a null pointer is skipped.
  if (output) *output = value;
}

// How a file is to be inserted; at first, as it is.
struct Insertion {
  Flags<InsertionReport> flags;
  FractionRange selection = kWholeFile;
  double pitch = 0.0;
  double volume = 1.0;
  double rate = 1.0;
  double tempo = 0.0;

  // Replaces all the flags, so it has to run before anything that sets single ones.
  void UseOptions() {
    flags = Flags<InsertionReport>::FromBits(Id(gAddMode) | Insert_TempoBits().Bits());
    flags.Set(InsertionReport::Reverse, Preview_IsReversed());
  }

  // Without a play selection the range stays the whole file and neither selection flag is set.
  void UsePlaySelection() {
    if (!Preview_HasPlaySelection()) return;
    selection = Preview_PlaySelection();
    flags.Set(gSelLoopFlags.Has(SelLoop::NoLoop) ? InsertionReport::SelectionNoLoop
                                                 : InsertionReport::SelectionLoops);
  }

  void Report(int32_t* outFlags, double* outStart, double* outEnd, double* outPitch,
              double* outVolume, double* outRate, double* outTempo) const {
    Store(outFlags, flags.Bits());
    Store(outStart, selection.start);
    Store(outEnd, selection.end);
    Store(outPitch, pitch);
    Store(outVolume, volume);
    Store(outRate, rate);
    Store(outTempo, tempo);
  }
};

// What the window knows a file as. It may be several of these.
struct Match {
  // `MatchFile` fills these three by position, so their order matters.
  const MediaListEntry* selectedEntry = nullptr;
  bool rendered = false;
  bool previewed = false;

  explicit operator bool() const { return selectedEntry || rendered || previewed; }
};

bool AppliesPitchAndRate() {
  return !gApplyVolFlags.Has(ApplyVolume::NoPitchRateToItem);
}

// 1.0 leaves a volume unchanged, so callers can multiply by the result without testing the option.
double InsertedGain(const char* path) {
  return gApplyVolFlags.Has(ApplyVolume::NormalizedToItem) ? Preview_NormalizationGain(path) : 1.0;
}

// Pitch, rate and volume are given even when the options do not apply them; the flags tell the
// caller which to use. `MatchedInsertion` differs: there, values that do not apply keep their
// defaults.
Insertion LastPlayedInsertion() {
  Insertion insertion;
  insertion.UseOptions();
  insertion.UsePlaySelection();
  insertion.flags.Set(InsertionReport::ApplyPitchAndRate, AppliesPitchAndRate());
  insertion.flags.Set(InsertionReport::ApplyVolume, gApplyVolFlags.Has(ApplyVolume::VolumeToItem));
  insertion.flags.Set(InsertionReport::ApplyNormalization,
                      gApplyVolFlags.Has(ApplyVolume::NormalizedToItem));
  insertion.pitch = gPreviewPitch;
  insertion.volume = gPreviewVolume * InsertedGain(gLastPreviewPath.Get());
  insertion.rate = gPreviewRate;
  insertion.tempo = gPreviewTempo;
  return insertion;
}

// An entry matches by its whole path, or by its name when the file lies directly in the folder
// shown. The length test keeps subfolders out, with 1 allowed for the separator. For the location
// `C:\loops` (8 characters), `C:\loops\kick.wav` has 9 characters before its name, and 9 <= 9
// passes; `C:\loops\sub\kick.wav` has 13 and fails.
bool IsEntryOf(const MediaListEntry& entry, std::string_view path) {
  const std::string_view location = gExplorerView.path;
  const std::string_view name = FilePart(path);
  const bool inLocation =
      path.size() - name.size() <= location.size() + 1 && StartsWithNoCase(path, location);
  return EqualsNoCase(entry.path, path) || (inLocation && EqualsNoCase(FilePart(entry.path), name));
}

const MediaListEntry* FindSelectedEntry(std::string_view path) {
  int row = -1;
  for (int searched = 0; searched < kMaxSearchedRows; ++searched) {
    // The search resumes after `row`, so the initial -1 starts it at the top. After the last
    // selected row the result is -1 again, which must yield no entry for the loop to end there.
    row = ListView_GetNextItem(FileList_Window(), row, LVNI_SELECTED);
    const MediaListEntry* entry = gExplorerView.EntryAt(row);
    if (!entry) break;
    if (entry->kind == MediaFileKind::Media && IsEntryOf(*entry, path)) return entry;
  }
  return nullptr;
}

Match MatchFile(std::string_view path) {
  // Without this test an empty path could equal a render or preview path that is still empty, and
  // count as a match.
  if (path.empty()) return {};
  return {FindSelectedEntry(path), gRenderTargetPath == path, gLastPreviewPath == path};
}

// The preview's tempo comes first, but only for the previewed file and while the number of guesses
// lies within 1 to `kLastSureTempoGuess`. Otherwise the tempo is read from the selected entry's
// metadata. 0 means that none is known.
double KnownTempo(const Match& match) {
  if (match.previewed && gTempoGuessCount >= 1 && gTempoGuessCount <= kLastSureTempoGuess) {
    return gPreviewTempo;
  }
  if (!match.selectedEntry || !match.selectedEntry->info) return 0.0;
  return Preview_TempoFromText(match.selectedEntry->info->GetField(MetadataField::Bpm));
}

Insertion MatchedInsertion(const char* path, const Match& match) {
  Insertion insertion;
  // A rendered file takes neither the options nor the play selection: its flags start empty and
  // its range is the whole file.
  if (!match.rendered) {
    insertion.UseOptions();
    if (match.previewed) insertion.UsePlaySelection();
  }
  if (AppliesPitchAndRate()) {
    insertion.flags.Set(InsertionReport::ApplyPitchAndRate);
    insertion.pitch = gPreviewPitch;
    insertion.rate = gPreviewRate;
  }
  // Normalization alone also needs the volume flag, because its gain is delivered through
  // `volume`. With a preview volume of 0.5 and a gain of 2.0, both options together give 1.0;
  // normalization alone gives 2.0.
  if (gApplyVolFlags.HasAny({ApplyVolume::VolumeToItem, ApplyVolume::NormalizedToItem})) {
    insertion.flags.Set(InsertionReport::ApplyVolume);
  }
  if (gApplyVolFlags.Has(ApplyVolume::VolumeToItem)) insertion.volume = gPreviewVolume;
  insertion.volume *= InsertedGain(path);
  insertion.tempo = KnownTempo(match);
  return insertion;
}

// The choice is a single field, so at most one of the detected note, the next note and the next
// channel is assigned at a time.
bool SamplerAssigns(SamplerAssign what) {
  return gApplyVolFlags.Field<SamplerAssign>() == what;
}

// The note counts only if it was detected for this very path. 0 is taken as no note.
int32_t DetectedNote(const char* path) {
  const bool known = path && gShownPitchNote > 0 && gShownPitchPath == path;
  return SamplerAssigns(SamplerAssign::DetectedPitch) && known ? gShownPitchNote : kUnassigned;
}

// Gives the counter's value, and with `advance` moves it on within `low` to `high`.
int32_t TakeNext(int32_t& counter, int32_t low, int32_t high, bool advance) {
  // The value from before the step is returned. With a range of 60 to 62, successive calls
  // starting at 60 give 60, 61, 62 and then 60 again.
  return advance ? std::exchange(counter, counter < high ? counter + 1 : low) : counter;
}

int32_t AssignedNote(bool advance) {
  if (!SamplerAssigns(SamplerAssign::Note)) return kUnassigned;
  return TakeNext(gMidiSamplerNote, gMidiSamplerLow, gMidiSamplerHigh, advance);
}

int32_t AssignedChannel(bool advance) {
  if (!SamplerAssigns(SamplerAssign::Channel)) return kUnassigned;
  // Channels count from 0 here, hence the upper end of one less than their number.
  return TakeNext(gMidiSamplerMode, 0, kMidiChannels - 1, advance);
}

}  // namespace

int32_t API_MexGetLastPlayedFileInfo(char* path, int32_t pathSize, int32_t* flags,
                                     double* selectionStart, double* selectionEnd, double* pitch,
                                     double* volume, double* rate, double* tempo, char* text,
                                     int32_t textSize) {
  const bool loaded = !gLastPreviewPath.IsEmpty();
  // With nothing loaded the outputs are still written, with the defaults of an `Insertion`, and
  // the result is 0.
  const Insertion insertion = loaded ? LastPlayedInsertion() : Insertion();
  insertion.Report(flags, selectionStart, selectionEnd, pitch, volume, rate, tempo);
  if (path) YVK_CopyStringBounded(path, gLastPreviewPath.Get(), pathSize);
  if (text) YVK_CopyStringBounded(text, "", textSize);
  return loaded;
}

int32_t API_MexGetInsertedFileInfo(const char* path, int32_t* flags, double* selectionStart,
                                   double* selectionEnd, double* pitch, double* volume,
                                   double* rate, double* tempo, int32_t* pitchNote,
                                   int32_t* midiNote, int32_t* midiChannel, bool advance,
                                   const void** routing, int32_t* routingSize) {
  // Leaving here also keeps the sampler's counters from moving.
  if (!Mex_IsWindowVisible()) return 0;

  const Match match = MatchFile(TextOrEmpty(path));
  // A match implies that `path` is not null, since a null path is looked up as an empty one and
  // matches nothing.
  const Insertion insertion = match ? MatchedInsertion(path, match) : Insertion();
  insertion.Report(flags, selectionStart, selectionEnd, pitch, volume, rate, tempo);

  if (routing && routingSize) {
    const auto blob = gChannelMap.Serialize();
    *routing = blob.data();
    *routingSize = static_cast<int32_t>(blob.size());
  }
  if (pitchNote) *pitchNote = DetectedNote(path);
  // Note and channel do not depend on whether the file matched. A null output leaves its counter
  // unmoved, even with `advance`.
  if (midiNote) *midiNote = AssignedNote(advance);
  if (midiChannel) *midiChannel = AssignedChannel(advance);
  return match ? 1 : 0;
}
