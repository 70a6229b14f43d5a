// What a scan job does. A job with Subfolders or ReadMetadata is a search; any other fills a
// database.
#pragma once

#include "foundation/flags.h"

enum class ScanMode {
  Subfolders = 0x1,     // A search descends; a database job always does.
  AllKinds = 0x2,       // A search takes files of every kind.
  ReadMetadata = 0x10,  // A search opens the files that the caches do not know.
  RemoveMissing = 0x20,
  RescanChanged = 0x40,
  CompleteNew = 0x80,  // Looks up the entries that were added without being read.
  CheckOnly = 0x100,   // Walks no folders.
};

using ScanModes = Flags<ScanMode>;

inline bool IsSearchMode(ScanModes mode) {
  return mode.Has(ScanMode::Subfolders) || mode.Has(ScanMode::ReadMetadata);
}
