// Where Tab and the arrow keys take the cell editor.
#pragma once

#include <functional>
#include <optional>
#include <span>

// `step` is -1 or 1. None when there is nowhere to go.

std::optional<int> CellEdit_NextRow(int row, int step, int rowCount,
                                    const std::function<bool(int row)>& isEditable);

// `order` holds the columns from left to right. The outermost column leads to itself.
std::optional<int> CellEdit_NextColumn(int column, int step, std::span<const int> order,
                                       const std::function<bool(int column)>& isEditable);
