#include "foundation/settings.h"

#include "foundation/profile_copy.h"
#include "foundation/utf8_profile.h"
#include "host_api/host_functions.h"

namespace {

// The open batch that writes.
SettingsBatch* gBatch = nullptr;

constexpr char kCopySuffix[] = ".tervox-settings";

bool WriteTo(const std::string& file, const SettingsBatch::Write& write) {
  using Kind = SettingsBatch::Write::Kind;
  const char* const section = write.section.c_str();
  const char* const key = write.key.c_str();
  switch (write.kind) {
    case Kind::Plain:
      return YVK_WritePrivateProfileStringUTF8(section, key, write.value.c_str(), file.c_str());
    case Kind::Escaped:
      return WritePrivateProfileStringEscaped(section, key, write.value.c_str(), file.c_str());
    case Kind::DeleteKey:
      return YVK_WritePrivateProfileStringUTF8(section, key, nullptr, file.c_str());
    case Kind::DeleteSection:
      return YVK_WritePrivateProfileStringUTF8(section, nullptr, nullptr, file.c_str());
  }
  return false;
}

std::string ConfigurationFile() {
  const char* const file = get_ini_file ? get_ini_file() : nullptr;
  return file ? file : "";
}

bool Write(std::string_view section, std::string_view key, std::string_view value,
           SettingsBatch::Write::Kind kind) {
  return SettingsBatch::Apply({std::string(section), std::string(key), std::string(value), kind});
}

}  // namespace

SettingsBatch::SettingsBatch() {
  const std::string file = ConfigurationFile();
  if (gBatch || file.empty()) return;
  copy_ = std::make_unique<ProfileCopy>(file, kCopySuffix);
  gBatch = this;
}

SettingsBatch::~SettingsBatch() {
  if (gBatch != this) return;
  gBatch = nullptr;
  if (writes_.empty()) return;
  // Ending where no caller can be told, it leaves its failures to show in the file alone.
  (void)copy_->Commit([this](const std::string& file) { return WriteAll(file); });
}

bool SettingsBatch::WriteAll(const std::string& file) const {
  bool written = true;
  for (const Write& write : writes_) written = WriteTo(file, write) && written;
  return written;
}

std::string SettingsBatch::TargetFile() {
  return gBatch ? gBatch->copy_->Path() : ConfigurationFile();
}

bool SettingsBatch::Apply(const Write& write) {
  if (!gBatch) {
    const std::string file = ConfigurationFile();
    return !file.empty() && WriteProfile(file, kCopySuffix, [&write](const std::string& copy) {
      return WriteTo(copy, write);
    });
  }
  if (!gBatch->copy_->IsWritable()) return false;
  gBatch->writes_.push_back(write);
  return WriteTo(gBatch->copy_->Path(), write);
}

int32_t Settings_ReadInt(std::string_view key, int32_t fallback, std::string_view section) {
  return static_cast<int32_t>(YVK_GetPrivateProfileIntUTF8(std::string(section).c_str(),
                                                           std::string(key).c_str(), fallback,
                                                           SettingsBatch::TargetFile().c_str()));
}

std::string Settings_ReadText(std::string_view key, std::string_view fallback, size_t maxBytes,
                              std::string_view section) {
  return ProfileText(std::string(section).c_str(), std::string(key).c_str(),
                     std::string(fallback).c_str(), SettingsBatch::TargetFile().c_str(),
                     static_cast<DWORD>(maxBytes));
}

bool Settings_WriteInt(std::string_view key, int32_t value, std::string_view section) {
  return Settings_WriteText(key, std::to_string(value), section);
}

bool Settings_WriteText(std::string_view key, std::string_view text, std::string_view section) {
  return Write(section, key, text, SettingsBatch::Write::Kind::Plain);
}

bool Settings_WriteEscapedText(std::string_view key, std::string_view text,
                               std::string_view section) {
  return Write(section, key, text, SettingsBatch::Write::Kind::Escaped);
}

bool Settings_Delete(std::string_view key, std::string_view section) {
  return Write(section, key, {}, SettingsBatch::Write::Kind::DeleteKey);
}

bool Settings_DeleteSection(std::string_view section) {
  return Write(section, {}, {}, SettingsBatch::Write::Kind::DeleteSection);
}
