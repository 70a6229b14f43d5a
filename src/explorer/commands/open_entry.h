// The default action: what a double click or Enter does with the entries of the list.
#pragma once

#include <string>

#include "library/file_kind.h"

enum class AfterOpen {
  Stop,  // The window went elsewhere, or a preview started.
  GoOn,
};

// Insertions join one batch, which the caller ends with Insert_EndBatch.
AfterOpen Explorer_OpenEntry(const std::string& path, MediaFileKind kind);

// Opens the selected entries in list order, until one says stop.
void Explorer_OpenSelectedEntries();
