// The context menu of the file list's rows, which the peaks view shows for the previewed file too.
#pragma once

#include <windows.h>

#include <string_view>

#include "foundation/flags.h"
#include "library/file_kind.h"

enum class ItemMenu {
  Database = 0x1,
  LastSearch = 0x2,
  CanEditMetadata = 0x4,
  CanWriteMetadata = 0x8,
  PeaksView = 0x10,
  Favorite = 0x20,
  TempMark = 0x40,
  HasImage = 0x80,
  CanEditImage = 0x100,
};

// Fills an empty popup with the commands for entries of `kind`, of which `path` is the first.
void FileList_BuildContextMenu(HMENU menu, MediaFileKind kind, Flags<ItemMenu> flags,
                               std::string_view path);

// Shows the menu for the selection at the pointer and carries out the pick. False when nothing is
// selected.
bool FileList_ShowItemMenu();
