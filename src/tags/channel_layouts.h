// The named channel layouts, with their WAVE channel masks and Core Audio layout tags.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The layout tag that says "the mask names the channels".
inline constexpr std::uint32_t kLayoutTagUseMask = 0x10000;
inline constexpr int kAnyChannelCount = -1;

// The letters of TagChannelLayout::usableFor.
enum class LayoutUse : char { Any = 0, CoreAudio = 'c', Wave = 'w' };

struct TagChannelLayout {
  std::string_view usableFor;
  int channels;
  std::string_view name;
  std::uint32_t layoutTag;  // The layout's number in the upper half, its channel count below.
  std::uint32_t channelMask;
};

std::optional<TagChannelLayout> Tag_FindChannelLayout(std::string_view name);

// The mask must be given with kLayoutTagUseMask, and must be 0 with any other tag.
std::optional<std::string_view> Tag_ChannelLayoutName(std::uint32_t layoutTag,
                                                      std::uint32_t channelMask);

// The names of the layouts for one use; nothing past the last.
std::optional<std::string_view> Tag_EnumChannelLayouts(int index, LayoutUse use = LayoutUse::Any);
