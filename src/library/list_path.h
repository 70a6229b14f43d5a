// How databases are named: by the full path of their list file, or by its bare name when it lies
// in the database folder under the host's resource folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr char kListFileExtension[] = ".TervoxFileList";
// The result of the last folder search: a database that lives in memory only.
inline constexpr char kLastSearchName[] = "||LastSearch||.TervoxFileList";

bool MediaDB_IsListPath(std::string_view location);
bool MediaDB_IsLastSearchPath(std::string_view location);
// The list file's full path; none when the location is no database.
std::optional<std::string> MediaDB_ResolveListPath(std::string_view location);
// Whether both name one database, by bare name or by full path.
bool MediaDB_IsSameList(std::string_view a, std::string_view b);

// None when the host has no resource folder.
std::optional<std::string> MediaDB_Folder();
// The tail of `path` below the database folder, or all of it when it lies elsewhere.
std::string_view MediaDB_StripFolderPrefix(std::string_view path);
