/*
 * Checks the column rules of the file list: the index of each metadata field, which columns can be
 * edited, and how orders and stored layouts are repaired. The fixture fills the global user
 * columns before each test and clears them afterwards, so the two columns behind the built-in ones
 * are 25 and 26.
 */
#include "explorer/list/columns.h"

#include <gtest/gtest.h>

#include "explorer/list/column_layout.h"

namespace {

class Columns : public testing::Test {
 protected:
  Columns() { gUserColumns = {{"ID3:TSRC", "ISRC", 0}, {"Mood", "Mood", UserColumn::kCustom}}; }
  ~Columns() override { gUserColumns.clear(); }
};

// Stored layouts and key bindings rely on these indexes.
TEST_F(Columns, EachFieldHasItsFixedColumn) {
  for (const MetadataField field : kMetadataFields) {
    const int column = FieldIndex(field) + (field <= MetadataField::CustomTags ? 4 : 6);
    EXPECT_EQ(FileList_FieldToColumn(field), column);
  }
}

TEST_F(Columns, OnlyTagsAndCustomColumnsOfMediaCanBeEdited) {
  std::vector<int> editable;
  for (int column = -1; column <= FileList_ColumnCount(); ++column) {
    if (FileList_IsColumnEditable(column, MediaFileKind::Media)) editable.push_back(column);
    EXPECT_FALSE(FileList_IsColumnEditable(column, MediaFileKind::Folder));
  }
  EXPECT_EQ(editable, (std::vector{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 22, 26}));
}

TEST_F(Columns, ADamagedOrderIsRepaired) {
  // The first 3 stays, -1, the second 3 and 9 are dropped, 1 stays, and the missing 0, 2 and 4
  // follow in ascending order.
  EXPECT_EQ(FileList_RepairColumnOrder(std::vector{3, -1, 3, 9, 1}, 5),
            (std::vector{3, 1, 0, 2, 4}));
}

TEST_F(Columns, APresetIsFittedToTheColumnsThatExistNow) {
  // Pair i of the text holds the column shown at place i and the width of column i, so 11 is the
  // width of column 0, not of column 26.
  ColumnLayout layout = FileList_FitLayout(FileList_ParseLayout("26 11 1"));
  ASSERT_EQ(layout.widths.size(), 27u);
  EXPECT_TRUE(FileList_FormatLayout(layout).starts_with("26 11 1 0 0 165 2 70 "));
  EXPECT_EQ(layout.widths[22], 0);
  EXPECT_EQ(layout.widths[26], kUserColumnWidth);
  EXPECT_EQ(FileList_ParseLayout(FileList_FormatLayout(layout)), layout);

  // Without the last user column index 26 is gone, so it must fall out of the order.
  gUserColumns.pop_back();
  layout.order.erase(layout.order.begin());
  layout.widths.pop_back();
  EXPECT_EQ(FileList_FitLayout({{26, 1}, layout.widths}), layout);
}

}  // namespace
