// The small parsers and formatters: times, copy names, picture descriptors and tag lists.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "host_api/host_functions.h"
#include "library/copy_name.h"
#include "library/metadata_write.h"
#include "library/picture_descriptor.h"
#include "library/time_text.h"
#include "library/user_columns.h"
#include "tests/library/describe.h"

namespace {

// Negative and NaN lengths print as zero, and hours appear from 3600 seconds on. Infinity is
// capped at 2147483647 seconds: 596523 hours make 2147482800, 14 minutes add 840 and 7 seconds
// remain.
TEST(TimeText, Formats) {
  const std::pair<double, const char*> times[] = {
      {0, "0:00.000"},    {1.001, "0:01.001"}, {3599.999, "59:59.999"},       {3600, "1:00:00.000"},
      {-1.5, "0:00.000"}, {NAN, "0:00.000"},   {INFINITY, "596523:14:07.000"}};
  for (const auto& [seconds, text] : times)
    EXPECT_EQ(MediaInfo_FormatLength(seconds, TimeMode::Time), text);
  // Without a tempo argument one second is two beats, so the default is 120 a minute; at 90 it is
  // 90 / 60 = 1.5.
  EXPECT_EQ(MediaInfo_FormatLength(1, TimeMode::Beats), "2.0000");
  EXPECT_EQ(MediaInfo_FormatLength(1, TimeMode::Beats, 90), "1.5000");
}

// The mode matters for a bare number: "90" is 90 seconds, or 90 beats of half a second, which is
// 45. A colon makes "2:30" a time in both modes, and two dots make "3.2.50" bars and beats in
// both: 3 * 4 + 2.5 = 14.5 beats, or 7.25 seconds. Malformed text gives 0.
TEST(TimeText, Parses) {
  const struct {
    const char* text;
    double asTime;
    double asBeats;
  } cases[] = {{"1:02:13.5", 3733.5, 3733.5},
               {"2:30", 150, 150},
               {"90", 90, 45},
               {"3.2.50", 7.25, 7.25},
               {"1:2.5.5", 62.5, 4.75},
               {":30", 0, 0},
               {"1:2:3:4", 0, 0},
               {"1.2.3.4", 0, 0},
               {"12a", 0, 0},
               {"", 0, 0}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(MediaInfo_ParseTimeText(c.text, TimeMode::Time), c.asTime) << c.text;
    EXPECT_DOUBLE_EQ(MediaInfo_ParseTimeText(c.text, TimeMode::Beats), c.asBeats) << c.text;
  }
}

TEST(CopyName, IsTheFirstFreeOne) {
  // Static, so that the lambda below can use it without a capture; a capturing lambda would not
  // convert to a plain function pointer.
  static std::set<std::string> taken;
  file_exists = [](const char* path) -> int { return taken.contains(path); };
  // The first file of each case is the one to copy. An existing copy number is counted on from,
  // whatever its case or spacing, so "kick  COPY 7" leads to 8. Counting from 2147483647 still
  // works, but a larger number is taken as part of the name and gets a new " copy".
  const std::pair<Texts, const char*> cases[] = {
      {{"a copy/kick.wav"}, "a copy/kick copy.wav"},
      {{"kick.wav", "kick copy.wav", "kick copy 2.wav"}, "kick copy 3.wav"},
      {{"kick copy.wav"}, "kick copy 2.wav"},
      {{"kick  COPY 7"}, "kick copy 8"},
      {{"copycat.wav"}, "copycat copy.wav"},
      {{"Copy of loop 3.wav"}, "Copy of loop 3 copy.wav"},
      {{"a copy 2147483647.wav"}, "a copy 2147483648.wav"},
      {{"a copy 2147483648.wav"}, "a copy 2147483648 copy.wav"},
  };
  for (const auto& [files, expected] : cases) {
    taken = {files.begin(), files.end()};
    EXPECT_EQ(FileOps_MakeFreeCopyName(files.front()), expected);
  }
  // A name that is not taken comes back unchanged.
  EXPECT_EQ(FileOps_MakeFreeCopyName("free.wav"), "free.wav");
}

// A usable ext wins over the mime type, so jpg is kept beside image/jpeg. An ext with path
// characters is passed over for the mime type, and if that has them too the descriptor is refused.
// Offsets may exceed 32 bits and lose their fraction, but zero, negative or huge numbers are
// refused.
TEST(PictureDescriptor, TrustsNoValue) {
  const std::pair<const char*, const char*> cases[] = {
      {"mime:image/png offset:5000000000.7 length:9", "5000000000 9 png"},
      {"length:9 ext:jpg offset:1 mime:image/jpeg", "1 9 jpg"},
      {"offset:1 length:9 mime:text/plain", "1 9 "},
      {"offset:1 length:9 ext:..\\x mime:image/svg+xml", "1 9 svg+xml"},
      {"offset:1 length:9 mime:image/..\\..\\x", "refused"},
      {"offset:1 length:9", "refused"},
      {"offset:0 length:9 ext:png", "refused"},
      {"offset:1e30 length:9 ext:png", "refused"},
      {"offset:1 length:-9 ext:png", "refused"},
  };
  for (const auto& [text, expected] : cases) {
    const auto p = MediaInfo_ParsePictureDescriptor(text);
    // Both outcomes become one string to compare. An accepted picture without an extension leaves
    // the trailing space of "1 9 ".
    EXPECT_EQ(p ? std::to_string(p->offset) + ' ' + std::to_string(p->length) + ' ' + p->extension
                : "refused",
              expected)
        << text;
  }
}

// Keys and values alternate in the list, closed by a null pointer, which is checked here and then
// left out of the result.
Texts TagList(const TagMap& tags) {
  const std::vector<const char*> list = MetaWrite_BuildTagList(tags);
  EXPECT_EQ(list.back(), nullptr);
  return {list.begin(), list.end() - 1};
}

TEST(TagList, HoldsOnlyWhatTheUserEnteredAndMayWrite) {
  gUserColumns = {
      {"Mood", "", UserColumn::kCustom}, {"Read", "", UserColumn::kCustom}, {"ID3:TXXX", "", 0}};
  MediaListEntry entry("a.wav", MediaFileKind::Media);
  MediaInfoRecord& record = MediaInfo_EnsureRecord(entry.info);
  // The last argument tells a value the user entered (true) from one read from the file (false);
  // only entered ones may reach the tags.
  record.SetField(MetadataField::Title, "New", true);
  record.SetField(MetadataField::Artist, "As read", false);
  record.SetField(MetadataField::Album, "", true);
  record.SetField(MetadataField::Length, "1:00.000", true);
  record.SetField(MetadataField::PreferredPosition, "0:01.001", true);
  record.SetUserField("Mood", "dark", true);
  record.SetUserField("Read", "as read", false);
  record.SetUserField("ID3:TXXX", "read-only", true);

  // The pairs come in byte order of their keys. The position 0:01.001 is written as 1001
  // milliseconds, while the entered length, the empty album and the column without kCustom are
  // left out.
  EXPECT_EQ(TagList(MetaWrite_CollectTags(entry)),
            (Texts{"Mood", "dark", "PREFPOS", "1001", "TITLE", "New"}));
  // For a project the custom column Mood drops out, but the other tags stay.
  entry.kind = MediaFileKind::Project;
  EXPECT_EQ(TagList(MetaWrite_CollectTags(entry)), (Texts{"PREFPOS", "1001", "TITLE", "New"}));
  // An empty value is dropped for an ordinary tag but kept for the picture key.
  EXPECT_EQ(TagList({{kPictureFileKey, ""}, {"TITLE", ""}}), (Texts{kPictureFileKey, ""}));
}

}  // namespace
