#include "foundation/settings.h"

#include "foundation/utf8_profile.h"
#include "host_api/host_functions.h"

int32_t Settings_ReadInt(std::string_view key, int32_t fallback, std::string_view section) {
  return static_cast<int32_t>(YVK_GetPrivateProfileIntUTF8(
      std::string(section).c_str(), std::string(key).c_str(), fallback, get_ini_file()));
}

std::string Settings_ReadText(std::string_view key, std::string_view fallback, size_t maxBytes,
                              std::string_view section) {
  return ProfileText(std::string(section).c_str(), std::string(key).c_str(),
                     std::string(fallback).c_str(), get_ini_file(), static_cast<DWORD>(maxBytes));
}

bool Settings_WriteInt(std::string_view key, int32_t value, std::string_view section) {
  return Settings_WriteText(key, std::to_string(value), section);
}

bool Settings_WriteText(std::string_view key, std::string_view text, std::string_view section) {
  return YVK_WritePrivateProfileStringUTF8(std::string(section).c_str(), std::string(key).c_str(),
                                           std::string(text).c_str(), get_ini_file());
}

bool Settings_WriteEscapedText(std::string_view key, std::string_view text,
                               std::string_view section) {
  return WritePrivateProfileStringEscaped(std::string(section).c_str(), std::string(key).c_str(),
                                          std::string(text).c_str(), get_ini_file());
}

bool Settings_Delete(std::string_view key, std::string_view section) {
  return YVK_WritePrivateProfileStringUTF8(std::string(section).c_str(), std::string(key).c_str(),
                                           nullptr, get_ini_file());
}

bool Settings_DeleteSection(std::string_view section) {
  return YVK_WritePrivateProfileStringUTF8(std::string(section).c_str(), nullptr, nullptr,
                                           get_ini_file());
}
