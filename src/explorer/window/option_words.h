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

// Describes one option variable as a settings key, an optional fallback and a pair of functions
// that read and write it as a 32-bit integer. Code that loads or stores options can thus walk one
// list without knowing the type of any variable. The bits pass through unchanged and unchecked, so
// a value read from the settings reaches the variable as it stands.
struct OptionWord {
  // The variable is a template argument, so the lambdas capture nothing and convert to plain
  // function pointers. A type that is not trivially copyable or not 32 bits wide fails to compile
  // at the bit_cast.
  template <auto& variable>
  static constexpr OptionWord Of(const char* key, std::optional<int32_t> fallback = {}) {
    using Type = std::remove_reference_t<decltype(variable)>;
    return {key, fallback, [] { return std::bit_cast<int32_t>(variable); },
            [](int32_t value) { variable = std::bit_cast<Type>(value); }};
  }

  // Only the pointer is held, so the text must outlive the word.
  const char* key;
  std::optional<int32_t> fallback;  // For a missing key. Without one the word keeps its value.
  int32_t (*get)();
  void (*set)(int32_t value);
};

inline constexpr auto kChanMapWord = OptionWord::Of<gChanMapMode>(kChanMapKey);
// A fallback of 0 is not the same as none: it clears the flags when the key is missing.
inline constexpr auto kDisplayWord = OptionWord::Of<gDisplayFlags>(kDisplayKey, 0);
inline constexpr auto kSearchWord =
    OptionWord::Of<gSearchFlags>(kSearchKey, kDefaultSearchFlags.Bits());
inline constexpr auto kSearchTagsWord = OptionWord::Of<gSearchTagMask>(kSearchTagsKey);
inline constexpr auto kSearchOtherWord = OptionWord::Of<gSearchOtherFlags>(kSearchOtherKey);
inline constexpr auto kLayoutWord = OptionWord::Of<gLayoutFlags>(kLayoutKey);
inline constexpr auto kDefaultActionWord = OptionWord::Of<gDefaultAction>(kDefaultActionKey);
inline constexpr auto kAddProjectWord = OptionWord::Of<gAddProjectMode>(kAddProjectModeKey);
inline constexpr auto kAddModeWord = OptionWord::Of<gAddMode>(kAddModeKey);
inline constexpr auto kNonMediaWord = OptionWord::Of<gNonMediaMode>(kNonMediaModeKey);
inline constexpr auto kAutoplayWord = OptionWord::Of<gAutoplayFlags>(kAutoplayKey);
inline constexpr auto kAutostopWord = OptionWord::Of<gAutostopFlags>(kAutostopKey);
inline constexpr auto kApplyVolumeWord = OptionWord::Of<gApplyVolFlags>(kApplyVolumeKey);
inline constexpr auto kAutoAdvanceWord = OptionWord::Of<gAutoAdvance>(kAutoAdvanceKey, 0);
inline constexpr auto kBeatSyncWord = OptionWord::Of<gBeatSyncFlags>(kBeatSyncKey);
inline constexpr auto kTempoSyncWord = OptionWord::Of<gTempoSyncFlags>(kTempoSyncKey);
inline constexpr auto kProjectPreviewWord =
    OptionWord::Of<gProjectPreviewFlags>(kProjectPreviewKey);
inline constexpr auto kPitchShiftWord = OptionWord::Of<gPitchShiftFlags>(kPitchShiftKey);
inline constexpr auto kSelLoopWord = OptionWord::Of<gSelLoopFlags>(kSelLoopKey);

// A word that is declared above but not entered here is not reached by code that walks this list.
// The pointers keep each entry the same object as the named constant.
inline constexpr const OptionWord* kOptionWords[] = {
    &kChanMapWord,   &kDisplayWord,        &kSearchWord,      &kSearchTagsWord,  &kSearchOtherWord,
    &kLayoutWord,    &kDefaultActionWord,  &kAddProjectWord,  &kAddModeWord,     &kNonMediaWord,
    &kAutoplayWord,  &kAutostopWord,       &kApplyVolumeWord, &kAutoAdvanceWord, &kBeatSyncWord,
    &kTempoSyncWord, &kProjectPreviewWord, &kPitchShiftWord,  &kSelLoopWord,
};
