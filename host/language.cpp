// Translations, from the optional file "language.txt" in the home folder. Each of its lines holds a
// context, a text and its translation:
//   explorer_col Title Titel
//   explorer_DLG_101 "Pitch:" "Tonhöhe:"
//   explorer_MENU_104 &Show &Anzeigen
#include <windows.h>

#include <cstring>
#include <map>
#include <string>

#include "foundation/ascii.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/utf8_windows.h"
#include "host/configuration.h"
#include "host/function_table.h"
#include "host/token_lines.h"

namespace host {
namespace {

using Dictionary = std::map<std::pair<std::string, std::string>, std::string>;

const Dictionary& Translations() {
  static const Dictionary translations = [] {
    Dictionary read;
    ForEachTokenLine(JoinPath(HomeFolder(), "language.txt"), [&](auto context, const auto& tokens) {
      if (tokens.GetNumTokens() != 3) return;
      read[{std::string(context), tokens.GetToken(1)}] = tokens.GetToken(2);
    });
    return read;
  }();
  return translations;
}

// The conversions of a printf format, such as "%d%.2f".
std::string ConversionsOf(std::string_view text) {
  std::string conversions;
  bool inside = false;
  for (const char c : text) {
    if (inside || c == '%') conversions += c;
    inside = inside ? std::string_view("%cdefgiopsuxEGX").find(c) == text.npos : c == '%';
  }
  return conversions;
}

// Any text may be used as a format, so a translation must take the same arguments.
const char* Translate(const char* text, const char* context, int /*flags*/ = 0) {
  if (!text || !context || Translations().empty()) return text;
  const auto found = Translations().find({context, text});
  if (found == Translations().end()) return text;
  return ConversionsOf(found->second) == ConversionsOf(text) ? found->second.c_str() : text;
}

void TranslateMenu(const char* prefix, HMENU menu, int resourceId) {
  const std::string context = Format("%sMENU_%d", prefix, resourceId);
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    if (const HMENU submenu = GetSubMenu(menu, position))
      TranslateMenu(prefix, submenu, resourceId);
    const std::string text = MenuItemText(menu, position, true);
    std::string translation = Translate(text.c_str(), context.c_str());
    if (translation == text) continue;
    MENUITEMINFOA item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING;
    item.dwTypeData = translation.data();
    YVK_SetMenuItemInfoUTF8(menu, position, true, &item);
  }
}

void TranslateCaption(HWND window, const char* context) {
  const std::string text = WindowText(window);
  const char* translation = Translate(text.c_str(), context);
  if (translation != text) YVK_SetWindowTextUTF8(window, translation);
}

int TranslateDialog(HWND dialog, const char* context) {
  TranslateCaption(dialog, context);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    TranslateCaption(child, context);
  }
  return 1;
}

// What the host keeps in the caller's block until the dialog exists.
struct PendingDialog {
  DLGPROC procedure;
  LPARAM parameter;
  const char* prefix;
  intptr_t resourceId;
};

// Translates the dialog and then steps aside, for the block may not outlive the creation.
INT_PTR CALLBACK TranslatingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  PendingDialog pending;
  std::memcpy(&pending, reinterpret_cast<const void*>(lParam), sizeof pending);
  const int id = static_cast<int>(pending.resourceId);
  TranslateDialog(dialog, Format("%sDLG_%d", pending.prefix, id).c_str());
  SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(pending.procedure));
  return pending.procedure(dialog, message, wParam, pending.parameter);
}

DLGPROC PrepareDialog(const char* prefix, HINSTANCE /*module*/, int resourceId, DLGPROC procedure,
                      LPARAM parameter, void** block, int blockLength) {
  const PendingDialog pending = {procedure, parameter, prefix, resourceId};
  if (Translations().empty() || blockLength * sizeof(void*) < sizeof pending) return nullptr;
  std::memcpy(block, &pending, sizeof pending);
  return TranslatingProcedure;
}

}  // namespace

void AddLanguageFunctions(FunctionTable& table) {
  table.__localizeFunc = Translate;
  table.localizeRecapitalizeActionName = Translate;
  table.__localizeMenu = TranslateMenu;
  table.__localizeInitializeDialog = TranslateDialog;
  table.__localizePrepareDialog = PrepareDialog;
}

}  // namespace host
