// The theme's icons for buttons and toolbars. They are drawn, so they are sharp at any size.
#pragma once

#include <string_view>

#include "host/raster/canvas.h"

struct ThemeIcon;

namespace host {

// The docked window's close button in the host's own frame.
inline constexpr char kCloseIcon[] = "gen_close";

// Null for an unknown name.
const ThemeIcon* FindIcon(std::string_view name);

// Whether the icon shows something as switched on.
bool IsLit(const ThemeIcon& icon);

// Draws into the largest square in the middle of `box`.
void DrawThemeIcon(const Canvas& canvas, const ThemeIcon& icon, Box box, Argb colour);

}  // namespace host
