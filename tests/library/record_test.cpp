#include <gtest/gtest.h>

#include "host_api/host_functions.h"
#include "library/file_kind.h"
#include "library/media_info_record.h"
#include "tests/library/describe.h"

namespace {

using enum MetadataField;

TEST(MediaInfoRecord, FieldsAndUserValuesSurviveEachOthersChanges) {
  const auto record = MakeRef<MediaInfoRecord>();
  record->SetUserField("mood", "dark\r\nand slow", false);
  record->SetField(Image, "picture", false);
  record->SetField(Title, "a title too long for the first block", true);
  record->SetUserField("Mood", "bright", true);
  record->SetField(Album, "", true);
  record->SetField(Genre, record->GetField(Title), false);
  record->SetField(Title, "a\r\nb", false);
  record->SetField(Artist, nullptr, true);
  record->SetField(static_cast<MetadataField>(kMetadataFieldCount), "nowhere", true);

  EXPECT_EQ(Describe(record),
            "TITLE=a  b ALBUM*= GENRE=a title too long for the first block IMAGE=picture "
            "Mood*=bright mood=dark  and slow");
  EXPECT_EQ(record->GetUserField(1)->key, "mood");
  EXPECT_EQ(record->GetUserField("Mood")->text, "bright");
  EXPECT_FALSE(record->GetUserField(2) || record->GetUserField(-1) || record->GetUserField("MOOD"));
}

TEST(MediaInfoRecord, HasEditsUntilTheLastFlaggedValueGoes) {
  MediaInfoRecord record;
  record.SetUserField("a", "1", true);
  record.SetUserField("b", "2", true);
  record.SetUserField("a", "1", false);
  EXPECT_TRUE(record.HasEdits());
  record.SetUserField("b", "2", false);
  EXPECT_FALSE(record.HasEdits());
}

TEST(FileKind, FollowsTheExtensionAndTheHost) {
  using enum MediaFileKind;
  const struct {
    const char* path;
    MediaFileKind alone;
    MediaFileKind withHost;
  } cases[] = {
      {"C:\\a.WAV", Media, Media},
      {"a.flac", Other, Media},
      {"a.TVJ", Project, PlayableProject},
      {"a.edl", Project, Project},
      {"a.fxb", Preset, Preset},
      {"a.lnk", ShellLink, ShellLink},
      {"a.tervoxautoitem", AutomationItem, AutomationItem},
      {"x/ClipSort.log", PlayableProject, PlayableProject},
      {"other.log", Other, Other},
      {"a.wav\\b", Other, Other},
  };
  for (const auto& c : cases) {
    IsMediaExtension = nullptr;
    EXPECT_EQ(MediaInfo_GetFileKind(c.path), c.alone) << c.path;
    IsMediaExtension = [](const char* e, int) {
      return e == std::string("flac") || e == std::string("TVJ");
    };
    EXPECT_EQ(MediaInfo_GetFileKind(c.path), c.withHost) << c.path;
  }
}

}  // namespace
