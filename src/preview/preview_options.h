// The persisted option words that preview and insertion read. The window loads, toggles and saves
// them, each with the key under which it is kept in the settings.
#pragma once

#include <cstdint>

#include "foundation/flags.h"

enum class Layout { Vertical = 0x1, HideToolbar = 0x2, HideInfoBox = 0x4, PitchDetection = 0x8 };
inline constinit Flags<Layout> gLayoutFlags;
inline constexpr char kLayoutKey[] = "layout";

enum class Autoplay {
  Play = 0x1,
  ShowInfo = 0x2,
  NoAutoMark = 0x4,
  FadeOut = 0x8,
  EscapeCloses = 0x10,
  FadeIn = 0x20,
  FadeOnPause = 0x40,
};
// The two low bits of `gAutoplayFlags` as a field: what selecting a file does. Both may be set.
enum class OnSelect { KeepPlaying = 0, Play = 0x1, ShowInfo = 0x2, Mask = 0x3 };
inline constinit Flags<Autoplay> gAutoplayFlags = Autoplay::Play;
inline constexpr char kAutoplayKey[] = "autoplay";

enum class Autostop { OnInsert = 0x1, NotOnDrag = 0x2 };
inline constinit Flags<Autostop> gAutostopFlags = Autostop::OnInsert;
inline constexpr char kAutostopKey[] = "autostop";

// At most one of `Match`, `Half` and `Double` is set.
enum class TempoSync { Match = 0x2, Half = 0x4, Double = 0x8, NoPreservePitch = 0x10 };
inline constexpr Flags<TempoSync> kAnyTempoMatch{TempoSync::Match, TempoSync::Half,
                                                 TempoSync::Double};
inline constinit Flags<TempoSync> gTempoSyncFlags;
inline constexpr char kTempoSyncKey[] = "temposync";

enum class BeatSync { StartOnBar = 0x1, WaitForMeasure = 0x2 };
inline constinit Flags<BeatSync> gBeatSyncFlags;
inline constexpr char kBeatSyncKey[] = "beatsync";

enum class ApplyVolume {
  VolumeToItem = 0x1,
  NoPitchRateToItem = 0x2,
  NormalizePeak = 0x4,
  NormalizedToItem = 0x8,
  NormalizeLoudness = 0x40,
};
// A field of `gApplyVolFlags`: what a sample loaded into the sampler is assigned.
enum class SamplerAssign {
  None = 0,
  DetectedPitch = 0x10,
  Note = 0x20,
  Channel = 0x30,
  Mask = 0x30
};
inline constinit Flags<ApplyVolume> gApplyVolFlags;
inline constexpr char kApplyVolumeKey[] = "applyvol";

enum class PitchShift { KeepOnMediaChange = 0x10 };
// Three fields of `gPitchShiftFlags`. `PreviousKnobStep` holds a `KnobStep` shifted left.
enum class KnobStep { Continuous = 0, QuarterTones = 1, Semitones = 2, Cents = 3, Mask = 0x3 };
enum class KnobRange { Six = 0, Two = 0x4, Twelve = 0x8, Mask = 0xC };
enum class PreviousKnobStep { Mask = 0x60 };
inline constinit Flags<PitchShift> gPitchShiftFlags;
inline constexpr char kPitchShiftKey[] = "pitchshift";

enum class SelLoop { NoLoop = 0x1 };
inline constinit Flags<SelLoop> gSelLoopFlags;
inline constexpr char kSelLoopKey[] = "selloop";

enum class AddMode : int32_t { SelectedTrack = 0, NewTrack = 1, NewSampler = 2 };
inline constinit AddMode gAddMode = AddMode::SelectedTrack;
inline constexpr char kAddModeKey[] = "addmode";

enum class AddProjectMode : int32_t { CurrentTab = 0, NewTab = 1, AsMedia = 2 };
inline constinit AddProjectMode gAddProjectMode = AddProjectMode::NewTab;
inline constexpr char kAddProjectModeKey[] = "addprojmode";

// What a double click or Enter on a media file does.
enum class DefaultAction : int32_t { Insert = 0, Preview = 1, Nothing = 2 };
inline constinit DefaultAction gDefaultAction = DefaultAction::Insert;
inline constexpr char kDefaultActionKey[] = "defaction";
