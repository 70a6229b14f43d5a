// What the list control asks for while it paints: the texts, icons and colours of the rows in
// sight.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>

class ExplorerView;

// Answers LVN_GETDISPINFO, ANSI or wide.
void FileList_SupplyCell(const ExplorerView& view, NMLVDISPINFOA& request);

// Colours edited cells. Gives the answer to NM_CUSTOMDRAW, or none to leave it to the host's theme.
std::optional<LRESULT> FileList_CustomDraw(const ExplorerView& view, NMLVCUSTOMDRAW& draw);
