// The base of the windows that the host draws itself. Each window owns one object of its class,
// which paints off screen and hears of the mouse in plain terms.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>

#include "host/raster/bitmap.h"
#include "host/raster/canvas.h"

namespace host {

// A canvas that can also write in the interface font.
class Painter : public Canvas {
 public:
  explicit Painter(Bitmap& bitmap);

  // One line, centred vertically, cut with an ellipsis. `align` is DT_LEFT, DT_CENTER or DT_RIGHT.
  void Text(std::string_view text, Box box, Argb colour, UINT align = DT_LEFT) const;

 private:
  HDC dc_;
};

int TextWidth(std::string_view text);

class DrawnWindow {
 public:
  virtual ~DrawnWindow() = default;

  // Makes the class known to the whole process, so that the module's dialogs can use it.
  template <typename Derived>
  static void RegisterAs(const char* className, int extraBytes = 0) {
    RegisterProcedure(className, extraBytes, Procedure<Derived>);
  }

 protected:
  // The background is already filled with the face colour.
  virtual void Paint(const Painter& painter) = 0;
  // Overriders pass what they do not handle on to this.
  virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  virtual void OnPress(POINT /*point*/) {}
  virtual void OnDoubleClick(POINT point) { OnPress(point); }
  virtual void OnDrag(POINT /*point*/, POINT /*previous*/) {}
  virtual void OnRelease(POINT /*point*/) {}
  virtual void OnHover(POINT /*point*/) {}
  virtual void OnWheel(double /*notches*/) {}

  HWND Window() const { return window_; }
  Box ClientBox() const;
  bool IsPressed() const { return GetCapture() == window_; }
  bool IsPointerIn(Box box) const { return hovering_ && box.Contains(pointer_.x, pointer_.y); }
  bool HasFocus() const { return GetFocus() == window_; }
  void Repaint() const { InvalidateRect(window_, nullptr, FALSE); }
  void SetTooltip(std::string_view text);
  void TellParent(UINT message, WPARAM wParam, LPARAM lParam) const;

 private:
  template <typename Derived>
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) Attach(window, std::make_shared<Derived>());
    return Route(window, message, wParam, lParam);
  }
  static void RegisterProcedure(const char* className, int extraBytes, WNDPROC procedure);
  static void Attach(HWND window, std::shared_ptr<DrawnWindow> object);
  static LRESULT Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  void PaintBuffered();
  void TrackPointer(POINT point);

  HWND window_ = nullptr;
  HWND tooltip_ = nullptr;
  POINT pointer_ = {};
  bool hovering_ = false;
};

}  // namespace host
