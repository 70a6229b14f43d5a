// The private window messages between the module and the host. Each lists (wParam, lParam).
#pragma once

#include <cstdint>

// To the module's main window.

// (command, int* state): the state becomes 1 for on, 0 for off, -1 when it is not a toggle.
inline constexpr unsigned kMsgQueryToggleState = 0x784;
// (0, the knob's window): the user asks for the knob's default.
inline constexpr unsigned kMsgKnobReset = 0x7EC;
// (HDROP, 0): like WM_DROPFILES, but the files are copied and the sender keeps the handle.
inline constexpr unsigned kMsgPasteFiles = 0x7FE;
// (0 when the host went to the background or 1 when it came back, 0).
inline constexpr unsigned kMsgHostActivation = 0x844;
// (0, 0): a drag out of the window has ended.
inline constexpr unsigned kMsgDragEnded = 0x845;
// (0, 0): start a playing preview anew.
inline constexpr unsigned kMsgRestartPreview = 0x847;
// (0, DropTargetQuery*).
inline constexpr unsigned kMsgQueryDropTarget = 0x848;
// (0, 0): the channel-mapper dialog changed the routing.
inline constexpr unsigned kMsgChannelMapChanged = 0xBE2;
// (0, 0): the texts that describe the preview are out of date.
inline constexpr unsigned kMsgPreviewSourceChanged = 0xBE3;
// (1 to play, 0 to load only or negative to follow the autoplay option, const char* path).
inline constexpr unsigned kMsgPreviewFile = 0xBE4;

struct DropTargetQuery {
  int32_t x = 0;  // On the screen.
  int32_t y = 0;
  int32_t accepted = 0;  // Out.
};

// To the peaks view.

// (signed steps, 0): zooms around the middle; positive steps zoom out.
inline constexpr unsigned kMsgPeaksZoomBy = 0x5FF;
// (non-zero to zoom out or 0 to zoom in, 0).
inline constexpr unsigned kMsgPeaksZoomStep = 0x600;
// (signed distance, its unit in the low word): moves an edge inwards from the saved range.
inline constexpr unsigned kMsgPeaksMoveStart = 0x601;
inline constexpr unsigned kMsgPeaksMoveEnd = 0x602;
// (0, 0): saves the visible range for the two messages above.
inline constexpr unsigned kMsgPeaksSaveRange = 0x605;
// (0 for the visible range or 1 for the vertical zoom, 0).
inline constexpr unsigned kMsgPeaksResetZoom = 0x606;

// To the host's image button. A click sends WM_COMMAND with the button's id.

inline constexpr char kImageButtonClass[] = "HotTrackButton";
// The wParam of BM_SETIMAGE whose lParam comes from GetIconThemePointer.
inline constexpr uintptr_t kButtonThemeImage = 0x8001;
// (kButtonDescriptionKey, const char* text): what the button does, for its tooltip.
inline constexpr unsigned kMsgButtonSetDescription = 0x700;
inline constexpr uintptr_t kButtonDescriptionKey = 0xBEEF;

// To the host's knob. A turn sends WM_COMMAND(id, position from 0 to kKnobMaxPosition).

inline constexpr char kKnobClass[] = "TERVOXknob";
inline constexpr int kKnobMaxPosition = 65535;
// (0, const double* position from 0 to 1): does not notify.
inline constexpr unsigned kMsgKnobSetPosition = 0x7E8;
// (1 to draw the value as an arc from the centre mark or 0 from the start, 0).
inline constexpr unsigned kMsgKnobSetBipolar = 0x7EA;
// (kKnobCentre, const double* position) or (kKnobTravel, const int* pixels for a whole turn).
inline constexpr unsigned kMsgKnobSetParameter = 0x7EB;
inline constexpr uintptr_t kKnobCentre = 0;
inline constexpr uintptr_t kKnobTravel = 100;
// (message, 0): what a double click sends to the parent, in place of turning to the centre.
inline constexpr unsigned kMsgKnobSetResetMessage = 0x7EC;

// To the host's fader, beside TBM_GETPOS and TBM_SETPOS. A move sends WM_HSCROLL.

inline constexpr char kFaderClass[] = "TERVOXhfader";
// Positions run from 0 to this; see DB2SLIDER.
inline constexpr int kFaderMaxPosition = 1000;
// The window word (SetWindowLong) that is 1 for a volume fader, which marks 0 dB.
inline constexpr int kFaderIsVolumeWord = 0;
// (kFaderName or kFaderValue, const char* text).
inline constexpr unsigned kMsgFaderSetText = 0x2B0F;
inline constexpr uintptr_t kFaderName = 1;
inline constexpr uintptr_t kFaderValue = 2;

// Commands (WM_COMMAND) of the host's main window.

inline constexpr int kHostCommandBuildMissingPeaks = 40245;
inline constexpr int kHostCommandNewProjectTab = 41929;
