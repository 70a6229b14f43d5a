// The controls that the module places in its window. host_api/messages.h says what they take.
#pragma once

#include "host/raster/canvas.h"

namespace host {

void RegisterImageButton();
void RegisterKnob();
void RegisterFader();
void RegisterToolbar();

struct ButtonLook {
  bool lit = false;
  bool hot = false;
  bool pressed = false;
  bool focused = false;
};

// Paints what lies behind a flat button's picture, and returns the colour for that picture.
Argb PaintButtonPlate(const Canvas& canvas, Box box, ButtonLook look);

}  // namespace host
