// A reading of the module's settings that knows whether it found the host's configuration file.
// Another program may hold the file whole for a while, as a backup or a virus scanner does; the
// system's profile functions then give every key its fallback, as for a file that holds none.
// While a reading lives, the file is kept open as those functions open it: a hold that began
// before shows, and none can begin until the reading ends.
#pragma once

#include "foundation/windows_handle.h"

class SettingsReading {
 public:
  SettingsReading();

  // False when the file is there but cannot be opened: every read gives its fallback.
  bool Readable() const { return readable_; }

 private:
  UniqueHandle file_;
  bool readable_ = true;
};
