// The names under which the module asks the host's theme for the pictures of its buttons and
// toolbar icons. Each picture goes by its base name, and by that name with one of the two endings,
// which the host shows as switched on or off.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

inline constexpr char kPlayIcon[] = "gen_play";
inline constexpr char kPauseIcon[] = "gen_pause";
inline constexpr char kStopIcon[] = "gen_stop";
inline constexpr char kHomeIcon[] = "gen_home";
inline constexpr char kRepeatIcon[] = "gen_repeat";
inline constexpr char kOutputsIcon[] = "gen_io";
inline constexpr char kBackIcon[] = "gen_back";
inline constexpr char kForwardIcon[] = "gen_forward";
inline constexpr char kUpIcon[] = "gen_up";
inline constexpr char kRefreshIcon[] = "gen_refresh";
inline constexpr char kInsertIcon[] = "toolbar_ex_insert_open";
inline constexpr char kPropertiesIcon[] = "toolbar_ex_properties_for_current_media";
inline constexpr char kAutoplayIcon[] = "toolbar_ex_autoplay";
inline constexpr char kStartOnBarIcon[] = "toolbar_ex_start_on_bar";
inline constexpr char kTempoMatchIcon[] = "toolbar_ex_tempo_match";
inline constexpr char kTempoMatchDoubleIcon[] = "toolbar_ex_tempo_match_double";
inline constexpr char kTempoMatchHalfIcon[] = "toolbar_ex_tempo_match_half";
inline constexpr char kPreservePitchIcon[] = "toolbar_ex_preserve_pitch_tempo_matching";
inline constexpr char kPitchDetectIcon[] = "toolbar_ex_pitch_detect";
inline constexpr char kDockIcon[] = "toolbar_dock";

// Every base name above, for the host's theme to draw.
inline constexpr std::string_view kModuleIcons[] = {
    kPlayIcon,
    kPauseIcon,
    kStopIcon,
    kHomeIcon,
    kRepeatIcon,
    kOutputsIcon,
    kBackIcon,
    kForwardIcon,
    kUpIcon,
    kRefreshIcon,
    kInsertIcon,
    kPropertiesIcon,
    kAutoplayIcon,
    kStartOnBarIcon,
    kTempoMatchIcon,
    kTempoMatchDoubleIcon,
    kTempoMatchHalfIcon,
    kPreservePitchIcon,
    kPitchDetectIcon,
    kDockIcon,
};

inline constexpr std::string_view kIconOnEnding = "_on";
inline constexpr std::string_view kIconOffEnding = "_off";

// The longest name that a picture goes by, without its terminator.
inline constexpr size_t kLongestIconName = 63;
static_assert(std::ranges::all_of(kModuleIcons, [](std::string_view base) {
  return base.size() + kIconOffEnding.size() <= kLongestIconName;
}));

// A base name with an ending, joined into the object itself: a constant one lives as long as the
// module, so the host may keep the text it is handed. A longer name is cut at kLongestIconName.
class ThemeIconName {
 public:
  constexpr ThemeIconName(std::string_view base, std::string_view ending = {}) {
    auto end = Append(base, text_.begin());
    Append(ending, end);
  }

  constexpr const char* c_str() const { return text_.data(); }

 private:
  using Text = std::array<char, kLongestIconName + 1>;

  constexpr Text::iterator Append(std::string_view part, Text::iterator at) {
    const auto room = static_cast<size_t>(text_.end() - 1 - at);
    return std::copy_n(part.begin(), std::min(part.size(), room), at);
  }

  Text text_{};
};
