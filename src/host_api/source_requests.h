// The codes of PCM_source::ControlRequest and the records that they exchange.
//
// Each code lists its three arguments in order. "value" marks an integer that travels in the
// pointer itself (see RequestValue); arguments that are not listed are null. The answer is 0 when
// the source does not serve the request, and otherwise non-zero unless the code says more.
#pragma once

#include <cstddef>
#include <cstdint>

enum class SourceRequest : int32_t {
  // (const char* key, char* buffer, value size): copies one metadata value.
  GetMetadata = 0x10007,
  // (double* bitsPerSecond): answered by compressed formats only.
  GetBitrate = 0x10012,
  // (value index, const char** key, const char** text): the texts belong to the source.
  EnumMetadata = 0x10013,
  // (char* buffer, value size): a description for people, lines ended by CR LF.
  GetInfoText = 0x10014,
  // (const char* newPath, const char* const* tags, value kKeepOtherTags) -> TagWriteResult.
  // `tags` is key, value, key, value, ..., null. An empty value removes its tag.
  WriteTags = 0x20008,
  // (int32_t* mask): bit n is set when the file has events on MIDI channel n + 1.
  GetUsedMidiChannels = 0x80000,
  // (int32_t* index, BeatPointRecord* point, double* bpm): one slice of a beat-sliced file.
  GetBeatPoint = 0x90006,
  // (double* bpm or null, int32_t* semitones or null, value kWhilePlaying or 0). A source that
  // answers 0 does not follow the tempo by itself and has to be stretched.
  SetTempoAndPitch = 0x90008,
  // A hint on what will be read next, in one of three shapes:
  //   (PlayRange* range, null, value kPlayRangeHint)  the range that is about to play;
  //   (double* seconds, null, null)                   ONE time; kPlaybackEndedHint on stop;
  //   (null, double* factor, null)                    the time line below was scaled by factor,
  //                                                   so a section scales its bounds alike.
  PlaybackHint = 0x9000B,
  // (double* bpm): the tempo of a beat-sliced file.
  GetTempo = 0x9000D,
  // (int32_t* audioOnly): set to non-zero by a video source that has no picture to show.
  IsAudioOnly = 0x90013,
  // (value index, CueRecord* cue) -> what to add to the index to reach the next cue.
  EnumCues = 0x90016,
  // (int32_t* mask, value kSetMask or 0): reads or sets which MIDI channels sound.
  EnabledMidiChannels = 0x90032,
};

inline constexpr intptr_t kKeepOtherTags = 1;
inline constexpr intptr_t kWhilePlaying = 1;
inline constexpr intptr_t kSetMask = 1;
inline constexpr intptr_t kPlayRangeHint = 0xF00;
inline constexpr double kPlaybackEndedHint = -1000.0;

// Metadata keys that MIDI sources answer with a decimal number.
inline constexpr char kMidiTempoKey[] = "MIDI_SOURCE_BPM";
inline constexpr char kMidiBeatLengthKey[] = "MIDI_SOURCE_BEATLEN";

// Carries an integer in a pointer argument.
inline void* RequestValue(intptr_t value) {
  return reinterpret_cast<void*>(value);
}
inline intptr_t RequestValueOf(const void* argument) {
  return reinterpret_cast<intptr_t>(argument);
}

// Passes something that the source only reads.
inline void* RequestInput(const void* input) {
  return const_cast<void*>(input);
}

enum class TagWriteResult : int32_t { Failed = 0, WroteNewFile = 1, WroteInPlace = 2 };

// In seconds.
struct PlayRange {
  double start = 0.0;
  double end = 0.0;
};

// A marker or a region stored in a media file.
struct CueRecord {
  static constexpr int32_t kInBeats = 2;  // In `flags`: positions count beats, not seconds.

  int32_t id = 0;
  double position = 0.0;
  double end = 0.0;  // Of a region.
  bool isRegion = false;
  const char* name = nullptr;  // Belongs to the source.
  int32_t flags = 0;
};

struct BeatPointRecord {
  double reserved0 = 0.0;
  double beats = 0.0;  // Out: the point's position.
  int32_t wanted = 1;  // In: always 1.
  int32_t reserved1[31] = {};
};

static_assert(sizeof(BeatPointRecord) == 144 && offsetof(BeatPointRecord, beats) == 8 &&
              offsetof(BeatPointRecord, wanted) == 16);

#if UINTPTR_MAX == UINT32_MAX
static_assert(offsetof(CueRecord, position) == 8 && offsetof(CueRecord, end) == 16 &&
              offsetof(CueRecord, isRegion) == 24 && offsetof(CueRecord, name) == 28 &&
              offsetof(CueRecord, flags) == 32);
#else
static_assert(offsetof(CueRecord, isRegion) == 24 && offsetof(CueRecord, name) == 32 &&
              offsetof(CueRecord, flags) == 40);
#endif
