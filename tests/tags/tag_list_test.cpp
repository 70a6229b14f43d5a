/*
 * Checks the list operations that depend on the form of a key: its number, its scheme prefix, its
 * case and its picture subkeys. Whether case counts is chosen when a list is made. The copy test
 * joins two lists that differ in this.
 */
#include "tags/tag_list.h"

#include <gtest/gtest.h>

#include "tests/tags/tag_samples.h"

namespace {

TEST(TagList, NumbersARepeatedKeyUpTo99) {
  TagList list;
  // The first value keeps the bare key, the next ones get :2 to :99, and the last two are dropped.
  for (int i = 1; i <= 101; ++i) TagList_AddUnique(list, "IXML:NOTE", std::to_string(i));
  EXPECT_EQ(list.GetSize(), 99);
  EXPECT_EQ(list.Get("IXML:NOTE"), "1");
  EXPECT_EQ(list.Get("IXML:NOTE:2"), "2");
  EXPECT_EQ(list.Get("IXML:NOTE:99"), "99");
}

TEST(TagList, RemovesTheKeysThatFollowAPrefix) {
  TagList list =
      ListOf({{"ID3:TIT2", "a"}, {"VORBIS:TITLE", "b"}, {"vorbis:artist", "c"}, {"XMP:x", "d"}},
             KeyCase::Ignored);
  EXPECT_FALSE(TagList_RemoveByPrefix("", list));
  EXPECT_FALSE(TagList_RemoveByPrefix("APE:", list));
  EXPECT_TRUE(TagList_HasScheme("VORBIS", list));
  EXPECT_TRUE(TagList_RemoveByPrefix("VORBIS:", list));
  EXPECT_FALSE(TagList_HasScheme("VORBIS", list));
  EXPECT_EQ(RecordsOf(list), (Records{{"ID3:TIT2", "a"}, {"XMP:x", "d"}}));
}

TEST(TagList, AddsPairsAndCopiesWithoutDoublingAKey) {
  TagList source = ListOf({{"b", "1"}});
  const TagPair pairs[] = {{"b", "1"}, {"B", "1"}, {"a", ""}};
  // The result counts the pairs handed over, even the one that was already there.
  EXPECT_EQ(TagList_AddPairs(pairs, source), 3);
  EXPECT_EQ(RecordsOf(source), (Records{{"B", "1"}, {"a", ""}, {"b", "1"}}));

  TagList destination = ListOf({{"old", "x"}}, KeyCase::Ignored);
  // Replaces the content: old goes, and B and b become one key where case is ignored, so 3 keys
  // become 2.
  TagList_CopyFrom(source, destination);
  EXPECT_EQ(destination.GetSize(), 2);
  EXPECT_TRUE(destination.Contains("A") && destination.Contains("b"));
}

TEST(TagList, RemovesPicturesWithTheirSubkeys) {
  TagList list = ListOf({{"ID3:APIC", "a"},
                         {"ID3:APIC:2", "b"},
                         {"FLACPIC:APIC_DESC", "c"},
                         {"ID3:TIT2", "d"},
                         {"id3:apic", "e"}});
  TagList_RemovePictures(list);
  EXPECT_EQ(RecordsOf(list), (Records{{"ID3:TIT2", "d"}, {"id3:apic", "e"}}));
}

}  // namespace
