// The persisted options that only the window reads, each with the key under which it is
// kept in the settings.
#pragma once

#include <cstdint>

// 1 hands files that are not media to the shell when they are opened.
inline constinit int32_t gNonMediaMode = 0;
inline constexpr char kNonMediaModeKey[] = "nonmediamode";

// Not 0 goes on to the next file when a preview ends.
inline constinit int32_t gAutoAdvance = 0;
inline constexpr char kAutoAdvanceKey[] = "autoadvance";
