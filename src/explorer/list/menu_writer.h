// Appends items to the end of a popup menu, localising their texts in the context that the writer
// is given. The writer neither owns nor destroys the menu; a submenu belongs to its parent.
#pragma once

#include <windows.h>

#include "foundation/localize.h"
#include "host_api/commands.h"

class MenuWriter {
 public:
  MenuWriter(HMENU menu, const char* context) : menu_(menu), context_(context) {}

  void Item(const char* text, int id, UINT state = MF_ENABLED) const;
  void Item(const char* text, Command command, UINT state = MF_ENABLED) const {
    Item(text, Id(command), state);
  }
  // For a text that is shown as it is: a name, a path, or one localised in another context.
  void ItemAsIs(const char* text, int id, UINT state = MF_ENABLED) const;
  void ItemAsIs(const char* text, Command command, UINT state = MF_ENABLED) const {
    ItemAsIs(text, Id(command), state);
  }
  // No menu begins with a separator.
  void Separator() const;
  // The submenu's items are localised in the same context.
  MenuWriter Submenu(const char* text, UINT state = MF_ENABLED,
                     TextKind kind = TextKind::Plain) const;
  MenuWriter SubmenuAsIs(const char* text, UINT state = MF_ENABLED) const;
  // Does nothing unless the item is one of this popup's own.
  void MakeDefault(Command command) const;

 private:
  void Append(UINT flags, UINT_PTR id, const char* text) const;

  HMENU menu_;
  const char* context_;
};
