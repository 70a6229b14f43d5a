// The host's line reader and writer. The two functions have the signatures of
// ProjectCreateFileRead and ProjectCreateFileWrite, so tests can assign them to those pointers.
#pragma once

#include "host_api/line_file.h"

namespace host {

// The caller owns the result, which is null when the file does not open.
LineReader* OpenLineReader(const char* path);
LineWriter* CreateLineWriter(const char* path);

}  // namespace host
