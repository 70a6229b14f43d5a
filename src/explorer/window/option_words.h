// The option words and the keys under which they are kept, in one shape whatever their type.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "explorer/window/window_options.h"
#include "library/library_options.h"
#include "preview/preview_options.h"
#include "preview/sources/channel_map_memory.h"

struct OptionWord {
  template <auto& variable>
  static constexpr OptionWord Of(const char* key, std::optional<int32_t> fallback = {}) {
    using Type = std::remove_reference_t<decltype(variable)>;
    return {key, fallback, [] { return std::bit_cast<int32_t>(variable); },
            [](int32_t value) { variable = std::bit_cast<Type>(value); }};
  }

  const char* key;
  std::optional<int32_t> fallback;  // For a missing key. Without one the word keeps its value.
  int32_t (*get)();
  void (*set)(int32_t value);
};

inline constexpr auto kChanMapWord = OptionWord::Of<gChanMapMode>("chanmap");
inline constexpr auto kDisplayWord = OptionWord::Of<gDisplayFlags>("displayall", 0);
inline constexpr auto kSearchWord =
    OptionWord::Of<gSearchFlags>("search", kDefaultSearchFlags.Bits());
inline constexpr auto kSearchTagsWord = OptionWord::Of<gSearchTagMask>("search_tags");
inline constexpr auto kSearchOtherWord = OptionWord::Of<gSearchOtherFlags>("search_other");
inline constexpr auto kLayoutWord = OptionWord::Of<gLayoutFlags>("layout");
inline constexpr auto kDefaultActionWord = OptionWord::Of<gDefaultAction>("defaction");
inline constexpr auto kAddProjectWord = OptionWord::Of<gAddProjectMode>("addprojmode");
inline constexpr auto kAddModeWord = OptionWord::Of<gAddMode>("addmode");
inline constexpr auto kNonMediaWord = OptionWord::Of<gNonMediaMode>("nonmediamode");
inline constexpr auto kAutoplayWord = OptionWord::Of<gAutoplayFlags>("autoplay");
inline constexpr auto kAutostopWord = OptionWord::Of<gAutostopFlags>("autostop");
inline constexpr auto kApplyVolumeWord = OptionWord::Of<gApplyVolFlags>("applyvol");
inline constexpr auto kAutoAdvanceWord = OptionWord::Of<gAutoAdvance>("autoadvance", 0);
inline constexpr auto kBeatSyncWord = OptionWord::Of<gBeatSyncFlags>("beatsync");
inline constexpr auto kTempoSyncWord = OptionWord::Of<gTempoSyncFlags>("temposync");
inline constexpr auto kProjectPreviewWord = OptionWord::Of<gProjectPreviewFlags>("tvjprev");
inline constexpr auto kPitchShiftWord = OptionWord::Of<gPitchShiftFlags>("pitchshift");
inline constexpr auto kSelLoopWord = OptionWord::Of<gSelLoopFlags>("selloop");

inline constexpr const OptionWord* kOptionWords[] = {
    &kChanMapWord,   &kDisplayWord,        &kSearchWord,      &kSearchTagsWord,  &kSearchOtherWord,
    &kLayoutWord,    &kDefaultActionWord,  &kAddProjectWord,  &kAddModeWord,     &kNonMediaWord,
    &kAutoplayWord,  &kAutostopWord,       &kApplyVolumeWord, &kAutoAdvanceWord, &kBeatSyncWord,
    &kTempoSyncWord, &kProjectPreviewWord, &kPitchShiftWord,  &kSelLoopWord,
};
