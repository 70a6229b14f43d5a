// Following the shell's shortcut files. COM must be initialised.
#pragma once

#include <optional>
#include <string>

struct ShellLinkTarget {
  std::string path;
  bool isFolder = false;
};

// None when the file cannot be loaded or points at no path.
std::optional<ShellLinkTarget> Explorer_ResolveShellLink(const std::string& linkPath);
