// The module's settings: the keys of section "tervox_explorer" in the host's configuration file,
// or of another section of the module's. Nothing is cached here: every read and write asks the
// host for the file and goes to it through the system's profile functions, in place, as the host's
// own settings do. A write is reported done only when the file gives back what it wrote; most
// callers need not know.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr char kSettingsSection[] = "tervox_explorer";

// The host's configuration file as the host names it now; empty when it names none.
std::string Settings_File();

// A missing key gives `fallback`; a value that is no number gives 0.
int32_t Settings_ReadInt(std::string_view key, int32_t fallback,
                         std::string_view section = kSettingsSection);

// A missing key gives `fallback`. At most `maxBytes` bytes are read.
std::string Settings_ReadText(std::string_view key, std::string_view fallback = {},
                              size_t maxBytes = 2047, std::string_view section = kSettingsSection);

bool Settings_WriteInt(std::string_view key, int32_t value,
                       std::string_view section = kSettingsSection);
bool Settings_WriteText(std::string_view key, std::string_view text,
                        std::string_view section = kSettingsSection);

// For the user's own texts and paths: blanks and quotes at either end read back unchanged.
bool Settings_WriteEscapedText(std::string_view key, std::string_view text,
                               std::string_view section = kSettingsSection);

bool Settings_Delete(std::string_view key, std::string_view section = kSettingsSection);
bool Settings_DeleteSection(std::string_view section);
