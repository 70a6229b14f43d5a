/*
 * Checks that the names, tags and masks of channel layouts lead to one another.
 */
#include "tags/channel_layouts.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

TEST(ChannelLayouts, AreNamedByMaskOrByTagButNotBoth) {
  EXPECT_EQ(Tag_ChannelLayoutName(kLayoutTagUseMask, 0x3F), "L R C LFE Lb Rb");
  EXPECT_EQ(Tag_ChannelLayoutName(0x790006, 0), "MPEG 5.1A - L R C LFE Lb Rb");
  EXPECT_EQ(Tag_ChannelLayoutName(0xBE0009, 0), "HO Ambisonic SN3D");
  EXPECT_FALSE(Tag_ChannelLayoutName(kLayoutTagUseMask, 0));
  EXPECT_FALSE(Tag_ChannelLayoutName(kLayoutTagUseMask, 0x7FF));
  EXPECT_FALSE(Tag_ChannelLayoutName(0x790006, 0x3F));
}

TEST(ChannelLayouts, EachNameLeadsToAnEncodingWithItsChannelCount) {
  int index = 0;
  for (; const auto name = Tag_EnumChannelLayouts(index); ++index) {
    const TagChannelLayout layout = Tag_FindChannelLayout(*name).value();
    // One index serves both lists: the Wave list has a name just where the layout has a mask.
    EXPECT_EQ(Tag_EnumChannelLayouts(index, LayoutUse::Wave).has_value(), layout.channelMask != 0);
    if (layout.channels == kAnyChannelCount) continue;
    // The mask's set bits or the tag's low 16 bits give the count: 0x3F and 0x790006 both mean
    // six.
    const int encoded =
        layout.channelMask ? std::popcount(layout.channelMask) : layout.layoutTag & 0xFFFF;
    EXPECT_EQ(encoded, layout.channels) << *name;
  }
  // Also shows that the loop did not end early.
  EXPECT_EQ(index, 24);
  EXPECT_FALSE(Tag_FindChannelLayout("l r"));
}

}  // namespace
