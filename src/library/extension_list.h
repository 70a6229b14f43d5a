// Looking an extension up in a table.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "foundation/ascii.h"

inline bool IsExtensionAmong(std::string_view extension, std::span<const std::string_view> list) {
  return std::ranges::any_of(list, [=](auto listed) { return EqualsNoCase(extension, listed); });
}

// Track templates, effect chains and plug-in presets.
inline constexpr std::string_view kPresetExtensions[] = {".tvtracktemplate", ".tvfxchain", ".fxp",
                                                         ".fxb", ".vstpreset"};
