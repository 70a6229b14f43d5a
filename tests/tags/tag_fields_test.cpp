/*
 * Checks how field names such as TITLE relate to the keys of the tag schemes. Lookup goes from a
 * name and an index to a key, and from a key back to the name. Reading picks one value out of
 * several keys, while applying sets or deletes the value under all keys of the name.
 */
#include "tags/tag_fields.h"

#include <gtest/gtest.h>

#include "tags/apply_fields.h"
#include "tests/tags/tag_samples.h"

namespace {

TEST(TagFields, MapNamesToKeysAndBack) {
  EXPECT_EQ(Tag_GetSchemeKey("DATE", 6), "VORBIS:DATE");
  // Names are case-sensitive: date is no field, so it is handled as a user-defined name. Such a
  // name has four keys, 0 to 3, which is why MOOD has none at 4.
  EXPECT_EQ(Tag_GetSchemeKey("date", 0), "ID3:TXXX:date");
  EXPECT_EQ(Tag_GetSchemeKey("TITLE", 10), "REX:Name");
  EXPECT_EQ(Tag_GetSchemeKey("DB_CUSTOM", 2), "VORBIS:TERVOX");
  EXPECT_FALSE(Tag_GetSchemeKey("BPM", 6) || Tag_GetSchemeKey("MOOD", 4) ||
               Tag_GetSchemeKey("KEY", -1));
  EXPECT_FALSE(Tag_FieldForKey("id3:tit2") || Tag_FieldForKey("VORBIS:MOOD"));

  int index = 0;
  for (; const auto field = Tag_GetField(index); ++index) {
    for (const auto& key : Tag_SchemeKeys(field->name))
      EXPECT_EQ(Tag_FieldForKey(key), field->name);
  }
  EXPECT_EQ(index, 11);
}

TEST(TagFields, TheFirstReadableValueWins) {
  const TagList list = ListOf({{"INFO:IART", ""},
                               {"ID3:TPE1", kBinary},
                               {"APE:Artist", "ape"},
                               {"VORBIS:ARTIST", "vorbis"},
                               {"XMP:dm/scene", "12"},
                               {"MOOD", "x"}});
  // The empty and the binary value are passed over, and APE comes before VORBIS.
  EXPECT_EQ(Tag_GetFieldValue("ARTIST", list), "ape");
  EXPECT_EQ(Tag_GetFieldValue("XMP:dm/scene", list), "12");
  EXPECT_FALSE(Tag_GetFieldValue("MOOD", list));
}

TEST(TagFields, KnowTheSchemesOfAFileType) {
  EXPECT_EQ(Tag_GetWritableScheme(".BWF", 7), "ID3");
  EXPECT_EQ(Tag_GetWritableScheme("Opus", 0), "VORBIS");
  EXPECT_FALSE(Tag_GetWritableScheme("Opus", 1) || Tag_GetWritableScheme("wav", 8) ||
               Tag_GetWritableScheme("mp4", 0) || Tag_GetWritableScheme("", 0));
}

TEST(TagFields, AreAppliedUnderEveryKeyAndPicturesReplaceAll) {
  TagList list = ListOf({{"INFO:INAM", "old"},
                         {"REX:Name", "old"},
                         {"ID3:TPE1", "kept"},
                         {"FLACPIC:APIC", "old"},
                         {"ID3:APIC_TYPE", "4"}});
  // An empty TITLE deletes the title's keys. A picture record first clears the old pictures with
  // their subkeys, so the old APIC_TYPE goes although no new one is given. The empty APIC_DESC
  // stays.
  Tag_ApplyFields(
      ListOf({{"TITLE", ""}, {"MOOD", "calm"}, {"ID3:APIC_FILE", "a.png"}, {"ID3:APIC_DESC", ""}}),
      list, 48000);
  EXPECT_EQ(RecordsOf(list), (Records{{"ID3:TPE1", "kept"},
                                      {"ID3:TXXX:MOOD", "calm"},
                                      {"APE:MOOD", "calm"},
                                      {"VORBIS:MOOD", "calm"},
                                      {"IXML:USER:MOOD", "calm"},
                                      {"ID3:APIC_FILE", "a.png"},
                                      {"ID3:APIC_DESC", ""}}));
}

}  // namespace
