/*
 * A horizontal slider that speaks the trackbar messages. Keys, wheel, drags and double clicks meet
 * in MoveTo, which clamps, stores and reports to the parent by WM_HSCROLL; TBM_SETPOS stores
 * without reporting, so a parent that sets the position gets no echo. A window word tells a volume
 * fader, which marks the unity position and returns to it, from a plain one.
 */
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/ascii.h"
#include "foundation/format.h"
#include "host/controls/controls.h"
#include "host/controls/drawn_window.h"
#include "host/controls/volume_scale.h"
#include "host/function_table.h"
#include "host/theme/palette.h"
#include "host/theme/theme.h"
#include "host_api/messages.h"

namespace host {
namespace {

constexpr int kStep = 10;

// For 96 dots per inch.
constexpr int kTrackThickness = 4;
constexpr int kThumbRing = 2;
constexpr int kLargestThumbRadius = 7;

class Fader final : public DrawnWindow {
  void Paint(const Painter& painter) override {
    const Box box = ClientBox();
    const float y = box.Middle().y;
    const Point thumb = {ColumnOf(position_), y};
    // Drawn first, so that the track and the thumb lie over the mark.
    if (IsVolume()) {
      painter.Fill({static_cast<int>(ColumnOf(kUnityPosition)), 1, 1, box.height - 2},
                   {kFaintColour});
    }
    painter.Stroke(thumb, {ColumnOf(kFaderMaxPosition), y}, Scaled(kTrackThickness), {kLineColour});
    painter.Stroke({ColumnOf(0), y}, thumb, Scaled(kTrackThickness), {kAccentColour});
    const bool active = HasFocus() || IsPointerIn(box);
    painter.FillCircle(thumb, ThumbRadius(), {active ? kAccentColour : kInkColour});
    painter.FillCircle(thumb, ThumbRadius() - Scaled(kThumbRing), {kPaperColour});
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case TBM_GETPOS:
        return position_;
      case WM_GETDLGCODE:
        // Otherwise a dialog would take the arrow keys to move the focus.
        return DLGC_WANTARROWS;
      case TBM_SETPOS:
        position_ = std::clamp(static_cast<int>(lParam), 0, kFaderMaxPosition);
        break;
      case kMsgFaderSetText:
        (wParam == kFaderName ? name_ : value_) =
            TextOrEmpty(reinterpret_cast<const char*>(lParam));
        SetTooltip(name_ + ": " + value_);
        break;
      case WM_KEYDOWN:
        if (wParam == VK_RIGHT || wParam == VK_UP) MoveTo(position_ + kStep);
        if (wParam == VK_LEFT || wParam == VK_DOWN) MoveTo(position_ - kStep);
        break;
      default:
        return DrawnWindow::Handle(message, wParam, lParam);
    }
    Repaint();
    return 0;
  }

  // Grabbing the thumb leaves it where it is, so that the volume never jumps by accident.
  void OnPress(POINT point) override {
    SetFocus(Window());
    // With the thumb at column 50, a press at 53 keeps an offset of 3, so dragging to 63 puts the
    // thumb at 60. A press beyond the radius brings the thumb to the pointer at once.
    grabOffset_ = point.x - ColumnOf(position_);
    if (std::abs(grabOffset_) <= ThumbRadius()) return;
    grabOffset_ = 0;
    OnDrag(point, point);
  }

  void OnDrag(POINT point, POINT /*previous*/) override {
    // At least 1, so that a window no wider than the thumb causes no division by zero.
    const float travel = std::max(ColumnOf(kFaderMaxPosition) - ColumnOf(0), 1.0f);
    MoveTo((point.x - grabOffset_ - ColumnOf(0)) / travel * kFaderMaxPosition);
  }

  void OnDoubleClick(POINT /*point*/) override {
    // Handle has just captured the mouse; if that were kept, the next small movement would drag
    // the thumb off again.
    ReleaseCapture();
    MoveTo(IsVolume() ? kUnityPosition : kFaderMaxPosition / 2);
  }

  void OnWheel(double notches) override { MoveTo(position_ + notches * kStep); }

  void MoveTo(double position) {
    // Stored before the parent hears of it, so that a TBM_GETPOS from its handler finds the new
    // position. The message has 16 bits for the position.
    position_ = std::lround(std::clamp<double>(position, 0, kFaderMaxPosition));
    TellParent(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, position_),
               reinterpret_cast<LPARAM>(Window()));
  }

  bool IsVolume() const { return GetWindowLongW(Window(), kFaderIsVolumeWord) == 1; }
  float ThumbRadius() const {
    return std::min(ClientBox().height / 2, Scaled(kLargestThumbRadius));
  }
  float ColumnOf(int position) const {
    // A width of 214 and a radius of 7 put the ends at 7 and 207, so the thumb stays whole at
    // either end.
    return ThumbRadius() + (ClientBox().width - 2 * ThumbRadius()) * position / kFaderMaxPosition;
  }

  int position_ = 0;
  float grabOffset_ = 0;
  std::string name_;
  std::string value_;
};

}  // namespace

void RegisterFader() {
  DrawnWindow::RegisterAs<Fader>(kFaderClass, sizeof(LONG));
}

void AddVolumeFunctions(FunctionTable& table) {
  table.SLIDER2DB = DecibelsAtPosition;
  table.DB2SLIDER = PositionOfDecibels;
  // The caller passes no size, so its buffer must have room for kVolumeTextSize characters.
  table.mkvolstr = [](char* buffer, double gain) {
    YVK_CopyStringBounded(buffer, VolumeText(gain), kVolumeTextSize);
  };
}

}  // namespace host
