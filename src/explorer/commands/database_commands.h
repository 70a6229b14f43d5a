// The commands that create databases and bring them up to date.
#pragma once

#include <string_view>

#include "library/scan_mode.h"

inline constexpr ScanModes kScanForNew = ScanMode::CompleteNew;
inline constexpr ScanModes kRescan = ScanMode::RescanChanged;
inline constexpr ScanModes kRemoveMissing{ScanMode::RemoveMissing, ScanMode::CheckOnly};

// Asks for its name.
void Explorer_CreateEmptyDatabase();
// From the folder that the path box names.
void Explorer_CreateDatabaseFromLocation();
// Titled with the folder's name, and scanned at once.
void Explorer_CreateDatabaseFromFolder(std::string_view folder);

// Both replace a running job. The first does nothing unless the tree's selection is a database.
void Explorer_ScanSelectedDatabase(ScanModes mode);
void Explorer_ScanAllDatabases(ScanModes mode);
