// The changes that the user made to a shortcut list which stood in for the stored one, while that
// could not be read, carried over to the stored list once it can: the shortcuts removed, retitled
// and added, each known by its target. The stand-in's order was never the user's, so a move
// within it is not carried over.
#pragma once

#include <string>
#include <vector>

#include "explorer/tree/shortcuts.h"

// A shortcut as a list held it at one time.
struct ShortcutCopy {
  std::string target;
  std::string title;
};

std::vector<ShortcutCopy> Shortcuts_Copy(const ShortcutList& list);

// `shown` is the stand-in as it was first shown, `changed` the stand-in now. An added shortcut
// follows in `stored` the one it follows in `changed`, or comes last. The added entries are moved
// from `changed` into `stored`, so that whatever points at them still does.
void Shortcuts_CarryOver(const std::vector<ShortcutCopy>& shown, ShortcutList& changed,
                         ShortcutList& stored);
