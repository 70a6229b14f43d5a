/*
 * Translates between layout names and the tag and mask that stand for them, using one fixed table
 * that each lookup scans from the top. Row order therefore matters: it decides which name a shared
 * tag gets and the index at which enumeration yields a name. A row is known either by its mask,
 * together with kLayoutTagUseMask, or by its tag alone, with mask 0.
 */
#include "tags/channel_layouts.h"

namespace {

// Where two layouts share a tag, the first one gives the name.
constexpr TagChannelLayout gTagChannelLayouts[] = {
    {"cw", 2, "L R", kLayoutTagUseMask, 0x3},
    {"cw", 3, "L R C", kLayoutTagUseMask, 0x7},
    {"cw", 4, "L R Lb Rb", kLayoutTagUseMask, 0x33},
    {"cw", 5, "L R C Lb Rb", kLayoutTagUseMask, 0x37},
    {"cw", 6, "L R C LFE Lb Rb", kLayoutTagUseMask, 0x3F},
    {"cw", 6, "L R Lb Rb Ls Rs", kLayoutTagUseMask, 0x633},
    {"cw", 8, "L R C LFE Lb Rb Ls Rs", kLayoutTagUseMask, 0x63F},
    {"c", 2, "Mid-Side", 0x680002, 0},
    {"c", 2, "Binaural", 0x6A0002, 0},
    {"c", 4, "Ambisonic B-Format - W X Y Z", 0x6B0004, 0},
    {"c", 6, "MPEG 5.1A - L R C LFE Lb Rb", 0x790006, 0},
    {"c", 6, "MPEG 5.1B - L R Lb Rb C LFE", 0x7A0006, 0},
    {"c", 6, "MPEG 5.1C - L C R Lb Rb LFE", 0x7B0006, 0},
    {"c", 6, "MPEG 5.1D - C L R Lb Rb LFE", 0x7C0006, 0},
    {"c", 8, "MPEG 7.1A - L R C LFE Lb Rb Lc Rc", 0x7E0008, 0},
    {"c", 8, "MPEG 7.1B - C Lc Rc L R Lb Rb LFE", 0x7F0008, 0},
    {"c", 8, "MPEG 7.1C (SMPTE 7.1) - L R C LFE Ls Rs Lb Rb", 0x800008, 0},
    {"c", 6, "ITU 3.2.1 - L R C LFE Lb Rb", 0x790006, 0},
    {"c", 8, "ITU 3.4.1 - L R C LFE Lb Rb Rls Rrs", 0x800008, 0},
    {"c", kAnyChannelCount, "HO Ambisonic SN3D", 0xBE0000, 0},
    {"c", kAnyChannelCount, "HO Ambisonic N3D", 0xBF0000, 0},
    {"c", 8, "Atmos 5.1.2 - L R C LFE Lb Rb Ltm Rtm", 0xC20008, 0},
    {"c", 12, "Atmos 7.1.4 - L R C LFE Lb Rb Rls Rrs Ltf Rtf Ltr Rtr", 0xC0000C, 0},
    {"c", 16, "Atmos 9.1.6 - L R C LFE Lb Rb Rls Rrs Lw Rw Ltf Rtf Ltm Rtm Ltr Rtr", 0xC10010, 0},
};

// Rows with a mask are compared by mask alone, since Tag_ChannelLayoutName has already checked
// that the tag goes with it. Where the channel count is open, only the upper half of the tag
// counts: 0xBE0010 matches the row 0xBE0000.
bool Matches(const TagChannelLayout& layout, std::uint32_t layoutTag, std::uint32_t channelMask) {
  if (layout.channelMask != 0) return layout.channelMask == channelMask;
  if (layout.channels == kAnyChannelCount) return layout.layoutTag >> 16 == layoutTag >> 16;
  return layout.layoutTag == layoutTag;
}

bool IsUsable(const TagChannelLayout& layout, LayoutUse use) {
  // Any has to be tested first: its value is a zero character, which no row's letters contain.
  return use == LayoutUse::Any ||
         layout.usableFor.find(static_cast<char>(use)) != std::string_view::npos;
}

}  // namespace

std::optional<TagChannelLayout> Tag_FindChannelLayout(std::string_view name) {
  for (const TagChannelLayout& layout : gTagChannelLayouts) {
    if (layout.name == name) return layout;
  }
  return std::nullopt;
}

std::optional<std::string_view> Tag_ChannelLayoutName(std::uint32_t layoutTag,
                                                      std::uint32_t channelMask) {
  // Rejects pairs that contradict each other, such as 0x10000 with mask 0 or 0x680002 with mask 3.
  if ((layoutTag == kLayoutTagUseMask) != (channelMask != 0)) return std::nullopt;
  for (const TagChannelLayout& layout : gTagChannelLayouts) {
    if (Matches(layout, layoutTag, channelMask)) return layout.name;
  }
  return std::nullopt;
}

std::optional<std::string_view> Tag_EnumChannelLayouts(int index, LayoutUse use) {
  int count = 0;
  for (const TagChannelLayout& layout : gTagChannelLayouts) {
    // The count moves on only for usable rows. Seven rows carry 'w', so for Wave the indexes 0 to
    // 6 give names and 7 gives nothing.
    if (IsUsable(layout, use) && count++ == index) return layout.name;
  }
  return std::nullopt;
}
