#include "foundation/settings.h"

#include <algorithm>

#include "foundation/ascii.h"
#include "foundation/profile_turn.h"
#include "foundation/utf8_profile.h"
#include "host_api/host_functions.h"

namespace {

using ProfileWriter = bool (*)(const char* section, const char* key, const char* value,
                               const char* file);

// No value in the file can hold a line break, so a read that gives this found no key.
constexpr char kNoKey[] = "\n";
// Enough for a few of a section's key names. The wide profile calls give an empty list where the
// names do not fit, so a longer list reads as a section that is gone.
constexpr size_t kNamesRoom = 1024;

// What the profile reader gives back for a value that the plain writer stored: it drops the white
// space at both ends, then one pair of like quotes.
std::string AsReadBack(std::string_view value) {
  std::string_view text = TrimSpace(value);
  const bool quoted = text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
                      text.back() == text.front();
  if (quoted) text = text.substr(1, text.size() - 2);
  return std::string(text);
}

// The system rewrites the whole file at each write, and reports the write done also when the disk
// took only part of it. So a write counts only once the file gives back what was written: the
// file may still have lost what came after the cut, which only a copy beside it could keep.
class CheckedWrite {
 public:
  explicit CheckedWrite(std::string_view section) : section_(section) {}

  // A null key deletes the section, a null value the key. Without a file nothing is written: the
  // system would take the path for its own file.
  bool Write(ProfileWriter writer, const char* key, const char* value) const {
    return writer && !file_.empty() && writer(section_.c_str(), key, value, file_.c_str());
  }
  bool ReadsBack(const char* key, std::string_view expected) const {
    const size_t room = std::max(expected.size(), sizeof kNoKey) + 1;
    return ProfileText(section_.c_str(), key, kNoKey, file_.c_str(), static_cast<DWORD>(room)) ==
           expected;
  }
  bool ListsNoKey() const {
    return ProfileText(section_.c_str(), nullptr, "", file_.c_str(), kNamesRoom).empty();
  }

 private:
  // Until the write is read back, no other host's write of the module's comes between.
  const ProfileTurn turn_;
  const std::string section_;
  const std::string file_ = Settings_File();
};

}  // namespace

std::string Settings_File() {
  const char* const file = get_ini_file ? get_ini_file() : nullptr;
  return file ? file : "";
}

int32_t Settings_ReadInt(std::string_view key, int32_t fallback, std::string_view section) {
  return static_cast<int32_t>(YVK_GetPrivateProfileIntUTF8(
      std::string(section).c_str(), std::string(key).c_str(), fallback, Settings_File().c_str()));
}

std::string Settings_ReadText(std::string_view key, std::string_view fallback, size_t maxBytes,
                              std::string_view section) {
  return ProfileText(std::string(section).c_str(), std::string(key).c_str(),
                     std::string(fallback).c_str(), Settings_File().c_str(),
                     static_cast<DWORD>(maxBytes));
}

bool Settings_WriteInt(std::string_view key, int32_t value, std::string_view section) {
  return Settings_WriteText(key, std::to_string(value), section);
}

bool Settings_WriteText(std::string_view key, std::string_view text, std::string_view section) {
  const CheckedWrite write(section);
  const std::string name(key);
  return write.Write(YVK_WritePrivateProfileStringUTF8, name.c_str(), std::string(text).c_str()) &&
         write.ReadsBack(name.c_str(), AsReadBack(text));
}

bool Settings_WriteEscapedText(std::string_view key, std::string_view text,
                               std::string_view section) {
  const CheckedWrite write(section);
  const std::string name(key);
  return write.Write(WritePrivateProfileStringEscaped, name.c_str(), std::string(text).c_str()) &&
         write.ReadsBack(name.c_str(), text);
}

bool Settings_Delete(std::string_view key, std::string_view section) {
  const CheckedWrite write(section);
  const std::string name(key);
  return write.Write(YVK_WritePrivateProfileStringUTF8, name.c_str(), nullptr) &&
         write.ReadsBack(name.c_str(), kNoKey);
}

bool Settings_DeleteSection(std::string_view section) {
  const CheckedWrite write(section);
  return write.Write(YVK_WritePrivateProfileStringUTF8, nullptr, nullptr) && write.ListsNoKey();
}
