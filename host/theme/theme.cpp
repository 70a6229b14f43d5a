/*
 * Gives callers one fixed set of colours, and answers the rest of the theme's functions with
 * Windows' own cursors, list headers and scroll bars. AddThemeFunctions puts the local functions
 * into the table; the others serve the host's own windows. Nearly nothing is remembered between
 * calls: system colours are asked for afresh, while the screen's resolution is read once and kept.
 */
#include "host/theme/theme.h"

#include <commctrl.h>

#include <algorithm>
#include <span>

#include "foundation/ascii.h"
#include "foundation/windows_handle.h"
#include "host/function_table.h"
#include "host/theme/icons.h"
#include "host/theme/palette.h"

namespace host {
namespace {

// The palette is in ARGB, while these fields take Windows' order with red and blue swapped, hence
// the conversions.
constexpr ColorTheme kTheme = {
    .peaksEmpty = ToColorRef(kPaperColour),
    .selectionEdge = ToColorRef(kWarmColour),
    .selectionFill = ToColorRef(kSelectionColour),
    .selectionMode = kRasterCopy,
    .editedText = ToColorRef(kWarmColour),
    .editedTextSelected = ToColorRef(kSelectionColour),
    .peaksText = ToColorRef(kInkColour),
    .peaksNote = ToColorRef(kWarmColour),
};

// Known names get the matching Windows cursor, ahead of the module's own. Otherwise the module's
// resource is tried, and the plain arrow stands in if there is no module or no such resource.
HCURSOR ThemeCursor(HINSTANCE module, int resourceId, const char* name) {
  static const std::pair<std::string_view, const char*> kCursors[] = {
      {"arrange_ibeam", IDC_IBEAM},        {"arrange_leftresize", IDC_SIZEWE},
      {"arrange_rightresize", IDC_SIZEWE}, {"arrange_handscroll", IDC_HAND},
      {"explorer_slide", IDC_SIZEALL},     {"explorer_zoom", IDC_SIZENS},
  };
  for (const auto& [themeName, cursor] : kCursors) {
    if (themeName == TextOrEmpty(name)) return LoadCursorA(nullptr, cursor);
  }
  const HCURSOR own = module ? LoadCursorA(module, MAKEINTRESOURCEA(resourceId)) : nullptr;
  return own ? own : LoadCursorA(nullptr, IDC_ARROW);
}

// Windows' controls draw their own frames, so only the background around them is left to paint.
void PaintAroundControls(HWND window, const int* /*unframedIds*/, int /*unframedCount*/,
                         SystemColorFunction* colours) {
  // BeginPaint also marks the window as painted, so this belongs in the handling of WM_PAINT and
  // needs its EndPaint.
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window, &paint);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // A hidden control must not be cut out, or its place would stay unpainted.
    if (!IsWindowVisible(child)) continue;
    RECT rect;
    GetWindowRect(child, &rect);
    // GetWindowRect answers in screen coordinates, but clipping needs the window's own. The 2
    // stands for the rectangle's two corners, converted as points.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  }
  // The stock brush takes its colour from the context, so there is no brush to create or delete.
  // Filling must follow the exclusions above, or it would paint over the controls.
  SetDCBrushColor(dc, colours ? colours(COLOR_BTNFACE) : GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  EndPaint(window, &paint);
}

HWND HeaderOf(HWND list) {
  return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
}

// Goes over all columns, because the arrow has to leave its former one as well. A sort column that
// does not exist, such as -1, simply removes the arrow. A negative direction points down, zero or
// more up.
void SetSortArrow(HWND list, int sortColumn, int direction) {
  const HWND header = HeaderOf(list);
  const auto count = SendMessageW(header, HDM_GETITEMCOUNT, 0, 0);
  for (int column = 0; column < count; ++column) {
    HDITEMW item = {};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
    const int before = item.fmt;
    // Both flags are cleared first and the other format bits kept, so alignment survives and a
    // column cannot carry two arrows.
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (column == sortColumn) item.fmt |= direction < 0 ? HDF_SORTDOWN : HDF_SORTUP;
    // Columns that stay the same are not written back, which spares the header needless
    // repainting.
    if (item.fmt == before) continue;
    SendMessageW(header, HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&item));
  }
}

// The point is in the list's client coordinates. It is copied and moved to the screen, where the
// header's rectangle is measured. A list without a header has none to hit, and the answer is
// false.
bool IsOnHeader(HWND list, const POINT* point) {
  const HWND header = HeaderOf(list);
  RECT rect;
  if (!point || !IsWindowVisible(header) || !GetWindowRect(header, &rect)) return false;
  POINT onScreen = *point;
  ClientToScreen(list, &onScreen);
  return PtInRect(&rect, onScreen);
}

// Lists keep Windows' colours. The hook only asks for a notification for each row, without which
// the dialog could not colour single cells.
bool HookListColours(HWND dialog, unsigned message, LPARAM lParam, int* /*state*/, int controlId,
                     int isTree, int /*gridLines*/) {
  // False tells the dialog that the message was not dealt with here and is still its own to
  // handle.
  if (isTree || message != WM_NOTIFY || !lParam) return false;
  const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
  if (header.idFrom != static_cast<UINT_PTR>(controlId) || header.code != NM_CUSTOMDRAW)
    return false;
  // The larger structure may be read only now that the code is known to be NM_CUSTOMDRAW; other
  // notifications carry different data after the header.
  const DWORD stage = reinterpret_cast<const NMCUSTOMDRAW*>(lParam)->dwDrawStage;
  // A dialog procedure's return value says only whether it handled a message, so the answer for
  // the list goes into DWLP_MSGRESULT, and the dialog must then return true.
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT,
                    stage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT);
  return true;
}

