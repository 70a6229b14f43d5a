/*
 * Checks how a record keeps its fields and user values, how a change between two records is
 * carried over to a third, and how a path's file kind is found. The tables give records as text,
 * which RecordOf parses and Describe writes back for the comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "host_api/host_functions.h"
#include "library/file_kind.h"
#include "library/media_info_record.h"
#include "library/record_change.h"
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
  // The text comes from the record itself, and Genre must still hold it after the next line
  // replaces Title.
  record->SetField(Genre, record->GetField(Title), false);
  record->SetField(Title, "a\r\nb", false);
  record->SetField(Artist, nullptr, true);
  record->SetField(static_cast<MetadataField>(kMetadataFieldCount), "nowhere", true);

  EXPECT_EQ(Describe(record),
            "TITLE=a  b ALBUM*= GENRE=a title too long for the first block IMAGE=picture "
            "Mood*=bright mood=dark  and slow");
  // The values come in the order of their keys, not of their setting: Mood was set last but stands
  // at 0, before mood.
  EXPECT_EQ(record->GetUserField(1)->key, "mood");
  EXPECT_EQ(record->GetUserField("Mood")->text, "bright");
  EXPECT_FALSE(record->GetUserField(2) || record->GetUserField(-1) || record->GetUserField("MOOD"));
}

TEST(MediaInfoRecord, HasEditsUntilTheLastFlaggedValueGoes) {
  MediaInfoRecord record;
  record.SetUserField("a", "1", true);
  record.SetUserField("b", "2", true);
  // The text stays and only the mark goes; b is still marked, so the record still has edits.
  record.SetUserField("a", "1", false);
  EXPECT_TRUE(record.HasEdits());
  record.SetUserField("b", "2", false);
  EXPECT_FALSE(record.HasEdits());
}

TEST(RecordChange, PassesOnOnlyWhatChanged) {
  const struct {
    const char* before;
    const char* after;
    const char* current;
    const char* expected;
  } cases[] = {
      {"TITLE=Kick", "TITLE=Kick ARTIST*=Me", "flags=1 TITLE=Kick PEAKVOL=0.5",
       "flags=1 TITLE=Kick ARTIST*=Me PEAKVOL=0.5"},
      {"flags=1 TITLE=Old", "TITLE=Old", "flags=3 TITLE=New", "TITLE=New"},
      {"Mood*=dark", "Key*=C", "Mood*=dark Tempo*=120", "Key*=C Tempo*=120"},
      {"ALBUM=A TITLE*=T", "TITLE=T", "ALBUM=A TITLE*=T GENRE*=G", "TITLE=T GENRE*=G"},
      {"none", "TITLE*=New", "flags=1", "flags=1 TITLE*=New"},
  };
  // A part that is the same before and after stays as current has it. In the second row the flags
  // go from 1 to none, which clears the 3 in current, while the title, Old on both sides, leaves
  // New alone.
  for (const auto& c : cases) {
    const RefPtr<MediaInfoRecord> before = RecordOf(c.before);
    const RefPtr<MediaInfoRecord> after = RecordOf(c.after);
    EXPECT_EQ(Describe(MediaInfo_ApplyChange(before.get(), after.get(), *RecordOf(c.current))),
              c.expected)
        << c.before << " -> " << c.after;
  }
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
    // Cleared in each round, as the round before left the host's function set.
    IsMediaExtension = nullptr;
    EXPECT_EQ(MediaInfo_GetFileKind(c.path), c.alone) << c.path;
    IsMediaExtension = [](const char* e, int) {
      // The extension comes without its dot and in the path's own case, hence TVJ in capitals. The
      // text is compared, not the pointers.
      return e == std::string("flac") || e == std::string("TVJ");
    };
    EXPECT_EQ(MediaInfo_GetFileKind(c.path), c.withHost) << c.path;
  }
}

}  // namespace
