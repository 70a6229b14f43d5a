// Creating databases, adding to them and finding them by their title.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>
#include <string_view>

// Every title that the module gives a database begins with this.
inline constexpr char kDatabaseTitlePrefix[] = "DB: ";

// The title of a database made from `folder`: the prefix and the folder's name, or its whole path
// when it has no name (a drive root).
std::string MediaDB_TitleFor(std::string_view folder);

// Scans `folder` into the new database unless it is empty. A failure is shown to the user.
void MediaDB_CreateDatabase(std::string_view title, std::string_view folder = {});
// Creates the list file and its shortcut; false when the file cannot be created.
bool MediaDB_InitNewListFile(const std::string& listPath, std::string_view title,
                             std::string_view folder);

// Adds the dropped files and folders that the database does not hold yet.
void MediaDB_AddDroppedFiles(std::string_view listPath, HDROP drop);

// The location that the path box stands for: a database's title becomes its shortcut's target.
std::string MediaDB_PathComboToListFile();
std::optional<std::string> MediaDB_FindShortcutListFile(std::string_view title);
