// The menus and the toolbar that the module lets the user customise. The module supplies the
// default items; the user may hide any of their commands.
#pragma once

#include <windows.h>

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/windows_handle.h"

namespace host {

struct MenuEntry {
  int command = 0;
  std::string text;  // Without its mnemonic mark.
};

class CustomMenu {
 public:
  CustomMenu(std::string menuName, bool toolbar);

  // Every default command, those of submenus too.
  std::vector<MenuEntry> Commands();
  std::vector<MenuEntry> ShownCommands();
  bool IsHidden(int command) const { return hidden_.contains(command); }
  // The choice is kept in the configuration.
  void Hide(std::set<int> commands);

  // Refills a popup of the module, unless the user never changed this menu.
  void ApplyTo(HMENU popup);
  // Asked of the module on first use.
  HMENU Defaults();

  const std::string name;
  const bool isToolbar;

 private:
  std::string SettingKey() const { return "hidden in " + name; }

  UniqueMenu defaults_;
  std::set<int> hidden_;
  bool customised_ = false;
};

// In the order of their declaration.
std::deque<CustomMenu>& CustomMenus();
CustomMenu* FindCustomToolbar();

void FetchMenuDefaults();

}  // namespace host
