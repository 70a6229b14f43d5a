/*
 * Brings the two ways of naming a database to one resolved path, by which two names are compared
 * regardless of case.
 */
#include "library/list_path.h"

#include "foundation/ascii.h"
#include "foundation/path.h"
#include "host_api/host_functions.h"

bool MediaDB_IsListPath(std::string_view location) {
  return EqualsNoCase(FileExtension(location), kListFileExtension);
}

bool MediaDB_IsLastSearchPath(std::string_view location) {
  // Found anywhere in the location, so that a full path matches as well as the bare name.
  return location.find(WithoutExtension(kLastSearchName)) != std::string_view::npos;
}

std::optional<std::string> MediaDB_ResolveListPath(std::string_view location) {
  if (!MediaDB_IsListPath(location)) return std::nullopt;
  // The file part of a bare name is as long as the name itself.
  const bool isBareName = FilePart(location).size() == location.size();
  return JoinPath(isBareName ? MediaDB_Folder().value_or("") : "", location);
}

bool MediaDB_IsSameList(std::string_view a, std::string_view b) {
  const std::optional<std::string> first = MediaDB_ResolveListPath(a);
  const std::optional<std::string> second = MediaDB_ResolveListPath(b);
  return first && second && EqualsNoCase(*first, *second);
}

std::optional<std::string> MediaDB_Folder() {
  if (!GetResourcePath) return std::nullopt;
  return std::string(TextOrEmpty(GetResourcePath())) + "\\MediaDB";
}

std::string_view MediaDB_StripFolderPrefix(std::string_view path) {
  // The closing backslash keeps a sibling folder such as MediaDB2 from passing for the database
  // folder.
  const std::string prefix = MediaDB_Folder().value_or("\\MediaDB") + '\\';
  return StartsWithNoCase(path, prefix) ? path.substr(prefix.size()) : path;
}
