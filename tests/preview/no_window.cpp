// The preview's tests run without the explorer window, which defines these.
#include "preview/preview_needs.h"

const MediaListEntry* Explorer_FocusedListEntry() {
  return nullptr;
}
void Explorer_ShowPlayPosition(HWND) {}
void Explorer_ResetPitchRateControls() {}
void Explorer_ShowTransportState(HWND, bool, bool) {}
void Explorer_BuildPeaksMenu(HMENU, MediaFileKind, const std::string&) {}
