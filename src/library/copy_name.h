// Names for copies: "kick copy.wav", then "kick copy 2.wav" and so on.
#pragma once

#include <optional>
#include <string>

// The path itself when no file has it, else the first free copy name in the same folder. None when
// a million names were tried in vain.
std::optional<std::string> FileOps_MakeFreeCopyName(const std::string& path);
