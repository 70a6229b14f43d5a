/*
 * Lets the user hide commands in the menus that the module has declared. Menu hooks fill a private
 * default menu once, commands are listed from that copy, and the set of hidden commands is kept as
 * text in the configuration. When the module asks to have a popup customised, the popup is emptied
 * and refilled from the defaults without the hidden commands. The function table entries at the
 * end are the module's way in.
 */
#include "host/actions/custom_menus.h"

#include <algorithm>

#include "foundation/ascii.h"
#include "foundation/number_text.h"
#include "foundation/utf8_windows.h"
#include "host/actions/registrations.h"
#include "host/configuration.h"
#include "host/dialogs/menu_editor.h"
#include "host/function_table.h"

namespace host {
namespace {

// Appends to the target, so a caller who wants a replacement must empty it first. Submenus are
// copied whatever their identifier, and one whose commands are left out stays as an empty submenu.
void CopyItems(HMENU source, HMENU target, const std::set<int>& leftOut) {
  for (int position = 0; position < GetMenuItemCount(source); ++position) {
    MENUITEMINFOA item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
    GetMenuItemInfoA(source, position, TRUE, &item);
    if (item.hSubMenu) {
      // The target needs a submenu of its own: destroying a menu destroys its submenus too, so a
      // shared handle would leave the source with a dead one.
      const HMENU original = std::exchange(item.hSubMenu, CreatePopupMenu());
      CopyItems(original, item.hSubMenu, leftOut);
    } else if (leftOut.contains(item.wID)) {
      continue;
    }
    std::string text = MenuItemText(source, position, true);
    if (!(item.fType & MFT_SEPARATOR)) {
      item.fMask |= MIIM_STRING;
      item.dwTypeData = text.data();
    }
    YVK_InsertMenuItemUTF8(target, GetMenuItemCount(target), true, &item);
  }
}

// A submenu "&File" that holds "&Open" gives the entry "File > Open"; items without text give
// none.
void CollectCommands(HMENU menu, const std::string& prefix, std::vector<MenuEntry>& entries) {
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    std::string text = MenuItemText(menu, position, true);
    std::erase(text, '&');
    if (const HMENU submenu = GetSubMenu(menu, position)) {
      CollectCommands(submenu, prefix + text + " > ", entries);
    } else if (!text.empty()) {
      entries.push_back({static_cast<int>(GetMenuItemID(menu, position)), prefix + text});
    }
  }
}

void Customise(const char* name, HMENU popup, HWND /*window*/, int /*flags*/) {
  for (CustomMenu& menu : CustomMenus()) {
    if (menu.name == TextOrEmpty(name)) menu.ApplyTo(popup);
  }
}

}  // namespace

CustomMenu::CustomMenu(std::string menuName, bool toolbar)
    : name(std::move(menuName)), isToolbar(toolbar) {
  const std::string stored = ReadSetting(SettingKey());
  for (std::string_view rest = stored; const auto command = TakeInt(rest);)
    hidden_.insert(*command);
  // With nothing stored, ApplyTo leaves the module's popup as it is.
  customised_ = !hidden_.empty();
}

std::vector<MenuEntry> CustomMenu::Commands() {
  std::vector<MenuEntry> entries;
  CollectCommands(Defaults(), "", entries);
  return entries;
}

std::vector<MenuEntry> CustomMenu::ShownCommands() {
  std::vector<MenuEntry> entries = Commands();
  std::erase_if(entries, [&](const MenuEntry& entry) { return IsHidden(entry.command); });
  return entries;
}

void CustomMenu::Hide(std::set<int> commands) {
  if (commands == hidden_) return;
  hidden_ = std::move(commands);
  // Set for an empty set too, so that ApplyTo refills the popup once the user shows the hidden
  // commands again.
  customised_ = true;
  std::string stored;
  // The set is sorted, so commands 40 and 12 are stored as "12 40", which the constructor reads
  // back number by number.
  for (const int command : hidden_) stored += (stored.empty() ? "" : " ") + std::to_string(command);
  WriteSetting(SettingKey(), stored);
}

void CustomMenu::ApplyTo(HMENU popup) {
  if (!customised_) return;
  while (GetMenuItemCount(popup) > 0) DeleteMenu(popup, 0, MF_BYPOSITION);
  CopyItems(Defaults(), popup, hidden_);
}

HMENU CustomMenu::Defaults() {
  if (!defaults_) {
    defaults_.reset(CreatePopupMenu());
    RunMenuHooks(name.c_str(), defaults_.get(), MenuHookPhase::FillDefaults);
  }
  return defaults_.get();
}

std::deque<CustomMenu>& CustomMenus() {
  // A deque keeps its elements in place when it grows at the end, so a pointer from
  // FindCustomToolbar survives later declarations.
  static std::deque<CustomMenu> menus;
  return menus;
}

CustomMenu* FindCustomToolbar() {
  const auto found = std::ranges::find_if(CustomMenus(), &CustomMenu::isToolbar);
  return found != CustomMenus().end() ? &*found : nullptr;
}

void FetchMenuDefaults() {
  for (CustomMenu& menu : CustomMenus()) menu.Defaults();
}

void AddMenuFunctions(FunctionTable& table) {
  table.AddCustomizableMenu = [](const char* name, const char* /*title*/, const char* /*group*/) {
    CustomMenus().emplace_back(name, false);
  };
  table.AddCustomizableToolbar2 = [](const char* name, const char* /*title*/,
                                     const char* /*group*/) {
    CustomMenus().emplace_back(name, true);
  };
  table.DuplicateCustomizableMenu = [](HMENU from, HMENU to) { CopyItems(from, to, {}); };
  table.CustomizeMenuEx = Customise;
  table.DoCustomizeMenuDialog = [](const char* name) { EditMenus(TextOrEmpty(name)); };
  table.InsertMenuItemFilter = [](HMENU menu, int position, int byPosition,
                                  const MENUITEMINFOA* item) {
    // The module may give the size that the record has in a 32-bit process.
    MENUITEMINFOA sized = *item;
    sized.cbSize = sizeof sized;
    YVK_InsertMenuItemUTF8(menu, position, byPosition, &sized);
  };
}

}  // namespace host
