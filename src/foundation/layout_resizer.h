// Keeps the controls of a resizable dialog in place as the dialog grows and shrinks.
//
// Rectangles are in the parent's client coordinates at the DPI it had at Init; a resize pass
// scales them to the DPI it has then.
#pragma once

#include <windows.h>

#include <span>

#include "foundation/typed_buffer.h"
#include "host_api/raster.h"

// The share of the parent's growth that each edge follows, from 0 (none) to 1 (all).
struct LayoutAnchors {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

// Something that is laid out like a control but is not a window.
class LayoutChild {
 public:
  virtual int GetId() = 0;
  virtual void SetRect(const RECT& rect) = 0;
  virtual RECT GetRect() = 0;

 protected:
  ~LayoutChild() = default;
};

struct LayoutItem {
  HWND window = nullptr;
  // What a pass starts from; the owner may rewrite it between passes.
  RECT baseRect = {};
  // As added; the resizer never changes it.
  RECT templateRect = {};
  // The result of the last pass, before DPI scaling.
  RECT lastRect = {};
  LayoutAnchors anchors = {};
  LayoutChild* child = nullptr;
};

struct ResizePass {
  // Null lays out every item.
  HWND onlyWindow = nullptr;
  // Stores the rectangles and moves nothing.
  bool computeOnly = false;
  POINT offset = {};
};

class LayoutResizer {
 public:
  // Starts over with no items. The base size is that of `rect`, or of the parent's client area.
  void Init(HWND parent, const RECT* rect = nullptr);

  HWND GetParent() const { return parent_; }
  // The parent's DPI scale at Init; 0, for good, when DPI scales are not available.
  int GetScale() const { return scale_; }
  SIZE GetBaseSize() const { return baseSize_; }
  void SetBaseSize(SIZE size) { baseSize_ = size; }
  // The client size below which the items stop moving.
  SIZE GetMinSize(bool withMargins = false) const;
  void SetMinSize(SIZE size) { minSize_ = size; }
  void SetMargins(const RECT& margins) { margins_ = margins; }

  // These return the item's index, or -1 when nothing was added. Without `rect` the item starts
  // where its window is.
  int AddWindow(HWND window, LayoutAnchors anchors, const RECT* rect = nullptr);
  int AddDlgItem(int controlId, LayoutAnchors anchors, const RECT* rect = nullptr);
  int AddChild(LayoutChild* child, LayoutAnchors anchors);
  // The same with the anchors as left, top, right, bottom.
  int AddDlgItemAnchors(int controlId, std::span<const float, 4> anchors,
                        const RECT* rect = nullptr);
  int AddChildAnchors(LayoutChild* child, std::span<const float, 4> anchors);

  void RemoveWindow(HWND window);
  void RemoveById(int id);

  // Null when there is none; valid until an item is added or removed.
  LayoutItem* GetItemById(int id);
  LayoutItem* GetItemByWindow(HWND window);
  LayoutItem* GetItemByChild(const LayoutChild* child);
  LayoutItem* GetItemByIndex(int index);
  std::span<LayoutItem> Items() { return {items_.begin(), items_.end()}; }

  // Moves the items in one batch, and invalidates what no visible control covers.
  void Resize(const ResizePass& pass = {});
  // Lays out only the items that have a child, for a client area of this size.
  void ResizeChildren(int width, int height);

  RECT ComputeItemRect(const RECT& base, LayoutAnchors anchors, const RECT& client) const;
  // From the scale at Init to `newScale`, or to the parent's present one. False when unchanged.
  bool ScaleRect(RECT& rect, int newScale = 0) const;

 private:
  int Add(HWND window, LayoutChild* child, const RECT& rect, LayoutAnchors anchors);
  void PlaceItems(const ResizePass& pass, const RECT& client);
  bool ScalesTo(int newScale) const { return scale_ > 0 && newScale > 0 && newScale != scale_; }

  int scale_ = kUnitScale;
  HWND parent_ = nullptr;
  SIZE baseSize_ = {};
  SIZE minSize_ = {};
  RECT margins_ = {};
  YVK_TypedBuffer<LayoutItem> items_;
};

// A window's rectangle in the client coordinates of `parent`, or on the screen without one.
RECT WindowRectIn(HWND parent, HWND window);
