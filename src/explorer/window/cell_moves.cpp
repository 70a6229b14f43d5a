/*
 * Walks from a cell in one direction until the caller's test accepts a place. Rows are searched by
 * number, columns by their position in the shown order.
 */
#include "explorer/window/cell_moves.h"

#include <algorithm>

namespace {

constexpr int kMaxRowDistance = 1024;
constexpr int kMaxColumnDistance = 25;

std::optional<int> FindNext(int from, int step, int count, int maxDistance, const auto& accepts) {
  for (int distance = 1; distance <= maxDistance; ++distance) {
    // The start itself is never tested: from 3 with step 1 and count 5, only 4 is tried, as 5 ends
    // the search.
    const int at = from + distance * step;
    if (at < 0 || at >= count) break;
    if (accepts(at)) return at;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> CellEdit_NextRow(int row, int step, int rowCount,
                                    const std::function<bool(int row)>& isEditable) {
  return FindNext(row, step, rowCount, kMaxRowDistance, isEditable);
}

std::optional<int> CellEdit_NextColumn(int column, int step, std::span<const int> order,
                                       const std::function<bool(int column)>& isEditable) {
  const int count = static_cast<int>(order.size());
  const int position = static_cast<int>(std::ranges::find(order, column) - order.begin());
  if (position == count) return std::nullopt;
  // Answers without asking isEditable, so the caller must test the column itself.
  if (position == (step < 0 ? 0 : count - 1)) return column;

  const auto next = FindNext(position, step, count, kMaxColumnDistance,
                             [&](int at) { return isEditable(order[at]); });
  return next ? std::optional(order[*next]) : std::nullopt;
}
