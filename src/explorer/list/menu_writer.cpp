/*
 * Adds entries to the end of a popup. Items, separators and submenus all pass through Append,
 * which inserts at the current item count, and the variants that localise hand their text on to
 * those that do not.
 */
#include "explorer/list/menu_writer.h"

#include "foundation/utf8_windows.h"

void MenuWriter::Item(const char* text, int id, UINT state) const {
  ItemAsIs(YVK_LocalizeText(text, context_), id, state);
}

void MenuWriter::ItemAsIs(const char* text, int id, UINT state) const {
  Append(MF_STRING | state, id, text);
}

void MenuWriter::Separator() const {
  if (GetMenuItemCount(menu_) > 0) Append(MF_SEPARATOR, 0, nullptr);
}

MenuWriter MenuWriter::Submenu(const char* text, UINT state, TextKind kind) const {
  return SubmenuAsIs(YVK_LocalizeText(text, context_, kind), state);
}

MenuWriter MenuWriter::SubmenuAsIs(const char* text, UINT state) const {
  // The submenu is attached while still empty and is filled afterwards through the returned
  // writer.
  const HMENU submenu = CreatePopupMenu();
  Append(MF_POPUP | state, reinterpret_cast<UINT_PTR>(submenu), text);
  return MenuWriter(submenu, context_);
}

void MenuWriter::MakeDefault(Command command) const {
  SetMenuDefaultItem(menu_, Id(command), FALSE);
}

void MenuWriter::Append(UINT flags, UINT_PTR id, const char* text) const {
  YVK_InsertMenuUTF8(menu_, GetMenuItemCount(menu_), MF_BYPOSITION | flags, id, text);
}
