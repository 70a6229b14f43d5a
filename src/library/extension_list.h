// Looking an extension up in a table.
#pragma once

#include <span>
#include <string_view>

#include "foundation/ascii.h"

inline bool IsExtensionAmong(std::string_view extension, std::span<const std::string_view> list) {
  return IsAmongNoCase(extension, list);
}

// Track templates, effect chains and plug-in presets.
inline constexpr std::string_view kPresetExtensions[] = {".tvtracktemplate", ".tvfxchain", ".fxp",
                                                         ".fxb", ".vstpreset"};
