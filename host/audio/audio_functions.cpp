// The host functions for sources, previews and rendering, as the module calls them.
#include <algorithm>

#include "foundation/ascii.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "host/audio/audio_data.h"
#include "host/audio/loudness_table.h"
#include "host/audio/media_sources.h"
#include "host/audio/preview_engine.h"
#include "host/audio/render.h"
#include "host/audio/splicing_shifter.h"
#include "host/audio/tempo_guess.h"
#include "host/function_table.h"
#include "host/project/project.h"

namespace host {
namespace {

// These have no leading dot because CanOpen compares them with the bare extension it is given,
// while OpenMediaFile compares what FileExtension returns, dot included. Projects are missing from
// the list since CanOpen accepts them only on request.
constexpr std::string_view kMediaExtensions[] = {"wav",  "bwf", "aif", "aiff",
                                                 "flac", "mp3", "ogg", "mid"};
// A project's mix may lie beside it, under its path followed by this.
constexpr char kProxySuffix[] = "-PROX";
// This host keeps its peaks in memory, so no such file is ever written.
constexpr char kPeakFileSuffix[] = ".tvpeaks";

// Releasing the pointer makes the caller the owner of the source. Null means that the file could
// not be opened as audio.
PCM_source* CreateAudioSource(const char* path) {
  return OpenAudioFile(path).release();
}
// No tempo is passed, so the file plays at its own mean tempo, whereas OpenMediaFile passes the
// tempo of the current project.
PCM_source* CreateMidiSource(const char* path) {
  return OpenMidiFile(path).release();
}

// The four audio names share one function that sees only the path, so the name asked for does not
// limit the format: the "mp3" entry opens a WAV file just as well.
constexpr std::pair<std::string_view, MetadataSourceFactory*> kFactories[] = {
    {"wave__createMetadataSource", CreateAudioSource},
    {"mp3__createMetadataSource", CreateAudioSource},
    {"flac__createMetadataSource", CreateAudioSource},
    {"ogg__createMetadataSource", CreateAudioSource},
    {"midi__createMetadataSource", CreateMidiSource},
};

// The match is exact, including case, and an unknown name gives null. The caller gets an untyped
// pointer and must cast it back to MetadataSourceFactory* before calling it.
void* FindFactory(const char* name) {
  for (const auto& [factoryName, factory] : kFactories) {
    if (factoryName == name) return reinterpret_cast<void*>(factory);
  }
  return nullptr;
}

bool CanOpen(const char* extension, int includeProjects) {
  const auto matches = [&](std::string_view known) { return EqualsNoCase(known, extension); };
  return std::ranges::any_of(kMediaExtensions, matches) || (includeProjects && matches("tvj"));
}

// The section takes over `source`: SourcePtr(source) becomes its owner and goes into MakeSection,
// so the caller must not delete it afterwards. A null source gives a null section.
PCM_source* CreateSection(PCM_source* source, double start, double length, bool reverse) {
  return source ? MakeSection(SourcePtr(source), start, length, reverse).release() : nullptr;
}

// Returns the basis of the guess. With kNone the three results are left untouched, so the caller
// must look at the return value before using them. Each result pointer may be null on its own.
int MatchTempo(PCM_source* source, double sourceScale, double /*position*/, double multiplier,
               double* rate, double* targetLength, double* tempo) {
  const TempoGuess guess = source ? GuessTempo(*source) : TempoGuess{};
  if (guess.basis == TempoGuess::kNone) return guess.basis;
  // In a project at 120 with a multiplier of 1, a source guessed at 100 gets the rate 1.2, and its
  // 10 seconds at a scale of 1 become 10 / 1.2, about 8.33 seconds.
  const double matchingRate = CurrentProject().tempo * multiplier / guess.tempo;
  if (rate) *rate = matchingRate;
  if (targetLength) *targetLength = source->LengthSeconds() * sourceScale / matchingRate;
  if (tempo) *tempo = guess.tempo;
  return guess.basis;
}

// A path cut short would name a different file, so one that does not fit is answered with an empty
// string instead.
void AnswerPath(std::string_view path, char* buffer, int size) {
  if (!CopyIfFits(buffer, path, size)) YVK_CopyStringBounded(buffer, "", size);
}

// The result says only that there was a record to play; nothing that the engine reports is passed
// on.
int Play(PreviewRecord* record, bool throughTrack, double sync) {
  if (record) ThePreviewEngine().Play(*record, throughTrack, sync);
  return record != nullptr;
}

// Returns whether the channels exist. For missing ones the buffer is filled only if `nameMissing`
// is set, and is otherwise left as it was. Inputs never count as existing, whatever their index.
bool NameChannels(int output, int index, char* buffer, int size, int channelCount, bool nameMissing,
                  int /*flags*/) {
  const bool exists = output && index >= 0 && index + channelCount <= kOutputChannels;
  if (!exists && !nameMissing) return false;
  // Indexes count from 0 and names from 1. Index 0 with two channels gives "Output 1 / 2"; index 1
  // with two would need a third channel, so it gives "Output 2 / 3 (missing)" and false.
  std::string name = Format("%s %d", output ? "Output" : "Input", index + 1);
  if (channelCount > 1) name += Format(" / %d", index + channelCount);
  YVK_CopyStringBounded(buffer, exists ? name : name + " (missing)", size);
  return exists;
}

void AddSourceFunctions(FunctionTable& table) {
  table.plugin_getapi = FindFactory;
  table.IsMediaExtension = CanOpen;
  table.PCM_Source_CreateSection = CreateSection;
  table.GetTempoMatchPlayRateEx = MatchTempo;
  table.PCM_Source_CreateForPreview = [](const char* path, int flags) {
    return OpenMediaFile(path, flags).release();
  };
  table.tvj__createMetadataSource = [](const char* path) {
    return OpenProjectFile(path).release();
  };
  table.TervoxGetPitchShiftAPI = [](int version) {
    // Any version but the one implemented here gets null, so the caller must check before using
    // the shifter.
    return version == kPitchShiftApiVersion ? MakeSplicingShifter().release() : nullptr;
  };
  table.CalcMediaSrcLoudness = [](const PointerListRecord<PCM_source>* sources) -> int {
    return ShowLoudnessOf(sources->Items());
  };
}

void AddFileFunctions(FunctionTable& table) {
  // The project's items hold no file open, but what was read of the old file must not be reused.
  table.SetMediaInstancesOnOffline = [](const char* path, int) { AudioData::StopSharing(path); };
  table.GetPeakFileNameEx = [](const char* path, char* buffer, int size, int) {
    AnswerPath(std::string(path) + kPeakFileSuffix, buffer, size);
  };
  table.GetMediaCopyName = [](const char* source, const char* suffix, char* buffer, int size) {
    AnswerPath(MediaCopyName(source, suffix), buffer, size);
  };
  table.RenderFileSection = [](const char* source, const char* target, double start, double end,
                               double rate) -> int {
    return RenderSection(source, target, start, end, rate);
  };
}

// The flags and the fade time of a start mean nothing here: fades come by StartPreviewFade.
void AddPreviewFunctions(FunctionTable& table) {
  // The plain functions pass false and the track functions true, when starting as when stopping,
  // so both ends of a preview must come from the same pair.
  table.PlayPreviewImpl = [](PreviewRecord* record, int, double sync, double) {
    return Play(record, false, sync);
  };
  table.PlayTrackPreviewImpl = [](HostProject*, PreviewRecord* record, int, double sync, double) {
    return Play(record, true, sync);
  };
  table.StopPreview = [](PreviewRecord* record) -> int {
    return ThePreviewEngine().Stop(record, false);
  };
  table.StopTrackPreview = [](PreviewRecord* record) -> int {
    return ThePreviewEngine().Stop(record, true);
  };
  table.StartPreviewFade = [](HostProject*, PreviewRecord* record, double seconds,
                              int direction) -> int {
    return ThePreviewEngine().StartFade(record, seconds, direction == kFadeIn);
  };
  // The lock stays held after this call returns, so each lock must be followed by an unlock, or
  // whatever else takes the track lock goes on waiting.
  table.MainThread_LockTracks = [] { ThePreviewEngine().TrackLock().lock(); };
  table.MainThread_UnlockTracks = [] { ThePreviewEngine().TrackLock().unlock(); };
  table.Audio_NoTouch = [](int change) { ThePreviewEngine().HoldDevice(change); };
  table.GetChannelName = NameChannels;
}

}  // namespace

// The extension alone chooses the maker, and whatever is neither MIDI nor a project is tried as
// audio. MIDI gets the tempo of the current project, so that it plays in time with it.
SourcePtr OpenMediaFile(const std::string& path, int flags) {
  const std::string_view extension = FileExtension(path);
  if (EqualsNoCase(extension, ".mid")) return OpenMidiFile(path, CurrentProject().tempo);
  if (!EqualsNoCase(extension, ".tvj")) return OpenAudioFile(path);
  // For "song.tvj" this tries "song.tvj-PROX" first. Without such a mix, or with the flag that
  // forbids it, the silent project source is returned, which still gives length and tags.
  SourcePtr mix = flags & kSourceNoProjectAudio ? nullptr : OpenAudioFile(path + kProxySuffix);
  return mix ? std::move(mix) : OpenProjectFile(path);
}

void AddAudioFunctions(FunctionTable& table) {
  AddSourceFunctions(table);
  AddFileFunctions(table);
  AddPreviewFunctions(table);
}

}  // namespace host
