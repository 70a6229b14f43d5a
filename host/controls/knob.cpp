/*
 * A round control for a value from 0 to 1. Drags and wheel turns go through TurnTo, which clamps,
 * stores and reports to the parent by WM_COMMAND as a whole number; a position set by message is
 * stored without a report. Messages also set the centre, the length of a full drag, and a message
 * to send on a double click.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/controls/controls.h"
#include "host/controls/drawn_window.h"
#include "host/theme/palette.h"
#include "host/theme/theme.h"
#include "host_api/messages.h"

namespace host {
namespace {

constexpr float kSweep = 1.5f * std::numbers::pi_v<float>;
constexpr double kWheelStep = 1.0 / 48;
constexpr int kRingThickness = 2;  // For 96 dots per inch.

float AngleOf(double position) {
  // Positions 0, 0.5 and 1 give -135, 0 and 135 degrees, in radians.
  return static_cast<float>(position - 0.5) * kSweep;
}

// Dragging up or to the right turns it up.
class Knob final : public DrawnWindow {
  void Paint(const Painter& painter) override {
    const Box box = ClientBox();
    const Point centre = box.Middle();
    const float thickness = Scaled(kRingThickness);
    // Leaves room for a stroke centred on the radius: 32 pixels with a ring of 2 give 14.5, so the
    // ring ends at 15.5.
    const float radius = (std::min(box.width, box.height) - thickness) / 2 - 0.5f;
    const float angle = AngleOf(position_);
    painter.StrokeArc(centre, radius, AngleOf(0), AngleOf(1), thickness, {kLineColour});
    // A bipolar knob shows its distance from the centre, a plain one from the low end.
    painter.StrokeArc(centre, radius, AngleOf(bipolar_ ? centre_ : 0), angle, thickness,
                      {kAccentColour});
    painter.FillCircle(centre, radius - thickness, {IsPointerIn(box) ? kAccentColour : kInkColour});
    painter.Stroke(OnCircle(centre, radius / 5, angle),
                   OnCircle(centre, radius - 1.5f * thickness, angle), thickness * 0.8f,
                   {kPaperColour});
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case kMsgKnobSetPosition:
        if (lParam) position_ = std::clamp(*reinterpret_cast<const double*>(lParam), 0.0, 1.0);
        break;
      case kMsgKnobSetBipolar:
        bipolar_ = wParam != 0;
        break;
      case kMsgKnobSetParameter:
        if (lParam && wParam == kKnobCentre) centre_ = *reinterpret_cast<const double*>(lParam);
        if (lParam && wParam == kKnobTravel) travel_ = *reinterpret_cast<const int*>(lParam);
        break;
      case kMsgKnobSetResetMessage:
        resetMessage_ = static_cast<UINT>(wParam);
        break;
      default:
        return DrawnWindow::Handle(message, wParam, lParam);
    }
    Repaint();
    return 0;
  }

  void OnDrag(POINT point, POINT previous) override {
    // Screen rows grow downwards, so their change is subtracted. With a travel of 256 at 96 dots
    // per inch, 64 pixels up add 0.25.
    const double pixels = (point.x - previous.x) - (point.y - previous.y);
    TurnTo(position_ + pixels / Scaled(std::max(travel_, 1)));
  }

  void OnWheel(double notches) override { TurnTo(position_ + notches * kWheelStep); }

  void OnDoubleClick(POINT /*point*/) override {
    if (!resetMessage_) return TurnTo(centre_);
    // With a reset message set, TurnTo is passed by, and the parent gets that message in place of
    // WM_COMMAND.
    position_ = centre_;
    TellParent(resetMessage_, 0, reinterpret_cast<LPARAM>(Window()));
  }

  void TurnTo(double position) {
    position_ = std::clamp(position, 0.0, 1.0);
    TellParent(WM_COMMAND, GetDlgCtrlID(Window()), std::lround(position_ * kKnobMaxPosition));
  }

  double position_ = 0.0;
  double centre_ = 0.5;
  bool bipolar_ = false;
  int travel_ = 256;
  UINT resetMessage_ = 0;
};

}  // namespace

void RegisterKnob() {
  DrawnWindow::RegisterAs<Knob>(kKnobClass);
}

}  // namespace host
