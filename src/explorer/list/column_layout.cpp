/*
 * Converts column layouts to and from their stored text and fits them to the columns that exist
 * now. Parsing does not check the column numbers; fitting is what drops unknown and repeated ones.
 */
#include "explorer/list/column_layout.h"

#include <algorithm>

#include "explorer/list/columns.h"
#include "foundation/format.h"
#include "foundation/number_text.h"

namespace {

// Reads the word at the front of the text and drops it, with the blank that ends it.
int TakeNumber(std::string_view& text) {
  const int number = ParseInt(text);
  const size_t blank = text.find(' ');
  // Takes at least one character from text that is not empty, which is what ends the loop in
  // FileList_ParseLayout.
  text.remove_prefix(blank == text.npos ? text.size() : blank + 1);
  return number;
}

}  // namespace

std::vector<int> FileList_RepairColumnOrder(std::span<const int> order, int count) {
  std::vector<int> repaired;
  const auto place = [&](int column) {
    const bool isPlaced = std::ranges::find(repaired, column) != repaired.end();
    if (column >= 0 && column < count && !isPlaced) repaired.push_back(column);
  };
  for (const int column : order) place(column);
  // For four columns, the order 2, 2, 7 becomes 2, 0, 1, 3.
  for (int column = 0; column < count; ++column) place(column);
  return repaired;
}

ColumnLayout FileList_FitLayout(const ColumnLayout& layout) {
  const int count = FileList_ColumnCount();
  ColumnLayout fitted{FileList_RepairColumnOrder(layout.order, count), {}};
  for (int column = 0; column < count; ++column) {
    // Columns past the end of the widths get their default, so an empty list resets them all.
    const bool isKnown = column < std::ssize(layout.widths);
    fitted.widths.push_back(isKnown ? layout.widths[column] : FileList_DefaultColumnWidth(column));
  }
  return fitted;
}

std::string FileList_FormatLayout(const ColumnLayout& layout) {
  std::string text;
  for (size_t i = 0; i < layout.order.size() && i < layout.widths.size(); ++i) {
    text += Format("%s%d %d", i == 0 ? "" : " ", layout.order[i], layout.widths[i]);
  }
  return text;
}

ColumnLayout FileList_ParseLayout(std::string_view text) {
  ColumnLayout layout;
  while (!text.empty()) {
    layout.order.push_back(TakeNumber(text));
    // Runs even when the text ends after a column number, so both lists stay equally long.
    layout.widths.push_back(TakeNumber(text));
  }
  return layout;
}
