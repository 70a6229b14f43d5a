// The visited locations as the user sees them: in the path box and behind the history buttons.
#include "explorer/tree/shortcuts.h"
#include "explorer/view/navigation.h"
#include "explorer/window/button_icons.h"
#include "foundation/module_window.h"
#include "foundation/scope_guard.h"
#include "foundation/utf8_controls.h"
#include "foundation/utf8_windows.h"
#include "library/list_file.h"

PathHistory gPathHistory;
int gPathComboGuard = 0;

namespace {

// The trim comes before the insertion, so the box settles at this many items, the newest included.
constexpr int kMaxPathBoxItems = 301;

// A database goes by its title.
std::string PathBoxLabel(std::string_view location) {
  // A location without a database title keeps its own text as the label.
  return Shortcuts_FindDatabaseTitle(location).value_or(std::string(location));
}

void RemoveItem(HWND box, const std::string& label) {
  // Starting from -1 searches the list from its first item. The message matches whole labels but
  // ignores case, so a label that differs only in case counts as the same.
  const LRESULT index = SendMessageA(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(label.c_str()));
  if (index != CB_ERR) SendMessageA(box, CB_DELETESTRING, index, 0);
}

void SelectAtTop(HWND box, const std::string& label) {
  const ScopedCount quiet(gPathComboGuard);
  RemoveItem(box, label);
  // Counted after the removal, so that moving a known label up costs no other item. With 301
  // items, a known label leaves 300 and nothing more goes; a new one pushes out the item at index
  // 300.
  const LRESULT count = SendMessageA(box, CB_GETCOUNT, 0, 0);
  if (count >= kMaxPathBoxItems) SendMessageA(box, CB_DELETESTRING, count - 1, 0);
  SendMessageA(box, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
  SendMessageA(box, CB_SETCURSEL, 0, 0);
}

}  // namespace

void Explorer_AddPathToHistory(std::string_view location) {
  // A search result counts as the folder that was searched.
  if (MediaDB_IsLastSearchPath(location)) location = gLastSearchPaths;
  // Tested after the exchange above, since the searched folder can be empty too.
  if (location.empty()) return;
  gPathHistory.Visit(location);
  // The button images are chosen from the history, so this has to follow the visit.
  Explorer_UpdateNavButtons(gMainWindow);
  SelectAtTop(MainControl(Control::PathBox), PathBoxLabel(location));
}

void Explorer_ForgetPath(std::string_view location) {
  if (location.empty()) return;
  RemoveItem(MainControl(Control::PathBox), PathBoxLabel(location));
  gPathHistory.Forget(location);
}

void Explorer_UpdateNavButtons(HWND window) {
  if (window) Explorer_SetNavButtonImages(gPathHistory.CanGoBack(), gPathHistory.CanGoForward());
}

std::string Explorer_GetComboText(HWND window, int controlId) {
  const HWND box = window && controlId != 0 ? GetDlgItem(window, controlId) : window;
  if (!box) return {};
  // CB_ERR means that no item is selected, as when the user has typed a path; the text of the box
  // itself then counts.
  const auto selected = static_cast<int>(SendMessageA(box, CB_GETCURSEL, 0, 0));
  return selected == CB_ERR ? WindowText(box) : ComboItemText(box, selected).value_or("");
}
