// A row of buttons for the commands of the module's customisable toolbar.
#include <algorithm>
#include <set>
#include <vector>

#include "foundation/ascii.h"
#include "host/actions/custom_menus.h"
#include "host/actions/registrations.h"
#include "host/controls/controls.h"
#include "host/controls/drawn_window.h"
#include "host/function_table.h"
#include "host/theme/icons.h"
#include "host/theme/palette.h"
#include "host/theme/theme.h"

namespace host {
namespace {

constexpr char kToolbarClass[] = "TERVOXtoolbar";

// For 96 dots per inch.
constexpr int kFirstButtonLeft = 4;
constexpr int kNarrowestButton = 36;
constexpr int kLabelPadding = 10;
constexpr int kButtonMargin = 2;  // Above and below a button, and between two.
constexpr int kLabelHeight = 15;
constexpr int kIconSide = 16;

// Holds each window from its creation in CreateToolbar until its Toolbar is destroyed, so that a
// refresh can reach them all.
std::set<HWND> gToolbars;

struct Button {
  MenuEntry entry;
  Box box;
  bool labelled = false;
};

// Labels are left out when they do not all fit.
std::vector<Button> LayOut(CustomMenu& menu, Box area, bool labelled = true) {
  std::vector<Button> buttons;
  int x = Scaled(kFirstButtonLeft);
  for (const MenuEntry& entry : menu.ShownCommands()) {
    // The text is measured only when labels are wanted; without them every button has the
    // narrowest width.
    const int width = std::max(Scaled(kNarrowestButton),
                               labelled ? TextWidth(entry.text) + Scaled(kLabelPadding) : 0);
    buttons.push_back(
        {entry, Box{x, 0, width, area.height}.Inset(0, Scaled(kButtonMargin)), labelled});
    x += width + Scaled(kButtonMargin);
  }
  // By now x is past the last button and its margin. At 96 dots per inch, texts 60 and 20 wide
  // give buttons of 70 and 36, so x goes 4, 76, 114. An area 110 wide then causes a second pass
  // without labels, which ends at 80. That pass returns whatever it gets, so the recursion is one
  // level deep and its buttons may still run past the edge.
  return labelled && x > area.width ? LayOut(menu, area, false) : buttons;
}

// Painting lays out the row and stores it; the pointer and key handlers work on that stored row,
// so they agree with what is on the screen.
class Toolbar final : public DrawnWindow {
 public:
  ~Toolbar() override { gToolbars.erase(Window()); }

 private:
  void Paint(const Painter& painter) override {
    // The dereference relies on CreateToolbar, which makes no window while there is no custom
    // toolbar.
    buttons_ = LayOut(*FindCustomToolbar(), ClientBox());
    for (const Button& button : buttons_) PaintButton(painter, button);
  }

  void PaintButton(const Painter& painter, const Button& button) const {
    const int state = QueryToggleState(GetParent(Window()), button.entry.command);
    // Focus is recognised by address, so the argument has to be an element of buttons_ itself and
    // not a copy.
    const bool focused = HasFocus() && &button == Focused();
    const Argb colour = PaintButtonPlate(
        painter, button.box, {state > 0, IsPointerIn(button.box), IsPressed(), focused});
    const Box& box = button.box;
    const int labelHeight = button.labelled ? Scaled(kLabelHeight) : 0;
    const int side = Scaled(kIconSide);
    // The icon is centred in the space above the label. The added 1 rounds an odd remainder up: a
    // box 31 high without a label puts a 16 high icon at 8.
    const Box picture = {box.x + (box.width - side) / 2,
                         box.y + (box.height - labelHeight - side + 1) / 2, side, side};
    const char* iconName = ToolbarIconName(FindCustomToolbar()->name, button.entry.command, state);
    if (const ThemeIcon* icon = FindIcon(TextOrEmpty(iconName))) {
      DrawThemeIcon(painter, *icon, picture, colour);
    } else {
      // A command without an icon still gets a mark in its toggle colour.
      painter.FillCircle(picture.Middle(), side / 4.0f, {colour});
    }
    if (!button.labelled) return;
    painter.Text(button.entry.text, {box.x, box.Bottom() - labelHeight - 1, box.width, labelHeight},
                 colour, DT_CENTER);
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_KEYDOWN || buttons_.empty())
      return DrawnWindow::Handle(message, wParam, lParam);
    // Both directions wrap: with four buttons, right from 3 gives 0 and left from 0 gives 3. The
    // modulo and the size need a row that is not empty, which the test above ensures.
    if (wParam == VK_RIGHT || wParam == VK_DOWN) focus_ = (focus_ + 1) % buttons_.size();
    if (wParam == VK_LEFT || wParam == VK_UP) focus_ = (focus_ ? focus_ : buttons_.size()) - 1;
    Repaint();
    if (wParam == VK_SPACE) Run(Focused());
    return 0;
  }

  void OnHover(POINT point) override {
    const Button* button = ButtonAt(point);
    SetTooltip(button && !button->labelled ? button->entry.text : "");
  }

  void OnRelease(POINT point) override { Run(ButtonAt(point)); }

  void Run(const Button* button) const {
    if (button) TellParent(WM_COMMAND, button->entry.command, 0);
  }

  // The focus index is kept when the row is laid out again and can lie beyond a row that became
  // shorter. The result is then null, which Run ignores.
  const Button* Focused() const { return focus_ < buttons_.size() ? &buttons_[focus_] : nullptr; }

  // The pointer leads into buttons_ and holds only until the next paint replaces that vector.
  const Button* ButtonAt(POINT point) const {
    const auto found = std::ranges::find_if(
        buttons_, [&](const Button& button) { return button.box.Contains(point.x, point.y); });
    return found != buttons_.end() ? &*found : nullptr;
  }

  std::vector<Button> buttons_;  // As last painted.
  size_t focus_ = 0;
};

HWND CreateToolbar(HWND parent, const char* identifier) {
  if (TextOrEmpty(identifier) != "toolbar:explorer" || !FindCustomToolbar()) return nullptr;
  // The window starts hidden and without a size; placing and showing it is left to the caller.
  const HWND toolbar = CreateWindowExA(0, kToolbarClass, "", WS_CHILD, 0, 0, 0, 0, parent, nullptr,
                                       nullptr, nullptr);
  if (toolbar) gToolbars.insert(toolbar);
  return toolbar;
}

}  // namespace

void RegisterToolbar() {
  DrawnWindow::RegisterAs<Toolbar>(kToolbarClass);
}

void AddToolbarFunctions(FunctionTable& table) {
  table.GenericToolbarCreateByIDStr = CreateToolbar;
  // Both arguments are ignored and every toolbar is invalidated. The paint that follows reads the
  // shown commands and their states anew.
  table.RefreshToolbars = [](int /*command*/, const char* /*group*/) {
    for (const HWND toolbar : gToolbars) InvalidateRect(toolbar, nullptr, FALSE);
  };
}

}  // namespace host
