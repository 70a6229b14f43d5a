// How locations relate to each other by their texts alone.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// What follows `root` and a separator in `path`, ignoring case; none when the path lies elsewhere.
// The root may itself end in a separator.
std::optional<std::string_view> Explorer_PathBelowRoot(std::string_view root,
                                                       std::string_view path);
// The path below the first root that holds it, or else its file name.
std::string_view Explorer_StripRootPrefix(std::span<const std::string> roots,
                                          std::string_view path);

// None when the text has no folder part. A share's root and a relative path are their own parent.
std::optional<std::string> Explorer_GetParentPath(std::string_view path);
// "C:\" or "C:".
bool Explorer_IsDriveRoot(std::string_view path);
// Begins with a drive, a server or "http://".
bool Explorer_IsAbsolutePath(std::string_view path);

// The file part, or the whole path when it has none, as a drive's root does.
std::string_view Explorer_PathDisplayName(std::string_view path);
