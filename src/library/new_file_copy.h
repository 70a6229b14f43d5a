// Copying bytes into a file that must not exist yet.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/file_reader.h"

enum class NewFileCopy {
  Done,
  NameTaken,  // That file and the reader are untouched.
  Failed,     // Nothing is left at the destination.
};

NewFileCopy FileOps_CopyIntoNewFile(YVK_FileReader& reader, int64_t count,
                                    const std::string& destination);
