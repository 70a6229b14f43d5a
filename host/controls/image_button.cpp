/*
 * A flat button that shows a theme icon on a plate tinted by its state, and tells its parent of
 * clicks by WM_COMMAND. The icon and the tooltip text arrive by message. A press counts once the
 * mouse is released inside, and BM_CLICK reports in the same way without the mouse.
 */
#include "foundation/ascii.h"
#include "host/controls/controls.h"
#include "host/controls/drawn_window.h"
#include "host/theme/icons.h"
#include "host/theme/palette.h"
#include "host/theme/theme.h"
#include "host_api/messages.h"

namespace host {
namespace {

// For 96 dots per inch.
constexpr int kIconSide = 16;
constexpr int kCornerRadius = 4;

// How strongly the plate shows each state, from 0 to 1.
constexpr float kLitStrength = 0.14f;
constexpr float kHotStrength = 0.1f;
constexpr float kPressedStrength = 0.12f;
constexpr float kFocusFrameStrength = 0.6f;

class ImageButton final : public DrawnWindow {
  void Paint(const Painter& painter) override {
    if (!icon_) return;
    const Box box = ClientBox();
    const Argb colour =
        PaintButtonPlate(painter, box, {IsLit(*icon_), IsPointerIn(box), IsPressed(), HasFocus()});
    // At 96 dots per inch a button 24 pixels wide leaves 4 on either side of the icon; one
    // narrower than the icon leaves none.
    const int margin = std::max(box.width - Scaled(kIconSide), 0) / 2;
    DrawThemeIcon(painter, *icon_, box.Inset(margin, margin),
                  IsWindowEnabled(Window()) ? colour : kLineColour);
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == BM_SETIMAGE && wParam == kButtonThemeImage) {
      // Only the pointer is kept, so the icon must stay in place for as long as the button shows
      // it.
      icon_ = reinterpret_cast<const ThemeIcon*>(lParam);
      Repaint();
    } else if (message == BM_GETIMAGE) {
      return reinterpret_cast<LRESULT>(icon_);
    } else if (message == kMsgButtonSetDescription && wParam == kButtonDescriptionKey) {
      SetTooltip(TextOrEmpty(reinterpret_cast<const char*>(lParam)));
    } else if (message == BM_CLICK) {
      Click();
    }
    return DrawnWindow::Handle(message, wParam, lParam);
  }

  void OnRelease(POINT point) override {
    // Moving off the button before letting go calls the click off.
    if (ClientBox().Contains(point.x, point.y)) Click();
  }

  // The window is not passed along: to the play command, a parameter is the path of a file.
  void Click() const { TellParent(WM_COMMAND, GetDlgCtrlID(Window()), 0); }

  const ThemeIcon* icon_ = nullptr;
};

}  // namespace

Argb PaintButtonPlate(const Canvas& canvas, Box box, ButtonLook look) {
  // The states add up: hot and pressed give 0.1 + 0.12 = 0.22, an idle button 0. A press counts
  // only under the pointer, so the plate fades when the pointer is dragged off.
  const float strength = kLitStrength * look.lit + kHotStrength * look.hot +
                         kPressedStrength * (look.hot && look.pressed);
  const Argb colour = look.lit ? kAccentColour : kInkColour;
  canvas.FillRounded(box, Scaled(kCornerRadius), {colour, strength});
  if (look.focused) canvas.Frame(box, {kAccentColour, kFocusFrameStrength});
  return colour;
}

void RegisterImageButton() {
  DrawnWindow::RegisterAs<ImageButton>(kImageButtonClass);
}

}  // namespace host
