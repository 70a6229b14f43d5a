/*
 * Drags out a file that need not exist yet. The drag's details go into globals, since the render
 * callback takes no arguments; they must be set before the drag starts and stay unchanged while
 * the host may still ask for the file.
 */
#include "preview/insert/render_drag.h"

#include <string>

#include "host_api/host_functions.h"
#include "preview/insert/drop_block.h"

void Peaks_DragRenderedSelection(const char* sourcePath, FractionRange part, double rate) {
  if (!RenderFileSection || !GetMediaCopyName || !Ole_doDragDrop) return;
  constexpr int kTargetBytes = 2048;
  char target[kTargetBytes] = "";
  GetMediaCopyName(sourcePath, "render", target, sizeof target);
  // Without a target name there is nothing to offer, and the globals keep their old values.
  if (!target[0]) return;

  gRenderSourcePath = sourcePath;
  gRenderTargetPath = target;
  gRenderStart = part.start;
  gRenderEnd = part.end;
  gDragRate = rate;
  const std::string paths[] = {target};
  DropBlock_Drag(paths, Peaks_RenderDraggedSection);
}

int Peaks_RenderDraggedSection() {
  return RenderFileSection(gRenderSourcePath.Get(), gRenderTargetPath.Get(), gRenderStart,
                           gRenderEnd, gDragRate);
}

void Peaks_EndRenderDrag() {
  gRenderSourcePath.Clear();
  gRenderTargetPath.Clear();
  gRenderStart = 0.0;
  gRenderEnd = 0.0;
  gDragRate = 1.0;
}
