// The module's settings: the keys of section "tervox_explorer" in the host's configuration file.
// Nothing is cached here, and a failed write is not reported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A missing key gives `fallback`; a value that is no number gives 0.
int32_t Settings_ReadInt(std::string_view key, int32_t fallback);

// A missing key gives `fallback`. At most `maxBytes` bytes are read.
std::string Settings_ReadText(std::string_view key, std::string_view fallback = {},
                              size_t maxBytes = 2047);

void Settings_WriteInt(std::string_view key, int32_t value);
void Settings_WriteText(std::string_view key, std::string_view text);

// For the user's own texts and paths: blanks and quotes at either end read back unchanged.
void Settings_WriteEscapedText(std::string_view key, std::string_view text);

void Settings_Delete(std::string_view key);
