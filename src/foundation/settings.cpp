#include "foundation/settings.h"

#include "foundation/utf8_profile.h"
#include "host_api/host_functions.h"

namespace {

std::string ConfigurationFile() {
  const char* const file = get_ini_file ? get_ini_file() : nullptr;
  return file ? file : "";
}

using ProfileWriter = bool (*)(const char* section, const char* key, const char* value,
                               const char* file);

// A null key deletes the section, a null value the key. Without a file nothing is written: the
// system would take the path for its own file.
bool WriteInPlace(ProfileWriter writer, std::string_view section, const char* key,
                  const char* value) {
  const std::string file = ConfigurationFile();
  return writer && !file.empty() && writer(std::string(section).c_str(), key, value, file.c_str());
}

bool WritePlain(std::string_view section, const char* key, const char* value) {
  return WriteInPlace(YVK_WritePrivateProfileStringUTF8, section, key, value);
}

}  // namespace

int32_t Settings_ReadInt(std::string_view key, int32_t fallback, std::string_view section) {
  return static_cast<int32_t>(YVK_GetPrivateProfileIntUTF8(std::string(section).c_str(),
                                                           std::string(key).c_str(), fallback,
                                                           ConfigurationFile().c_str()));
}

std::string Settings_ReadText(std::string_view key, std::string_view fallback, size_t maxBytes,
                              std::string_view section) {
  return ProfileText(std::string(section).c_str(), std::string(key).c_str(),
                     std::string(fallback).c_str(), ConfigurationFile().c_str(),
                     static_cast<DWORD>(maxBytes));
}

bool Settings_WriteInt(std::string_view key, int32_t value, std::string_view section) {
  return Settings_WriteText(key, std::to_string(value), section);
}

bool Settings_WriteText(std::string_view key, std::string_view text, std::string_view section) {
  return WritePlain(section, std::string(key).c_str(), std::string(text).c_str());
}

bool Settings_WriteEscapedText(std::string_view key, std::string_view text,
                               std::string_view section) {
  return WriteInPlace(WritePrivateProfileStringEscaped, section, std::string(key).c_str(),
                      std::string(text).c_str());
}

bool Settings_Delete(std::string_view key, std::string_view section) {
  return WritePlain(section, std::string(key).c_str(), nullptr);
}

bool Settings_DeleteSection(std::string_view section) {
  return WritePlain(section, nullptr, nullptr);
}
