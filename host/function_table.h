// The host's side of host_api/host_functions.h: one typed entry for each function. Every area of
// the host fills in its own entries.
#pragma once

#include <string_view>

#include "host_api/host_functions.h"

namespace host {

struct FunctionTable {
#define DECLARE_ENTRY(need, result, name, parameters) \
  std::add_pointer_t<result parameters> name = nullptr;
  HOST_FUNCTIONS(DECLARE_ENTRY)
#undef DECLARE_ENTRY

  /// Null for an unknown name or an empty entry.
  void* Find(std::string_view name) const;
};

/// The table with every entry filled.
FunctionTable MakeFunctionTable();

/// Defined in host/audio/: plugin_getapi, the pitch shifter, playing, stopping and fading previews,
/// the track lock, Audio_NoTouch, GetChannelName, the source factories, IsMediaExtension, loudness,
/// tempo guesses, SetMediaInstancesOnOffline, GetPeakFileNameEx and RenderFileSection.
void AddAudioFunctions(FunctionTable& table);

}  // namespace host
