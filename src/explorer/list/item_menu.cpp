/*
 * Shows the context menu for the selected rows and runs the chosen command.
 * `FileList_ShowItemMenu` settles on one kind of entry, narrows the selection to it, and has the
 * conditions that shape the menu worked out from those entries. The pick goes to `CarryOut`, which
 * handles some commands itself and hands the rest to `Explorer_OnCommand`.
 */
#include "explorer/list/item_menu.h"

#include <algorithm>
#include <optional>
#include <string>

#include "explorer/commands/database_commands.h"
#include "explorer/commands/dispatch.h"
#include "explorer/commands/file_commands.h"
#include "explorer/commands/insert_commands.h"
#include "explorer/commands/open_entry.h"
#include "explorer/commands/write_metadata.h"
#include "explorer/tree/shortcuts.h"
#include "explorer/view/explorer_view.h"
#include "explorer/view/navigation.h"
#include "foundation/module_window.h"
#include "foundation/path.h"
#include "foundation/windows_handle.h"
#include "library/current_search.h"
#include "library/database.h"
#include "library/list_path.h"
#include "library/media_source.h"
#include "library/metadata_write.h"
#include "preview/engine/preview_start.h"
#include "preview/insert/insert_media.h"
#include "preview/insert/insert_mode.h"

namespace {

// Of a mixed selection, the menu is for the entries of the lowest kind.
std::optional<MediaFileKind> LowestSelectedKind() {
  const EntryList entries = gExplorerView.GetSelectedEntries();
  // `std::ranges::min` needs at least one element, so an empty selection must leave first.
  if (entries.empty()) return std::nullopt;
  const MediaFileKind lowest = std::ranges::min(entries, {}, &MediaListEntry::kind)->kind;
  // Folds the drive kinds into one, so that `Drive` stands for them in the filter and the menu.
  return IsDrive(lowest) ? MediaFileKind::Drive : lowest;
}

Flags<ItemMenu> Conditions(MediaFileKind kind, const EntryList& entries) {
  const bool database = gExplorerView.IsDatabase();
  const auto any = [&](auto test) {
    // One matching entry is enough: a single favorite among ten sets the condition for the whole
    // menu.
    return std::ranges::any_of(entries, [&](const auto& entry) { return test(*entry); });
  };
  const auto canWrite = [&](const MediaListEntry& entry) {
    // `info` can be null, so it is tested first. In a database the file type doesn't matter;
    // elsewhere it must be one that can be written.
    return entry.info && entry.info->HasEdits() &&
           (database || MetaWrite_IsWritableType(FileExtension(entry.path)));
  };

  Flags<ItemMenu> flags;
  if (database) {
    // Outside a database view neither flag is set; inside one, exactly one of them is.
    flags.Set(MediaDB_IsLastSearchPath(gExplorerView.path) ? ItemMenu::LastSearch
                                                           : ItemMenu::Database);
  }
  flags.Set(ItemMenu::CanEditMetadata, database || IsLibraryKind(kind));
  flags.Set(ItemMenu::CanWriteMetadata, any(canWrite));
  flags.Set(ItemMenu::Favorite, any([](const auto& entry) { return entry.IsFavorite(); }));
  flags.Set(ItemMenu::TempMark, any([](const auto& entry) { return entry.tempMark; }));
  // The image conditions describe one file, so with two or more selected they are not set.
  if (kind == MediaFileKind::Media && entries.size() == 1) {
    flags.Set(ItemMenu::HasImage, entries.front()->HasImage());
    flags.Set(ItemMenu::CanEditImage, MetaWrite_IsMp3File(FileExtension(entries.front()->path)));
  }
  return flags;
}

std::optional<Command> AskForCommand(MediaFileKind kind, const Selection& chosen) {
  const UniqueMenu menu(CreatePopupMenu());
  // `paths` must not be empty here, which `FileList_ShowItemMenu` checks.
  FileList_BuildContextMenu(menu.get(), kind, Conditions(kind, chosen.entries),
                            chosen.paths.front());
  // The menu opens at the mouse pointer, even when it was asked for by keyboard.
  POINT pointer = {};
  GetCursorPos(&pointer);
  const int picked = TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, pointer.x,
                                    pointer.y, 0, gMainWindow, nullptr);
  return picked != 0 ? std::optional(static_cast<Command>(picked)) : std::nullopt;
}

void ShowProperties(const std::string& path) {
  if (const SourcePtr source = MediaInfo_CreateFileSource(path.c_str())) {
    source->ShowSourceProperties(gMainWindow);
  }
}

void BrowseToFolder(const std::string& path) {
  Search_ClearFilter();
  Explorer_GoToPath(FolderPart(path), FilePart(path), true);
}

void CarryOut(Command command, MediaFileKind kind, const std::vector<std::string>& paths) {
  // Insert commands are recognised by having an insert mode and are given all the paths; of the
  // commands below, several use only the first.
  if (Insert_ModeForCommand(command)) return Explorer_InsertFiles(command, paths, kind);

  const std::string& first = paths.front();
  switch (command) {
    case Command::ShowProperties:
      return ShowProperties(first);
    case Command::ItemSelect:
      return Explorer_OpenSelectedEntries();
    case Command::ShowInFileBrowser:
      return Explorer_ShowInFileBrowser(first);
    case Command::ItemAddShortcut:
      return Shortcuts_AddAll(paths);
    case Command::ItemMakeDatabase:
      return Explorer_CreateDatabaseFromFolder(first);
    case Command::ItemOpenProjectInNewTab:
      for (const std::string& path : paths) Insert_OpenProject(path.c_str(), true);
      return;
    case Command::ItemOpenProject:
      return Insert_OpenProject(first.c_str(), false);
    case Command::ItemPreview:
      return Preview_Start(gMainWindow, 0.0, true, StartMode::Fresh, first.c_str());
    case Command::ItemRemoveFromDatabase:
      if (!gExplorerView.IsDatabase()) return Explorer_OnCommand(command);
      // Fetches the whole selection anew, so entries of other kinds than `kind` are included.
      return gExplorerView.RemoveEntriesFromDatabase(gExplorerView.GetSelectedEntries());
    case Command::ItemBrowseToFolder:
      return BrowseToFolder(first);
    case Command::WriteMetadata:
      return Explorer_WriteSelectedMetadata();
    default:
      return Explorer_OnCommand(command);
  }
}

}  // namespace

bool FileList_ShowItemMenu() {
  const auto kind = LowestSelectedKind();
  // False lets the caller pass the message on; once a menu has been shown the result is true, even
  // if nothing was picked.
  if (!kind) return false;
  const Selection chosen = gExplorerView.GetSelection(KindFilter::Only(*kind));
  if (chosen.paths.empty()) return false;

  if (const auto command = AskForCommand(*kind, chosen)) CarryOut(*command, *kind, chosen.paths);
  return true;
}
