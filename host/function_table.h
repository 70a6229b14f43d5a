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

  // Null for an unknown name or an empty entry.
  void* Find(std::string_view name) const;
};

// The table with every entry filled.
const FunctionTable& Functions();

void AddActionFunctions(FunctionTable& table);
void AddAudioFunctions(FunctionTable& table);
void AddChannelMapperFunctions(FunctionTable& table);
void AddConfigurationFunctions(FunctionTable& table);
void AddDockerFunctions(FunctionTable& table);
void AddDragFunctions(FunctionTable& table);
void AddFileSystemFunctions(FunctionTable& table);
void AddLanguageFunctions(FunctionTable& table);
void AddMenuFunctions(FunctionTable& table);
void AddProjectFunctions(FunctionTable& table);
void AddPromptFunctions(FunctionTable& table);
void AddRasterFunctions(FunctionTable& table);
void AddThemeFunctions(FunctionTable& table);
void AddToolbarFunctions(FunctionTable& table);
void AddVolumeFunctions(FunctionTable& table);
void AddWaveformFunctions(FunctionTable& table);
void AddWindowFunctions(FunctionTable& table);

}  // namespace host
