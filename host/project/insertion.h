// Putting files into the current project, as the module's window would have them played.
#pragma once

#include <string>

#include "foundation/flags.h"
#include "host_api/insert_mode.h"

namespace host {

struct InsertRequest {
  std::string path;
  Flags<Insert> mode = {};
  double start = 0.0;  // Fractions of the file's length.
  double end = 1.0;
  double pitch = 0.0;
  // A drop has no mode of its own, and follows the tempo options that the module reports.
  bool isDrop = false;
  // The file was rendered for this drop, so the preview's rate is already in it.
  bool isRendered = false;
};

// Items go to the edit cursor. False when the file cannot be played or the mode has nothing to
// act on.
bool InsertMedia(const InsertRequest& request);
bool InsertAutomation(const std::string& path, Flags<Insert> mode);

}  // namespace host
