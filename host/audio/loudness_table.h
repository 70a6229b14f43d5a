// The host's loudness statistics: a window with one row for each source measured.
#pragma once

#include <span>

#include "host_api/pcm_source.h"

namespace host {

inline constexpr wchar_t kLoudnessTableTitle[] = L"Loudness Statistics";

// Adds to the table while it is open, and opens a new one otherwise. False when that fails.
bool ShowLoudnessOf(std::span<PCM_source* const> sources);

}  // namespace host
