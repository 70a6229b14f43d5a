// The module's settings: the keys of section "tervox_explorer" in the host's configuration file,
// or of another section of the module's. Nothing is cached here. A write tells whether it reached
// the file; most callers need not know.
//
// The system rewrites the whole configuration file in place at every write, so a process killed
// amid one would leave it cut short, with the host's settings and every other. So writes go into a
// copy of the file, which then takes its place in one step: one write alone, or all the writes
// while a SettingsBatch lives (see profile_copy.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ProfileCopy;

inline constexpr char kSettingsSection[] = "tervox_explorer";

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

// The writes made while it lives reach the configuration file together when it ends, or, should
// the copy not take the file's place, one by one. Reads meanwhile see them. Batches may nest: the
// outermost one writes. What others write into the file meanwhile stays.
class SettingsBatch {
 public:
  SettingsBatch();
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch(SettingsBatch&&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;
  ~SettingsBatch();

  // Where reads and writes go while a batch is open; the configuration file otherwise.
  static std::string TargetFile();

  struct Write {
    std::string section;
    std::string key;
    std::string value;
    enum class Kind { Plain, Escaped, DeleteKey, DeleteSection } kind;
  };
  // Writes it into the batch's copy, or at once when no batch is open. False when it did not reach
  // the copy or the file, and always for a read-only file.
  static bool Apply(const Write& write);

 private:
  bool WriteAll(const std::string& file) const;

  std::unique_ptr<ProfileCopy> copy_;  // Only in the outermost batch.
  std::vector<Write> writes_;
};
