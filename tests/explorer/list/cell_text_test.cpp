/*
 * Checks the texts that the file list shows in its cells, using entries built in memory without a
 * window. Sizes, types and metadata fields each run through a table, with fields mapped to their
 * column first. The last test changes values through FileList_EditCellValue and reads them back
 * through FileList_CellText.
 */
#include "explorer/list/cell_text.h"

#include <gtest/gtest.h>

#include "explorer/list/cell_value.h"
#include "explorer/list/columns.h"
#include "foundation/scope_guard.h"
#include "tests/explorer/view/test_entries.h"

namespace {

// The unit is chosen from the bytes before rounding: 1048575 is still below 1 MB, so it shows as
// 1024.0 KB. GB is the largest unit, and negative sizes stay in bytes.
TEST(CellText, Sizes) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0 bytes  "},
      {1023, "1023 bytes  "},
      {1536, "1.5 KB  "},
      {1048063, "1023.5 KB  "},
      {1048575, "1024.0 KB  "},
      {1048576, "1.0 MB  "},
      {int64_t{5} << 40, "5120.0 GB  "},
      {INT64_MAX, "8589934592.0 GB  "},
      {-(int64_t{1} << 40), "-1099511627776 bytes  "},
  };
  const auto entry = Entry("a.wav");
  for (const auto& [size, text] : cases) {
    entry->size = size;
    EXPECT_EQ(FileList_CellText(*entry, kSizeColumn), text);
  }
  EXPECT_EQ(FileList_CellText(*Entry("a", MediaFileKind::Folder), kSizeColumn), "");
}

TEST(CellText, Types) {
  const std::pair<RefPtr<MediaListEntry>, const char*> cases[] = {
      {Entry("track.WAV"), "WAV"},
      {Entry("a.b\\track"), "Media"},
      {Entry("a.txt", MediaFileKind::Other), ""},
      {Entry("a.b", MediaFileKind::Folder), "<dir>"},
      {Entry("D:\\", DriveKind(5)), "<cdrom>"},
      {Entry("D:\\", DriveKind(7)), "<disk>"},
  };
  for (const auto& [entry, text] : cases) EXPECT_EQ(FileList_CellText(*entry, kTypeColumn), text);
}

// A peak is a factor turned into decibels: 20 * log10(0.5) is -6.02, shown as -6.0. Loudness is
// only rounded. An image's ext goes before its mime type.
TEST(CellText, Fields) {
  const struct {
    MetadataField field;
    const char* stored;
    const char* shown;
  } cases[] = {
      {MetadataField::PeakVolume, "0.5", "-6.0"},
      {MetadataField::PeakVolume, "0", "-inf"},
      {MetadataField::Loudness, "-23.04", "-23.0"},
      {MetadataField::Loudness, "-150", "-inf"},
      {MetadataField::Bpm, "97.500", "97.5"},
      {MetadataField::Bpm, "120", "120"},
      {MetadataField::Image, "mime:image/jpeg type:3", "jpeg"},
      {MetadataField::Image, "mime:image/jpeg ext:jpg", "jpg"},
      {MetadataField::Image, "type:3", ""},
      {MetadataField::Bpm, "", ""},
  };
  for (const auto& [field, stored, shown] : cases) {
    EXPECT_EQ(FileList_CellText(*Entry("a", field, stored), *FileList_FieldToColumn(field)), shown);
  }
}

TEST(CellValue, OnlyAChangeIsAnEditAndAnEmptiedCellShowsDashes) {
  gUserColumns = {{"Mood", "Mood", UserColumn::kCustom}};
  // The columns are global, so they are cleared even when the test leaves early.
  const ScopeExit reset([] { gUserColumns.clear(); });
  for (const int column : {*FileList_FieldToColumn(MetadataField::Title), kBuiltinColumnCount}) {
    const auto entry = Entry("a.wav");
    ListedLocation folder;
    EXPECT_FALSE(FileList_EditCellValue(folder, *entry, column, ""));
    EXPECT_FALSE(FileList_EditCellValue(folder, *entry, kSizeColumn, "1"));
    // Neither refused edit may create metadata for the entry.
    EXPECT_FALSE(entry->info);

    EXPECT_TRUE(FileList_EditCellValue(folder, *entry, column, "new"));
    EXPECT_FALSE(FileList_EditCellValue(folder, *entry, column, "new"));
    EXPECT_EQ(FileList_CellText(*entry, column), "new");
    EXPECT_TRUE(FileList_EditCellValue(folder, *entry, column, ""));
    EXPECT_EQ(FileList_CellText(*entry, column), "--");
  }
}

}  // namespace
