// What the host's windows share in their look: the font, the face colour and the scale.
#pragma once

#include <windows.h>

#include "host_api/raster.h"

namespace host {

HFONT InterfaceFont();

// The background of dialogs.
Argb FaceColour();

// A length given for 96 dots per inch, in the pixels of the screen.
int Scaled(int length);

// The answer to a WM_CTLCOLOR message: readies the context and returns the brush.
HBRUSH ControlBrush(UINT message, HDC dc);

}  // namespace host
