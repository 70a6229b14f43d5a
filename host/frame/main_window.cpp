/*
 * Builds the frame window and divides its client area among the project view, the docker and the
 * status line. No rectangles are stored: painting, mouse handling and placement each compute the
 * layout anew from the client size, the docked window and the docker's percentage. Dragging the
 * docker's tab changes that percentage and lays the window out again; letting go saves it. The
 * project view must exist before a layout has any effect.
 */
#include "host/frame/main_window.h"

#include <algorithm>

#include "foundation/format.h"
#include "foundation/utf8_windows.h"
#include "host/actions/keys.h"
#include "host/actions/registrations.h"
#include "host/application.h"
#include "host/configuration.h"
#include "host/controls/drawn_window.h"
#include "host/frame/docker.h"
#include "host/frame/host_commands.h"
#include "host/frame/project_view.h"
#include "host/resources/resource_ids.h"
#include "host/theme/icons.h"
#include "host/theme/palette.h"
#include "host/theme/theme.h"
#include "host_api/messages.h"

namespace host {
namespace {

constexpr char kMainClass[] = "TERVOXmain";
constexpr char kDockerShareKey[] = "dockershare";
// Counted from zero, so this is the third popup of the menu bar. It has to follow the order in the
// menu resource.
constexpr int kViewMenuPosition = 2;

// For 96 dots per inch.
constexpr int kInitialWidth = 1280;
constexpr int kInitialHeight = 860;
constexpr int kStatusHeight = 20;
constexpr int kTabHeight = 22;
constexpr int kCloseButtonMargin = 2;
constexpr int kCloseIconInset = 3;
constexpr int kBarTextInset = 8;

// The docker's share of the window, in percent.
constexpr int kWholeWindow = 100;
constexpr int kDefaultDockerShare = 70;
// The limits leave the project view between 10 and 80 percent of the work area, so that neither
// part can be dragged out of sight.
constexpr int kSmallestDockerShare = 20;
constexpr int kLargestDockerShare = 90;

HWND gWindow = nullptr;
std::string gStatus;
int gDockerPercent = kDefaultDockerShare;

struct FrameLayout {
  Box work;  // All but the status line.
  Box status;
  Box project;
  // This box and the next stay empty while nothing is docked.
  Box tab = {};  // Above the docked window. Dragging it moves the split.
  Box docked = {};

