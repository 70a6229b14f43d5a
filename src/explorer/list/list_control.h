// The file list's control, spoken to in rows and columns. While there is no window, nothing here
// has an effect. The control is made anew when the view mode changes, so do not keep its handle.
#pragma once

#include <windows.h>

#include <vector>

HWND FileList_Window();

bool FileList_IsRowSelected(int row);
// -1 when no row has the focus.
int FileList_FocusedRow();
// `state` and `mask` hold LVIS_ bits. The row -1 stands for all rows.
void FileList_SetRowState(int row, UINT state, UINT mask);
void FileList_EnsureVisible(int row);
void FileList_RedrawRow(int row);
void FileList_RedrawAll();

// Widths are lengths at 96 dpi, as the settings and presets hold them. 0 for a hidden column.
int FileList_ColumnWidth(int column);
void FileList_SetColumnWidth(int column, int width);
// All columns, from left to right.
std::vector<int> FileList_ColumnOrder();
void FileList_SetColumnOrder(const std::vector<int>& order);
// With the column's own title and alignment.
void FileList_InsertColumn(int column, int width);
void FileList_UpdateColumnTitle(int column);
// For `gSortColumn` and `gSortDescending`.
void FileList_ShowSortArrow();
