// What preview and insertion need from the explorer window, which defines these functions.
#pragma once

#include <windows.h>

#include <string>

struct MediaListEntry;
enum class MediaFileKind;

// The shown entry that has the file list's focus; null when there is none.
const MediaListEntry* Explorer_FocusedListEntry();

// Navigates to `folder`, selecting it in the tree and `fileName`, unless empty, in the list.
void Explorer_RevealFile(const std::string& folder, const std::string& fileName);

// One tick of the position timer, at once: prepares peaks and shows the play position.
void Explorer_ShowPlayPosition(HWND window);

// Centres the pitch and rate knobs and shows pitch 0 and rate 1 in their fields.
void Explorer_ResetPitchRateControls();

// Gives the play and the pause button their lit or unlit icons.
void Explorer_ShowTransportState(HWND window, bool playLit, bool pauseLit);

// Fills `menu` with the peaks view's variant of the file list's item menu.
void Explorer_BuildPeaksMenu(HMENU menu, MediaFileKind kind, const std::string& path);
