// The dialog in which the user hides or shows the commands of the customisable menus.
#pragma once

#include <string_view>

namespace host {

// Lets the user choose the commands of each customisable menu, starting with the named one.
void EditMenus(std::string_view firstName);

}  // namespace host
