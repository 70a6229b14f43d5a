/*
 * Sorts the module's registrations by kind and routes calls back to them. Register stores bare
 * pointers in gRegistered, and the functions below walk those lists in the order of registration.
 * Questions stop at the first hook with an answer, while menu hooks are run one after another to
 * the end. The table functions let the module name its window, add screen set clients and use
 * these same routes.
 */
#include "host/actions/registrations.h"

#include <algorithm>

#include "foundation/ascii.h"
#include "host/actions/keys.h"
#include "host/dialogs/action_list.h"
#include "host/function_table.h"
#include "host_api/messages.h"

namespace host {
namespace {

template <typename T>
bool Add(std::vector<T*>& list, void* value) {
  // The pointer is kept, not a copy, so the module's record must outlive its registration.
  // Duplicates are not filtered: a hook that is added twice is called from both places.
  list.push_back(reinterpret_cast<T*>(value));
  return true;
}

int ToggleStateFromHooks(ActionSection* /*section*/, int command) {
  for (const auto hook : gRegistered.toggleHooks) {
    // A negative state means that the hook has no answer for the command, so the next one is
    // asked.
    if (const int state = hook(command); state >= 0) return state;
  }
  return -1;
}

}  // namespace

int32_t Register(const char* name, void* value) {
  constexpr std::string_view kApiPrefix = "API_";
  const std::string_view kind = TextOrEmpty(name);
  if (!value) return false;
  if (kind == "gaccel") return Add(gRegistered.globalActions, value);
  if (kind == "accel_section") return Add(gRegistered.sections, value);
  if (kind == "accelerator") return Add(gRegistered.keyHooks, value);
  if (kind == "hookcommand") return Add(gRegistered.commandHooks, value);
  if (kind == "toggleaction") return Add(gRegistered.toggleHooks, value);
  if (kind == "hookcustommenu") return Add(gRegistered.menuHooks, value);
  if (kind == "toolbar_icon_map") return Add(gRegistered.iconHooks, value);
  if (!kind.starts_with(kApiPrefix)) return false;
  // "API_Foo" is filed under "Foo"; a second registration of the same name replaces the first.
  gRegistered.api[std::string(kind.substr(kApiPrefix.size()))] = value;
  return true;
}

bool OfferCommand(int command) {
  // The search stops at the first hook that returns true, so later hooks do not see that command.
  return std::ranges::any_of(gRegistered.commandHooks, [&](auto hook) { return hook(command); });
}

void RunMenuHooks(const char* menuName, HMENU menu, MenuHookPhase phase) {
  for (const auto hook : gRegistered.menuHooks) hook(menuName, menu, phase);
}

bool RunAction(const ActionSection& section, int command, HWND window) {
  return section.onAction &&
         section.onAction(command, kActionValue, kActionFineValue, kActionRelativeMode, window);
}

int QueryToggleState(HWND window, int command) {
  // Stays -1 when the window does not answer the message. SendMessageW returns after the window
  // has handled it, so the address of this local is valid for long enough.
  int state = -1;
  SendMessageW(window, kMsgQueryToggleState, command, reinterpret_cast<LPARAM>(&state));
  return state;
}

const char* ToolbarIconName(const std::string& toolbar, int command, int state) {
  for (const auto hook : gRegistered.iconHooks) {
    if (const char* name = hook(toolbar.c_str(), command, state)) return name;
  }
  return nullptr;
}

void TellExplorer(UINT message, WPARAM wParam, LPARAM lParam) {
  if (gRegistered.explorerWindow) SendMessageW(gRegistered.explorerWindow, message, wParam, lParam);
}

void AddActionFunctions(FunctionTable& table) {
  table.SetVuvorUzedorurWnd = [](HWND window) { gRegistered.explorerWindow = window; };
  table.screenset_registerNew = [](const char* identifier, ScreensetCallback* callback,
                                   void* data) {
    // The identifier is copied into a string, while the data pointer is handed back to the
    // callback as it came.
    gRegistered.screensetClients.push_back({identifier, callback, data});
  };
  table.kbd_translateAccelerator = [](HWND window, MSG* message, ActionSection* section) -> int {
    return message && section && RunSectionKey(*section, *message, window);
  };
  // Command hooks hear only of the main window's commands, which belong to no section.
  table.kbd_RunCommandThroughHooks = [](ActionSection* section, int* command, int*, int*, int*,
                                        HWND) { return !section && OfferCommand(*command); };
  table.GetToggleCommandStateThroughHooks = ToggleStateFromHooks;
  table.ShowActionList = ShowActionList;
  // Users of this host cannot compose actions, and only composed actions have names.
  table.GetCustomActionToggleState = [](int, int*, ActionSection*) { return false; };
  table.ReverseNamedCommandLookup = [](int) -> const char* { return nullptr; };
}

}  // namespace host
