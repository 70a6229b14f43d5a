#include "foundation/settings.h"

#include "foundation/utf8_profile.h"
#include "host_api/host_functions.h"

namespace {

constexpr char kSection[] = "tervox_explorer";

}  // namespace

int32_t Settings_ReadInt(std::string_view key, int32_t fallback) {
  return static_cast<int32_t>(
      YVK_GetPrivateProfileIntUTF8(kSection, std::string(key).c_str(), fallback, get_ini_file()));
}

std::string Settings_ReadText(std::string_view key, std::string_view fallback, size_t maxBytes) {
  return ProfileText(kSection, std::string(key).c_str(), std::string(fallback).c_str(),
                     get_ini_file(), static_cast<DWORD>(maxBytes));
}

void Settings_WriteInt(std::string_view key, int32_t value) {
  Settings_WriteText(key, std::to_string(value));
}

void Settings_WriteText(std::string_view key, std::string_view text) {
  YVK_WritePrivateProfileStringUTF8(kSection, std::string(key).c_str(), std::string(text).c_str(),
                                    get_ini_file());
}

void Settings_WriteEscapedText(std::string_view key, std::string_view text) {
  WritePrivateProfileStringEscaped(kSection, std::string(key).c_str(), std::string(text).c_str(),
                                   get_ini_file());
}

void Settings_Delete(std::string_view key) {
  YVK_WritePrivateProfileStringUTF8(kSection, std::string(key).c_str(), nullptr, get_ini_file());
}
