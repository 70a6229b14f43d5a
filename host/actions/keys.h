// The way of a key: the module's hook, the bound actions, then the keys that dialogs know.
#pragma once

#include <windows.h>

#include <string>

#include "host_api/plugin.h"

namespace host {

// True when the keyboard message is used up and must not be dispatched.
bool TakeKey(MSG& message);

// Runs the action that is bound to the key in the section. False when there is none.
bool RunSectionKey(const ActionSection& section, const MSG& message, HWND window);

KeyRow KeyOf(const GlobalActionRecord& action);

// For people: "Ctrl+Alt+X".
std::string KeyName(const KeyRow& key);

}  // namespace host
