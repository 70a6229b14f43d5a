// The order and the widths of the columns as a value, and the presets that keep one under a name.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ColumnLayout {
  friend bool operator==(const ColumnLayout&, const ColumnLayout&) = default;

  std::vector<int> order;   // The columns from left to right.
  std::vector<int> widths;  // By column; 0 is hidden.
};

struct ColumnPreset {
  std::string name;
  ColumnLayout layout;
};

// Each of `count` columns once: in the order given as far as that goes, then by index.
std::vector<int> FileList_RepairColumnOrder(std::span<const int> order, int count);
// The layout for the columns that exist now. Those it does not know come last.
ColumnLayout FileList_FitLayout(const ColumnLayout& layout);

// The stored form: "order[0] widths[0] order[1] widths[1] ...".
std::string FileList_FormatLayout(const ColumnLayout& layout);
ColumnLayout FileList_ParseLayout(std::string_view text);
