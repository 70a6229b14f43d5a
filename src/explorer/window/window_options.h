// The persisted options that only the window reads; the text beside each is its key in the
// settings.
#pragma once

#include <cstdint>

// 1 hands files that are not media to the shell when they are opened.
inline constinit int32_t gNonMediaMode = 0;  // "nonmediamode"

// Not 0 goes on to the next file when a preview ends.
inline constinit int32_t gAutoAdvance = 0;  // "autoadvance"