// The theme has no skin for scroll bars: they are Windows' own, and what only a skin could do is
// declined.
int KnowsScrollBarsOf(HWND window) {
  // Serves for both setting up and taking down: neither has anything to do, so the answer is just
  // whether the window exists.
  return IsWindow(window);
}

int DeclineResizingThumb(HWND /*window*/, int /*bar*/, int /*resizable*/) {
  return 0;
}

int DeclineMinThumbSize(HWND /*window*/, int /*bar*/, int /*size*/) {
  return 0;
}

int DeclineThemeIndex(HWND /*window*/, int /*index*/) {
  return 0;
}

int GetBarInfo(HWND window, int bar, SCROLLINFO* info) {
  return GetScrollInfo(window, bar, info);
}

// A bar that came and went with its range would resize the view, which sets the range anew.
int SetSteadyBarInfo(HWND window, int bar, const SCROLLINFO* info, int redraw) {
  // The caller's structure is const, so the flag is added to a copy. With it, Windows greys out a
  // bar that has nothing to scroll instead of hiding it.
  SCROLLINFO steady = *info;
  steady.fMask |= SIF_DISABLENOSCROLL;
  return SetScrollInfo(window, bar, &steady, redraw);
}

int SetBarPosition(HWND window, int bar, int position, int redraw) {
  return SetScrollPos(window, bar, position, redraw);
}

int SetBarRange(HWND window, int bar, int low, int high, int redraw) {
  return SetScrollRange(window, bar, low, high, redraw);
}

int ShowBar(HWND window, int bar, int show) {
  return ShowScrollBar(window, bar, show);
}

void AddScrollBarFunctions(FunctionTable& table) {
  table.InitializeCoolSB = KnowsScrollBarsOf;
  table.UninitializeCoolSB = KnowsScrollBarsOf;
  table.CoolSB_SetResizingThumbEx = DeclineResizingThumb;
  table.CoolSB_SetMinThumbSize = DeclineMinThumbSize;
  table.CoolSB_SetThemeIndex = DeclineThemeIndex;
  table.CoolSB_GetScrollInfo = GetBarInfo;
  table.CoolSB_SetScrollInfo = SetSteadyBarInfo;
  table.CoolSB_SetScrollPos = SetBarPosition;
  table.CoolSB_SetScrollRange = SetBarRange;
  table.CoolSB_ShowScrollBar = ShowBar;
}

}  // namespace

// A stock object, which the caller need not delete. Small text on bitmaps uses the same one.
HFONT InterfaceFont() {
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

Argb FaceColour() {
  return ArgbFromColorRef(GetSysColor(COLOR_BTNFACE));
}

// Converts a length at 96 dots per inch to the screen's resolution, rounded to the nearest pixel:
// at 144 dots, 10 becomes 15. Lower resolutions count as 96, so nothing shrinks.
int Scaled(int length) {
  static const int dotsPerInch = GetDeviceCaps(WindowDC(nullptr).Get(), LOGPIXELSX);
  return MulDiv(length, std::max(dotsPerInch, USER_DEFAULT_SCREEN_DPI), USER_DEFAULT_SCREEN_DPI);
}

// Answers the WM_CTLCOLOR messages: edit fields and lists get the window colours, other controls
// those of a button face. The brush belongs to Windows and must not be deleted.
HBRUSH ControlBrush(UINT message, HDC dc) {
  const bool takesInput = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  const int background = takesInput ? COLOR_WINDOW : COLOR_BTNFACE;
  SetTextColor(dc, GetSysColor(takesInput ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  // Must match the brush, or the text would stand on a strip of another colour.
  SetBkColor(dc, GetSysColor(background));
  return GetSysColorBrush(background);
}

void AddThemeFunctions(FunctionTable& table) {
  table.GSC_mainwnd = [](int index) -> ColorRef { return GetSysColor(index); };
  // Callers get a pointer to the one constant, not a copy, and may pass null if they do not need
  // the size.
  table.GetColorThemeStruct = [](int* size) {
    if (size) *size = sizeof kTheme;
    return &kTheme;
  };
  // The factor is a whole number in which kUnitScale stands for 1, so at 144 dots per inch it is
  // one and a half times that. The window makes no difference.
  table.GetWindowDPIScalingForDialog = [](HWND) { return Scaled(kUnitScale); };
  table.GetIconThemePointer = [](const char* name) { return FindIcon(TextOrEmpty(name)); };
  table.LoadThemeCursor = ThemeCursor;
  table.TERVOX_DrawChildWindowBorders = PaintAroundControls;
  table.ListView_HookThemeColorsMessage = HookListColours;
  table.ListView_SetHeaderSortArrow = SetSortArrow;
  table.ListView_HeaderHitTest = IsOnHeader;
  AddScrollBarFunctions(table);
}

}  // namespace host