  // A square as high as the tab. With a tab ending at 1280 and 22 high, at 96 dots per inch, it
  // starts at 1280 - 22 - 2 = 1256.
  Box CloseButton() const {
    return {tab.Right() - tab.height - Scaled(kCloseButtonMargin), tab.y, tab.height, tab.height};
  }
};

// For a client area of 1000 by 820 at 96 dots per inch, the work area is 800 high. A bottom docker
// of 70 percent takes 560 of that and the project view 240; the tab then covers 240 to 262, and
// the docked window the remaining 538.
FrameLayout ComputeLayout() {
  RECT client = {};
  GetClientRect(gWindow, &client);
  const Box work = {0, 0, client.right, std::max<int>(client.bottom - Scaled(kStatusHeight), 0)};
  FrameLayout layout = {work, {0, work.height, work.width, Scaled(kStatusHeight)}, work};
  if (!DockedWindow()) return layout;

  const DockerSide side = DockedSide();
  const bool beside = side == DockerSide::Left || side == DockerSide::Right;
  const bool first = side == DockerSide::Left || side == DockerSide::Top;
  // Pointers to members select the axis, so that the same arithmetic serves all four sides.
  const auto [start, extent] =
      beside ? std::pair(&Box::x, &Box::width) : std::pair(&Box::y, &Box::height);
  Box docker = work;
  docker.*extent = work.*extent * gDockerPercent / kWholeWindow;
  // The project view gets the remainder, not a percentage of its own, so rounding leaves no gap
  // between the two.
  layout.project.*extent -= docker.*extent;
  // Whichever part comes second starts where the first ends. This relies on the work area starting
  // at zero.
  first ? layout.project.*start = docker.*extent : docker.*start = layout.project.*extent;

  layout.tab = {docker.x, docker.y, docker.width, Scaled(kTabHeight)};
  layout.docked = {docker.x, layout.tab.Bottom(), docker.width,
                   std::max(docker.height - layout.tab.height, 0)};
  return layout;
}

// How much the docker grows when the pointer moves by this much: it grows as its inner edge moves
// away from the side of the window that it sits on.
int DockerGrowth(DockerSide side, int right, int down) {
  // Coordinates grow downwards, so moving up by 10 percent gives down = -10, and a bottom docker
  // grows by 10.
  switch (side) {
    case DockerSide::Bottom:
      return -down;
    case DockerSide::Left:
      return right;
    case DockerSide::Top:
      return down;
    case DockerSide::Right:
      return -right;
  }
  return 0;
}

void Place(HWND window, Box box) {
  SetWindowPos(window, nullptr, box.x, box.y, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PrepareViewMenu(HMENU menu) {
  for (const GlobalActionRecord* action : gRegistered.globalActions) {
    // The menu is prepared each time it opens. Without this deletion the actions would pile up,
    // and a key changed in the meantime would still show its old name. Inserting at position 0
    // puts the last registered action on top.
    DeleteMenu(menu, action->command, MF_BYCOMMAND);
    const std::string text = Format("%s\t%s", action->description, KeyName(KeyOf(*action)).c_str());
    YVK_InsertMenuUTF8(menu, 0, MF_BYPOSITION | MF_STRING, action->command, text.c_str());
  }
  const auto anyAnswers = [](ScreensetAction question) {
    return std::ranges::any_of(gRegistered.screensetClients,
                               [&](const ScreensetClient& client) { return client.Ask(question); });
  };
  // The item is grey unless some client has a window to dock, and ticked if any client says that
  // it is docked.
  EnableMenuItem(menu, ID_TOGGLE_DOCKING,
                 anyAnswers(ScreensetAction::GetWindow) ? MF_ENABLED : MF_GRAYED);
  CheckMenuItem(menu, ID_TOGGLE_DOCKING,
                anyAnswers(ScreensetAction::IsDocked) ? MF_CHECKED : MF_UNCHECKED);
  // Runs last, so that the hooks find the host's own entries already up to date.
  RunMenuHooks(kHostViewMenuName, menu, MenuHookPhase::AboutToShow);
}

class Frame final : public DrawnWindow {
  void Paint(const Painter& painter) override {
    const FrameLayout layout = ComputeLayout();
    PaintBar(painter, layout.status, gStatus);
    if (!DockedWindow()) return;
    PaintBar(painter, layout.tab, DockedTitle());
    const Box close = layout.CloseButton();
    DrawThemeIcon(painter, *FindIcon(kCloseIcon),
                  close.Inset(Scaled(kCloseIconInset), Scaled(kCloseIconInset)),
                  IsPointerIn(close) ? kAccentColour : kFaintColour);
  }

  static void PaintBar(const Painter& painter, Box box, std::string_view text) {
    painter.Fill(box, {kPanelColour});
    painter.Fill({box.x, box.y, box.width, 1}, {kLineColour});
    painter.Text(text, box.Inset(Scaled(kBarTextInset), 0), kInkColour);
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_SIZE:
        // A minimised window has no client area, and a layout would squeeze its children to
        // nothing.
        if (wParam != SIZE_MINIMIZED) LayOutMainWindow();
        return 0;
      case WM_SETFOCUS:
        // The frame has no use for the focus and passes it on. The docker relies on this when it
        // removes a focused window.
        SetFocus(ProjectView());
        return 0;
      case WM_ACTIVATEAPP:
        TellExplorer(kMsgHostActivation, wParam);
        return 0;
      case WM_INITMENUPOPUP:
        // The message comes for every popup, so the handle is compared to pick out the View menu.
        if (const auto menu = reinterpret_cast<HMENU>(wParam);
            menu == GetSubMenu(GetMenu(Window()), kViewMenuPosition)) {
          PrepareViewMenu(menu);
        }
        return 0;
      case WM_COMMAND:
        // The low word holds the identifier; the high word only tells a menu from an accelerator
        // or a control.
        RunHostCommand(LOWORD(wParam));
        return 0;
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORLISTBOX:
      case WM_CTLCOLORBTN:
      case WM_CTLCOLORDLG:
      case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(ControlBrush(message, reinterpret_cast<HDC>(wParam)));
      case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
      default:
        return DrawnWindow::Handle(message, wParam, lParam);
    }
  }

  void OnPress(POINT point) override {
    const FrameLayout layout = ComputeLayout();
    closing_ = layout.CloseButton().Contains(point.x, point.y);
    // A press off the tab, such as one on the status line, gives up the mouse capture, so that it
    // does not go on as a drag of the split.
    if (!layout.tab.Contains(point.x, point.y)) ReleaseCapture();
    pressedAt_ = point;
    percentAtPress_ = gDockerPercent;
  }

  void OnDrag(POINT point, POINT /*previous*/) override {
    if (closing_) return;
    const Box work = ComputeLayout().work;
    // Measured from the press and not from the previous point. Moves of one pixel in 800 each
    // round to 0 percent, so adding up single steps would lose a slow drag.
    const int right = MulDiv(point.x - pressedAt_.x, kWholeWindow, work.width);
    const int down = MulDiv(point.y - pressedAt_.y, kWholeWindow, work.height);
    // With a bottom docker at 70 percent and a work area 800 high, moving up by 80 pixels gives
    // down = -10 and a share of 80 percent.
    gDockerPercent = LimitShare(percentAtPress_ + DockerGrowth(DockedSide(), right, down));
    LayOutMainWindow();
  }

  // The share is written once at the end, not at every step of the drag. Closing needs both press
  // and release on the button, so sliding off it calls the closing off.
  void OnRelease(POINT point) override {
    if (!closing_) {
      WriteSetting(kDockerShareKey, std::to_string(gDockerPercent));
    } else if (ComputeLayout().CloseButton().Contains(point.x, point.y)) {
      // The docked window is only told to cancel, as a dialog is by Escape. The host does not
      // undock it here.
      SendMessageW(DockedWindow(), WM_COMMAND, IDCANCEL, 0);
    }
  }

 public:
  static int LimitShare(int percent) {
    return std::clamp(percent, kSmallestDockerShare, kLargestDockerShare);
  }

 private:
  bool closing_ = false;
  POINT pressedAt_ = {};
  int percentAtPress_ = 0;
};

}  // namespace

void CreateMainWindow() {
  // A stored share may lie outside the limits, so it is held to them like a dragged one.
  gDockerPercent = Frame::LimitShare(ReadSetting(kDockerShareKey, gDockerPercent));
  RECT screen = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
  // The work area leaves out the taskbar. At 144 dots per inch the wanted size is 1920 by 1290;
  // with a work area of 1920 by 1040, the height is cut to 1040.
  const int width = std::min<int>(Scaled(kInitialWidth), screen.right - screen.left);
  const int height = std::min<int>(Scaled(kInitialHeight), screen.bottom - screen.top);

  const HINSTANCE program = GetModuleHandleW(nullptr);
  DrawnWindow::RegisterAs<Frame>(kMainClass);
  gWindow = CreateWindowExA(0, kMainClass, kHostName, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            (screen.left + screen.right - width) / 2,
                            (screen.top + screen.bottom - height) / 2, width, height, nullptr,
                            LoadMenuW(program, MAKEINTRESOURCEW(IDM_MAIN)), program, nullptr);
  SendMessageW(gWindow, WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(LoadIconW(program, MAKEINTRESOURCEW(IDI_HOST))));
  CreateProjectView(gWindow);
  // Earlier size messages had no effect for want of a project view, so the first layout is made
  // here.
  LayOutMainWindow();
}

HWND MainWindow() {
  return gWindow;
}

void LayOutMainWindow() {
  if (!ProjectView()) return;
  const FrameLayout layout = ComputeLayout();
  Place(ProjectView(), layout.project);
  if (DockedWindow()) Place(DockedWindow(), layout.docked);
  // The tab and the status line are painted by the frame itself and have to follow the new layout.
  InvalidateRect(gWindow, nullptr, FALSE);
}

// The text stays until the next call replaces it.
void ShowStatus(std::string text) {
  gStatus = std::move(text);
  InvalidateRect(gWindow, nullptr, FALSE);
}

}  // namespace host
