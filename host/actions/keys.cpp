/*
 * Decides what a keyboard message does before it reaches a window. TakeKey asks the module's key
 * hooks first, and their verdict settles whether global actions and then dialog keys get a turn.
 * Section keys take a separate path: the module passes a message and a section, and the first
 * matching row runs its action. Both paths compare keys through Matches, and KeyName turns the
 * same rows into text.
 */
#include "host/actions/keys.h"

#include <span>

#include "foundation/utf8.h"
#include "foundation/wide_text.h"
#include "host/actions/registrations.h"

namespace host {
namespace {

struct Modifier {
  int32_t flag;
  int virtualKey;
  const char* name;
};

constexpr Modifier kModifiers[] = {{kKeyControl, VK_CONTROL, "Ctrl+"},
                                   {kKeyAlt, VK_MENU, "Alt+"},
                                   {kKeyShift, VK_SHIFT, "Shift+"}};

bool Matches(const KeyRow& row, const MSG& message) {
  const auto key = static_cast<int32_t>(message.wParam);
  if (!(row.flags & kKeyVirtual)) return message.message == WM_CHAR && key == row.key;
  // Windows sends WM_SYSKEYDOWN instead of WM_KEYDOWN for a key pressed with Alt, so Alt
  // combinations need it.
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;

  // A key that is not marked as extended stands for both, such as the two Enter keys.
  const bool extended = HIWORD(message.lParam) & KF_EXTENDED;
  if (row.key != key && !(extended && row.key == (key | kExtendedKey))) return false;
  for (const Modifier& modifier : kModifiers) {
    // Modifiers must agree both ways: a row for Ctrl+X does not match while Shift is down too.
    if ((GetKeyState(modifier.virtualKey) < 0) != ((row.flags & modifier.flag) != 0)) return false;
  }
  return true;
}

KeyVerdict AskHooks(MSG& message) {
  for (const KeyHookRecord* hook : gRegistered.keyHooks) {
    const KeyVerdict verdict = hook->enabled ? hook->translate(&message) : KeyVerdict::NotOurs;
    if (verdict != KeyVerdict::NotOurs) return verdict;
  }
  return KeyVerdict::NotOurs;
}

bool RunGlobalKey(const MSG& message) {
  for (const GlobalActionRecord* action : gRegistered.globalActions) {
    // The first matching action decides, even when the hooks refuse its command.
    if (Matches(KeyOf(*action), message)) return OfferCommand(action->command);
  }
  return false;
}

// Tab, Enter and Escape in plain modeless dialogs, whether the host's or the module's.
bool RunDialogKey(MSG& message) {
  const HWND root = GetAncestor(message.hwnd, GA_ROOT);
  return root && GetClassWord(root, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG) &&
         IsDialogMessageW(root, &message);
}

}  // namespace

bool TakeKey(MSG& message) {
  switch (AskHooks(message)) {
    case KeyVerdict::Handled:
      return true;
    case KeyVerdict::ToHost:
      return RunGlobalKey(message);
    case KeyVerdict::NotOurs:
      return RunGlobalKey(message) || RunDialogKey(message);
    case KeyVerdict::ToControl:
      // The false result lets the message be dispatched to the control, past the host's own keys.
      break;
  }
  return false;
}

bool RunSectionKey(const ActionSection& section, const MSG& message, HWND window) {
  for (const KeyRow& row : std::span(section.defaultKeys, section.keyCount)) {
    if (Matches(row, message)) return RunAction(section, row.command, window);
  }
  return false;
}

KeyRow KeyOf(const GlobalActionRecord& action) {
  return {action.key, action.command, action.flags};
}

std::string KeyName(const KeyRow& key) {
  std::string name;
  if (!(key.flags & kKeyVirtual)) {
    AppendUTF8Char(name, key.key);
    return name;
  }
  for (const Modifier& modifier : kModifiers) {
    if (key.flags & modifier.flag) name += modifier.name;
  }
  const UINT scanCode = MapVirtualKeyW(key.key & ~kExtendedKey, MAPVK_VK_TO_VSC);
  wchar_t text[64] = {};
  // The function expects the layout of a key message's lParam, with the scan code and the extended
  // bit in the high word. If it finds no name, the zeroed buffer leaves just the modifiers.
  GetKeyNameTextW(MAKELONG(0, scanCode | (key.key & kExtendedKey ? KF_EXTENDED : 0)), text,
                  std::size(text));
  return name + Narrow(text);
}

}  // namespace host
