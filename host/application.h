// The host as a whole. There is one for each process, since neither its window classes nor the
// module's are ever withdrawn.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "host_api/plugin.h"

namespace host {

inline constexpr char kHostName[] = "Tervox Host";

class Application {
 public:
  // Makes the main window, still hidden. The home folder must have been set.
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  // What the module's entry receives. Tests put their own functions into a copy of it.
  HostInfoRecord InfoRecord() const;

  // Nothing on success, otherwise what to tell the user.
  std::optional<std::string> LoadModule(const std::string& path, const HostInfoRecord& record);
  // The module's code stays in memory, for its window classes still point into it. The answer is
  // the entry's, and 0 when no module was loaded.
  int UnloadModule();

  // Handles one message from the queue, offering keys to the module first.
  void Dispatch(MSG& message);
  // Until the user closes the main window.
  void Run();

 private:
  HINSTANCE module_ = nullptr;
  PluginEntryFunction* entry_ = nullptr;
};

// The module beside the running program.
std::string DefaultModulePath();

}  // namespace host
