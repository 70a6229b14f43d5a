// Dragging a part of the previewed file out as a new file. The drag offers only the new file's
// name; the host renders it when a target takes the drop.
#pragma once

#include "foundation/string.h"
#include "preview/engine/selection.h"

inline YVK_String gRenderSourcePath;
inline YVK_String gRenderTargetPath;
inline constinit double gRenderStart = 0.0;  // Fractions of the source's length.
inline constinit double gRenderEnd = 0.0;
inline constinit double gDragRate = 1.0;

// Returns when the drag has ended. Nothing happens on a host that cannot render or drag.
void Peaks_DragRenderedSelection(const char* sourcePath, FractionRange part, double rate);

// Renders the file being dragged and returns the host's result.
int Peaks_RenderDraggedSection();

// Forgets the drag, when the host reports its end.
void Peaks_EndRenderDrag();
