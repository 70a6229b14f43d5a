// Previewing a file that the host names by its path (kMsgPreviewFile): the list first shows it in
// its folder, then the preview starts.
#include <string>

#include "foundation/module_window.h"
#include "foundation/path.h"
#include "library/current_search.h"
#include "preview/engine/preview_records.h"
#include "preview/engine/preview_start.h"
#include "preview/engine/preview_state.h"
#include "preview/preview_needs.h"

void Preview_PlayPath(HWND window, const char* path, bool play) {
  if (gLastPreviewPath == path && Preview_HasSource() && Preview_IsActive()) {
    Explorer_Run(Command::PreviewStop);
    return;
  }
  // A copy, because navigating may stop the preview whose path this is.
  const std::string file = path;
  const std::string_view name = FilePart(file);
  const bool hasFolder = name.size() < file.size();
  Search_ClearFilter();
  Explorer_RevealFile(hasFolder ? std::string(FolderPart(file)) : file, std::string(name));
  Preview_Start(window, 0.0, play, StartMode::Fresh, file.c_str());
}
