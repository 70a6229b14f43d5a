#include "explorer/commands/dispatch.h"

#include "explorer/commands/command_table.h"
#include "explorer/explorer_needs.h"
#include "explorer/window/toolbar.h"
#include "foundation/module_window.h"
#include "host_api/host_functions.h"
#include "library/current_search.h"

namespace {

// Only the window's own controls may put a notification code beside their id. From anywhere else
// the value stays whole, so that it passes for no command.
int DecodeId(HWND window, uint32_t value, LPARAM lParam) {
  const bool fromControl =
      lParam != 0 && reinterpret_cast<LPARAM>(GetDlgItem(window, LOWORD(value))) == lParam;
  return static_cast<int>(fromControl ? LOWORD(value) : value);
}

// A hook that lets the command pass may change `id`.
bool TakenByHostHook(HWND window, int& id) {
  int value = kActionValue;
  int fineValue = kActionFineValue;
  int relativeMode = kActionRelativeMode;
  return kbd_RunCommandThroughHooks &&
         kbd_RunCommandThroughHooks(Mex_ActionSection(), &id, &value, &fineValue, &relativeMode,
                                    window);
}

Command CommandOf(int id) {
  const auto lowWord = static_cast<Command>(LOWORD(id));
  return Explorer_IsNumberedCommand(lowWord) ? lowWord : static_cast<Command>(id);
}

struct HandlerCaller {
  void operator()(void (*handler)()) const { handler(); }
  void operator()(void (*handler)(Command)) const { handler(call.command); }
  void operator()(void (*handler)(const CommandCall&)) const { handler(call); }

  CommandCall call;
};

}  // namespace

void Explorer_OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  const auto value = static_cast<uint32_t>(wParam);
  int id = DecodeId(window, value, lParam);
  if (TakenByHostHook(window, id)) return;
  if (id == Id(Control::SearchBox) && gSearchComboGuard > 0) return;

  const CommandCall call{CommandOf(id), HIWORD(value), lParam};
  if (const auto handler = Explorer_FindHandler(call.command)) {
    std::visit(HandlerCaller{call}, *handler);
  }
  Explorer_RefreshToolbars();
}

void Explorer_OnCommand(Command command) {
  if (gMainWindow) Explorer_OnCommand(gMainWindow, Id(command), 0);
}
