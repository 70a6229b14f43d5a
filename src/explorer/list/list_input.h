// What double clicks, typing and clicks on the header do in the file list.
#pragma once

#include <windows.h>

#include <commctrl.h>

class ExplorerView;

void FileList_OnDoubleClick(ExplorerView& view, int row, int column);
void FileList_OnHeaderClick(ExplorerView& view, int column);

// Answers LVN_ODFINDITEM, ANSI or wide: the next row whose file name begins as typed, or -1.
int FileList_FindTypedName(const ExplorerView& view, const NMLVFINDITEMA& request);
