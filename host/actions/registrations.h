// What the module has registered with the host, and the calls that go through it.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "host_api/plugin.h"

namespace host {

struct ScreensetClient {
  std::string identifier;
  ScreensetCallback* callback = nullptr;
  void* userData = nullptr;

  intptr_t Ask(ScreensetAction action, void* block = nullptr, int size = 0) const {
    return callback(action, identifier.c_str(), userData, block, size);
  }
};

struct Registrations {
  std::vector<GlobalActionRecord*> globalActions;
  std::vector<ActionSection*> sections;
  std::vector<KeyHookRecord*> keyHooks;
  std::vector<CommandHook*> commandHooks;
  std::vector<ToggleStateHook*> toggleHooks;
  std::vector<MenuHook*> menuHooks;
  std::vector<ToolbarIconHook*> iconHooks;
  std::vector<ScreensetClient> screensetClients;
  std::map<std::string, void*> api;  // By the name after "API_".
  HWND explorerWindow = nullptr;
};

inline Registrations gRegistered;

// The Register function of HostInfoRecord.
int32_t Register(const char* name, void* value);

// One of the functions that the module offers, or null.
template <typename Function>
Function* ModuleFunction(const std::string& name) {
  const auto found = gRegistered.api.find(name);
  return found != gRegistered.api.end() ? reinterpret_cast<Function*>(found->second) : nullptr;
}

// True when the module carried out this command of the main window.
bool OfferCommand(int command);
void RunMenuHooks(const char* menuName, HMENU menu, MenuHookPhase phase);
bool RunAction(const ActionSection& section, int command, HWND window);

// 1 for on, 0 for off, -1 when the action of this window is not a toggle.
int QueryToggleState(HWND window, int command);
const char* ToolbarIconName(const std::string& toolbar, int command, int state);

// Sends one of the messages of host_api/messages.h to the module's window, if there is one.
void TellExplorer(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace host
