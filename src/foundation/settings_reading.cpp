#include "foundation/settings_reading.h"

#include <string>

#include "foundation/settings.h"
#include "foundation/utf8_files.h"

namespace {

// As the system's profile functions open the file: others may go on reading and writing it.
constexpr DWORD kProfileSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

}  // namespace

SettingsReading::SettingsReading() {
  const std::string file = Settings_File();
  if (file.empty()) return;
  const HANDLE opened =
      YVK_CreateFileUTF8(file.c_str(), GENERIC_READ, kProfileSharing, nullptr, OPEN_EXISTING, 0);
  const DWORD error = GetLastError();
  file_.reset(NullIfInvalid(opened));
  // A file that is not there holds no settings: its fallbacks are what it gives.
  readable_ = file_ || IsNotThereError(error);
}
