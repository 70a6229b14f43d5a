/*
 * Ties a window to a C++ object: the window's user data points to a shared pointer on the heap,
 * set at creation and deleted with the last message. Route passes messages to the object's virtual
 * Handle, which turns mouse input into press, drag, hover and release calls, and painting into a
 * call that draws off screen. Mouse capture serves as the pressed state, so there is no flag to
 * keep in step.
 */
#include "host/controls/drawn_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include "foundation/wide_text.h"
#include "host/theme/palette.h"
#include "host/theme/theme.h"

namespace host {
namespace {

using Owner = std::shared_ptr<DrawnWindow>;

Owner* OwnerOf(HWND window) {
  return reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

Painter::Painter(Bitmap& bitmap) : Canvas(&bitmap), dc_(bitmap.DeviceContext()) {
  SelectObject(dc_, InterfaceFont());
  SetBkMode(dc_, TRANSPARENT);
}

void Painter::Text(std::string_view text, Box box, Argb colour, UINT align) const {
  if (box.width <= 0) return;
  RECT rect = {box.x, box.y, box.Right(), box.Bottom()};
  SetTextColor(dc_, ToColorRef(colour));
  DrawTextW(dc_, Widen(text).c_str(), -1, &rect,
            align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  // GDI may hold the text back in a batch; this puts it in the bitmap before other drawing goes
  // on.
  GdiFlush();
}

int TextWidth(std::string_view text) {
  const WindowDC screen(nullptr);
  const ScopedSelectObject font(screen.Get(), InterfaceFont());
  const std::wstring wide = Widen(text);
  SIZE size = {};
  GetTextExtentPoint32W(screen.Get(), wide.c_str(), static_cast<int>(wide.size()), &size);
  return size.cx;
}

void DrawnWindow::RegisterProcedure(const char* className, int extraBytes, WNDPROC procedure) {
  const std::wstring name = Widen(className);
  WNDCLASSW info = {};
  // Without CS_DBLCLKS the second press would come as a plain WM_LBUTTONDOWN, and OnDoubleClick
  // would never be called.
  info.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  info.lpfnWndProc = procedure;
  info.cbWndExtra = extraBytes;
  info.hInstance = GetModuleHandleW(nullptr);
  info.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  info.lpszClassName = name.c_str();
  RegisterClassW(&info);
}

void DrawnWindow::Attach(HWND window, std::shared_ptr<DrawnWindow> object) {
  object->window_ = window;
  SetWindowLongPtrW(window, GWLP_USERDATA,
                    reinterpret_cast<LONG_PTR>(new Owner(std::move(object))));
}

LRESULT DrawnWindow::Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Owner* owner = OwnerOf(window);
  // Some messages come before WM_NCCREATE, when no object is attached yet.
  if (!owner) return DefWindowProcW(window, message, wParam, lParam);
  // A click may destroy the window while its handler still runs.
  const Owner object = *owner;
  if (message == WM_NCDESTROY) {
    // Cleared before the delete, so that no later call finds a dead pointer; `object` keeps the
    // instance alive for the Handle call below.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete owner;
  }
  return object->Handle(message, wParam, lParam);
}

LRESULT DrawnWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // Cases that break go on to a repaint; those that return skip it.
  switch (message) {
    case WM_PAINT:
      PaintBuffered();
      return 0;
    case WM_ERASEBKGND:
      // Claims that the background is erased. PaintBuffered covers the whole client area, and
      // erasing first would flicker.
      return 1;
    case WM_MOUSEMOVE:
      TrackPointer(point);
      return 0;
    case WM_DESTROY:
      // The tooltip was created without an owner window, so it does not go away with this one.
      if (tooltip_) DestroyWindow(tooltip_);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetCapture(window_);
      pointer_ = point;
      message == WM_LBUTTONDOWN ? OnPress(point) : OnDoubleClick(point);
      break;
    case WM_LBUTTONUP:
      // A handler may have given up the capture since the press; then there is no release to
      // report.
      if (!IsPressed()) return 0;
      ReleaseCapture();
      OnRelease(point);
      break;
    case WM_MOUSEWHEEL:
      // Finer wheels send parts of a notch: a delta of 60 gives 0.5.
      OnWheel(static_cast<double>(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA);
      break;
    case WM_MOUSELEAVE:
      hovering_ = false;
      break;
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      break;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
  Repaint();
  return 0;
}

Box DrawnWindow::ClientBox() const {
  RECT rect = {};
  GetClientRect(window_, &rect);
  return {0, 0, rect.right, rect.bottom};
}

void DrawnWindow::SetTooltip(std::string_view text) {
  std::wstring wide = Widen(text);
  TTTOOLINFOW tool = {};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(window_);
  tool.lpszText = wide.data();
  // Chosen while tooltip_ is still null on the first call: a new tooltip needs the tool added
  // before its text can be updated.
  const UINT request = tooltip_ ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW;
  if (!tooltip_) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, nullptr,
                               nullptr, nullptr, nullptr);
  }
  SendMessageW(tooltip_, request, 0, reinterpret_cast<LPARAM>(&tool));
}

void DrawnWindow::TellParent(UINT message, WPARAM wParam, LPARAM lParam) const {
  SendMessageW(GetParent(window_), message, wParam, lParam);
}

void DrawnWindow::PaintBuffered() {
  const Box box = ClientBox();
  Bitmap bitmap(BitmapKind::WithDeviceContext, box.width, box.height);
  const Painter painter(bitmap);
  painter.Fill(box, {FaceColour()});
  Paint(painter);

  PAINTSTRUCT paint;
  // BeginPaint also marks the window as up to date; without it WM_PAINT would keep coming.
  const HDC dc = BeginPaint(window_, &paint);
  BitBlt(dc, 0, 0, box.width, box.height, bitmap.DeviceContext(), 0, 0, SRCCOPY);
  EndPaint(window_, &paint);
}

void DrawnWindow::TrackPointer(POINT point) {
  // A leave request serves only once, so it is renewed when the pointer comes back in.
  if (!std::exchange(hovering_, true)) {
    TRACKMOUSEEVENT request = {sizeof request, TME_LEAVE, window_, 0};
    TrackMouseEvent(&request);
  }
  // Windows also sends WM_MOUSEMOVE when the pointer has not moved, so the previous point is kept
  // to tell a real drag.
  const POINT previous = std::exchange(pointer_, point);
  if (!IsPressed()) {
    OnHover(point);
  } else if (point.x != previous.x || point.y != previous.y) {
    OnDrag(point, previous);
  }
  Repaint();
}

}  // namespace host
