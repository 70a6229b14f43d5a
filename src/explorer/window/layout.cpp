#include "explorer/window/layout.h"

#include <cstdlib>

#include "explorer/window/controls.h"
#include "explorer/window/layout_plan.h"
#include "explorer/window/toolbar.h"
#include "explorer/window/window_state.h"
#include "foundation/dpi.h"
#include "library/library_options.h"
#include "preview/preview_options.h"

LayoutResizer gMainLayout;

namespace {

// At 96 dots per inch. The panes need half as much again in the direction in which they line up.
constexpr int kMinWidth = 250;
constexpr int kMinHeight = 280;
// Along the panes the least size grows by half, to make room for both.
constexpr int kAlongPanesParts = 3;
constexpr int kAlongPanesWhole = 2;
constexpr int kOutputsButtonSide = 20;

WindowScale RecordedScale() {
  return gMainLayout.GetScale() > 0 ? WindowScale{gMainLayout.GetScale()} : MainWindowScale();
}

void SquareOutputsButton() {
  LayoutItem* item = gMainLayout.GetItemById(Id(Control::OutputsButton));
  if (!item) return;
  const int side = RecordedScale().ToPixels(kOutputsButtonSide);
  RECT& rect = item->templateRect;
  const int top = rect.top + (rect.bottom - side - rect.top) / 2;
  rect = {rect.left, top, rect.left + side, top + side};
}

// None while a control has no item.
std::optional<ControlPlaces> TemplatePlaces() {
  ControlPlaces places = Explorer_AnchoredControls();
  for (auto& [control, place] : places) {
    const LayoutItem* item = gMainLayout.GetItemById(Id(control));
    if (!item) return std::nullopt;
    const RECT& rect = item->templateRect;
    place.box = {rect.left, rect.top, rect.right, rect.bottom};
  }
  return places;
}

LayoutInput CurrentInput() {
  const RECT client = ClientRectOf(gMainWindow);
  return {.clientWidth = client.right,
          .clientHeight = client.bottom,
          .scale = MainWindowScale(),
          .recordedWidth = gMainLayout.GetBaseSize().cx,
          .recordedHeight = gMainLayout.GetBaseSize().cy,
          .recordedScale = RecordedScale(),
          .hasToolbar = gToolbarWindow != nullptr,
          .stacked = gLayoutFlags.Has(Layout::Vertical),
          .wantsPathBox = !gDisplayFlags.Has(Display::HidePathBox),
          .wantsInfoBox = !gLayoutFlags.Has(Layout::HideInfoBox),
          .peaksHeight = gPeakHeight,
          .treeSize = Explorer_TreeSize()};
}

void Apply(const ControlPlaces& places) {
  for (const auto& [control, place] : places) {
    LayoutItem& item = *gMainLayout.GetItemById(Id(control));
    item.baseRect = {place.box.left, place.box.top, place.box.right, place.box.bottom};
    item.anchors = {place.anchors.left, place.anchors.top, place.anchors.right,
                    place.anchors.bottom};
  }
  gMainLayout.Resize();
  for (const auto& [control, place] : places) {
    if (place.shown) ShowWindow(MainControl(control), *place.shown ? SW_SHOWNA : SW_HIDE);
  }
}

}  // namespace

void Explorer_InitLayout() {
  gMainLayout.Init(gMainWindow);
  for (const auto& [control, place] : Explorer_AnchoredControls()) {
    const auto [left, top, right, bottom] = place.anchors;
    gMainLayout.AddDlgItem(Id(control), {left, top, right, bottom});
  }
  SquareOutputsButton();
}

void Explorer_Layout() {
  if (!gMainWindow) return;
  const LayoutInput input = CurrentInput();
  if (gToolbarWindow) {
    YVK_SetWindowPosDpiAware(gToolbarWindow, nullptr, 0, 0, input.clientWidth,
                             input.scale.ToPixels(kToolbarHeight), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (const auto places = TemplatePlaces()) Apply(Explorer_PlanLayout(*places, input));
  InvalidateRect(gMainWindow, nullptr, FALSE);
}

void Explorer_RequestLayout() {
  if (gMainWindow) SendMessageA(gMainWindow, WM_SIZE, SIZE_RESTORED, 0);
}

POINT Explorer_MinimumSize() {
  const WindowScale scale = MainWindowScale();
  POINT size{scale.ToPixels(kMinWidth), scale.ToPixels(kMinHeight)};
  LONG& alongPanes = gLayoutFlags.Has(Layout::Vertical) ? size.y : size.x;
  alongPanes = kAlongPanesParts * alongPanes / kAlongPanesWhole;
  if (gDockEnabled) return size;

  RECT frame{};
  GetWindowRect(gMainWindow, &frame);
  const RECT client = ClientRectOf(gMainWindow);
  return {size.x + frame.right - frame.left - client.right,
          size.y + std::abs(frame.bottom - frame.top) - client.bottom};
}
