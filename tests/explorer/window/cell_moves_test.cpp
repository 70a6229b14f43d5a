#include "explorer/window/cell_moves.h"

#include <gtest/gtest.h>

namespace {

TEST(CellMoves, RowsPassOverWhatCannotBeEditedAndDoNotWrap) {
  const auto editable = [](int row) { return row == 0 || row == 3 || row == 1028; };
  EXPECT_EQ(CellEdit_NextRow(0, 1, 2000, editable), 3);
  EXPECT_EQ(CellEdit_NextRow(3, -1, 2000, editable), 0);
  EXPECT_EQ(CellEdit_NextRow(0, -1, 2000, editable), std::nullopt);
  EXPECT_EQ(CellEdit_NextRow(4, 1, 2000, editable), 1028);
  EXPECT_EQ(CellEdit_NextRow(3, 1, 2000, editable), std::nullopt) << "too far away";
  EXPECT_EQ(CellEdit_NextRow(4, 1, 1028, editable), std::nullopt) << "past the end";
}

TEST(CellMoves, ColumnsFollowTheirDisplayOrder) {
  const int order[] = {0, 7, 2, 4, 5};
  const auto editable = [](int column) { return column >= 4; };
  EXPECT_EQ(CellEdit_NextColumn(7, 1, order, editable), 4);
  EXPECT_EQ(CellEdit_NextColumn(4, -1, order, editable), 7);
  EXPECT_EQ(CellEdit_NextColumn(7, -1, order, editable), std::nullopt);
  EXPECT_EQ(CellEdit_NextColumn(5, 1, order, editable), 5) << "the last column stays";
  EXPECT_EQ(CellEdit_NextColumn(9, 1, order, editable), std::nullopt);
}

}  // namespace
