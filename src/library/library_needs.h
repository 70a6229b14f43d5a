// Everything that the library needs from the window and the preview. The explorer defines these.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ListedLocation;

// The window's one view. It outlives the window.
ListedLocation& Explorer_ListedLocation();
// What changed since the view read the location that it holds. From it the view alone decides
// whether to read the location again or to filter the entries that it holds. A location that the
// view does not hold yet is always read.
enum class LocationRead {
  // Files may have changed, on disk or in a database.
  Always,
  // Only the filter changed. Read unless nothing can have changed unseen: the entries came from a
  // database whose list file is as it was then, or they are the last search's result as it stands
  // now. A folder or the drives can always have changed.
  WhenChanged,
  // Only the filter, the sort or the columns changed, and the location was read since anything
  // else did.
  NotAgain,
};
// Refills the list, keeping selection and scroll position. Does nothing without a window.
void Explorer_RefreshView(LocationRead read);
// Reads the location again and selects the entries with these file names.
void Explorer_ReloadAndSelect(std::span<const std::string> names);
// Navigates there, selecting no file and leaving the folder tree alone.
void Explorer_ShowLocation(std::string_view location, LocationRead read);
// Makes the last search's result the location where the view stands, without going there: the
// history, the path box and the rows stay as they are until the next refill.
void Explorer_ShowLastSearch(LocationRead read);

std::string Explorer_PathBoxText();
std::string Explorer_SearchBoxText();

struct ShortcutInfo {
  std::string title;
  std::string target;
};
std::vector<ShortcutInfo> Explorer_ListShortcuts();
// Adds, saves and selects the shortcut of a new database.
void Explorer_AddDatabaseShortcut(std::string_view target, std::string_view title);

// The folder or database of the tree item under the mouse cursor.
std::optional<std::string> Explorer_TreePathUnderCursor();
// While above zero, the window ignores changes of the tree's selection.
extern int gTreeSelectGuard;

// Stops all previews fully when the current one holds this file (compared ignoring case).
void Explorer_StopPreviewOf(std::string_view path);
// Of the previewed file, in beats per minute; 0 when unknown.
double Explorer_PreviewTempo();
