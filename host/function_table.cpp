#include "host/function_table.h"

namespace host {

void* FunctionTable::Find(std::string_view wanted) const {
#define RETURN_IF_WANTED(need, result, name, parameters) \
  if (wanted == #name) return reinterpret_cast<void*>(name);
  HOST_FUNCTIONS(RETURN_IF_WANTED)
#undef RETURN_IF_WANTED
  return nullptr;
}

const FunctionTable& Functions() {
  static const FunctionTable table = [] {
    FunctionTable filled;
    for (const auto add :
         {AddActionFunctions, AddAudioFunctions, AddChannelMapperFunctions,
          AddConfigurationFunctions, AddDockerFunctions, AddDragFunctions, AddFileSystemFunctions,
          AddLanguageFunctions, AddMenuFunctions, AddProjectFunctions, AddPromptFunctions,
          AddRasterFunctions, AddThemeFunctions, AddToolbarFunctions, AddVolumeFunctions,
          AddWaveformFunctions, AddWindowFunctions}) {
      add(filled);
    }
    return filled;
  }();
  return table;
}

}  // namespace host
