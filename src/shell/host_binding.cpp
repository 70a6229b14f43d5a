/*
 * Looks up the host's functions by name and stores each address in the global pointer of the same
 * name. The need given in the table decides whether a missing function makes the binding fail.
 * Configuration variables are fetched through `get_config_var`, itself one of those pointers, so
 * the functions must be bound first.
 */
#include "shell/host_binding.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "explorer/window/window_state.h"
#include "host_api/host_functions.h"
#include "preview/host_config.h"

namespace {

struct HostFunction {
  const char* name;
  HostFunctionNeed need;
  void (*store)(void* address);
};

// One instance per pointer hides that pointer's type behind a common signature, so that a single
// table can serve functions of different types.
template <auto& kPointer>
void StoreIn(void* address) {
  kPointer = reinterpret_cast<std::remove_reference_t<decltype(kPointer)>>(address);
}

// `name` is used twice: as the text to look up and as the global pointer to fill. The two
// therefore cannot drift apart.
#define HOST_FUNCTION_ROW(need, result, name, parameters) \
  {#name, HostFunctionNeed::need, StoreIn<name>},
constexpr HostFunction kHostFunctions[] = {HOST_FUNCTIONS(HOST_FUNCTION_ROW)};
#undef HOST_FUNCTION_ROW

struct ConfigVariable {
  const char* name;
  const int32_t*& pointer;
};

constexpr ConfigVariable kConfigVariables[] = {
    {"allstereopairs", gCfgAllStereoPairs}, {"offlineinact", gCfgOfflineInact},
    {"timeseledge", gCfgTimeSelEdge},       {"multitouch", gCfgMultiTouch},
    {"showpeaks", gCfgShowPeaks},           {"midioctoffs", gCfgMidiOctOffs},
};

// False when the function is missing and not optional.
bool Bind(const HostInfoRecord& host, const HostFunction& function) {
  void* address = host.GetFunc(function.name);
  function.store(address);
  return address || function.need == HostFunctionNeed::Optional;
}

// Fetched with the others, but tested only after the drawing functions have all been fetched.
bool IsTestedLast(const HostFunction& function) {
  return std::string_view(function.name) == "file_exists";
}

}  // namespace

bool Mex_BindHostFunctions(const HostInfoRecord& host) {
  bool complete = true;
  for (const HostFunction& function : kHostFunctions) {
    if (function.need == HostFunctionNeed::Raster) continue;
    const bool bound = Bind(host, function);
    // The result is gathered rather than returned at once, so a missing function does not keep the
    // later ones from being fetched.
    complete &= bound || IsTestedLast(function);
  }
  // The drawing functions come next, and only as far as the first that is missing.
  return complete &&
         std::ranges::all_of(kHostFunctions,
                             [&](const HostFunction& function) {
                               // Other rows pass without a call, as they were bound above.
                               // `all_of` stops at the first false, so the pointers after a
                               // missing drawing function are not written.
                               return function.need != HostFunctionNeed::Raster ||
                                      Bind(host, function);
                             }) &&
         file_exists;
}

void Mex_BindConfigVariables() {
  for (const ConfigVariable& variable : kConfigVariables) {
    int size = 0;
    const void* address = get_config_var(variable.name, &size);
    // A variable of another size would be misread through this pointer, so it is left null. Code
    // that reads these variables must allow for null.
    variable.pointer = size == sizeof(int32_t) ? static_cast<const int32_t*>(address) : nullptr;
  }
}
