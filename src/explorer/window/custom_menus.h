// The menus that the user can customise in the host, and the resources that give their defaults.
#pragma once

#include <windows.h>

#include "host_api/window_ids.h"

// `Menu::Context` and `Menu::Toolbar`, which the shell loads and localises.
inline HMENU gTreeMenu = nullptr;
inline HMENU gOptionsMenu = nullptr;

struct CustomMenuRow {
  const char* name;  // The host stores the user's version under this name.
  Menu menu;
  int submenu;
  const char* title;  // May be null.
};

inline constexpr char kMainMenuName[] = "Vuvor Uzedorur main";

inline constexpr CustomMenuRow gCustomMenus[] = {
    {"Vuvor Uzedorur toolbar", Menu::Toolbar, 0, "Vuvor Uzedorur toolbar"},
    {kMainMenuName, Menu::Bar, 0, "&Vuvor Uzedorur"},
    {"Vuvor Uzedorur show", Menu::Bar, 1, "&Show"},
    {"Vuvor Uzedorur options", Menu::Bar, 2, "&Options"},
    {"Vuvor Uzedorur main context", Menu::Context, Id(ContextPopup::General), nullptr},
};

// Readies a popup that is about to open: the user's version of it, its check marks and grey items.
void Explorer_PreparePopup(HMENU popup);
