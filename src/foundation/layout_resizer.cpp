#include "foundation/layout_resizer.h"

#include <algorithm>
#include <cstdint>

#include "foundation/dpi.h"
#include "foundation/windows_handle.h"

namespace {

LONG ShareOf(LONG growth, float anchor) {
  if (anchor >= 1) return growth;
  return anchor > 0 ? static_cast<LONG>(static_cast<double>(growth) * anchor) : 0;
}

RECT Rescaled(RECT rect, int from, int to) {
  for (LONG* edge : {&rect.left, &rect.top, &rect.right, &rect.bottom}) {
    *edge = static_cast<LONG>(std::int64_t{*edge} * to / from);
  }
  return rect;
}

RECT ClientRectOf(HWND window) {
  RECT rect = {};
  if (window) GetClientRect(window, &rect);
  return rect;
}

bool HasId(const LayoutItem& item, int id) {
  return (item.child && item.child->GetId() == id) ||
         (item.window && GetWindowLongA(item.window, GWL_ID) == id);
}

template <class Predicate>
LayoutItem* FindItem(std::span<LayoutItem> items, Predicate matches) {
  const auto found = std::ranges::find_if(items, matches);
  return found == items.end() ? nullptr : &*found;
}

// Places windows all at once when it ends, or one by one when Windows offers no batch.
class PlacementBatch {
 public:
  explicit PlacementBatch(int windowCount)
      : batch_(windowCount > 0 ? BeginDeferWindowPos(windowCount) : nullptr) {}
  PlacementBatch(const PlacementBatch&) = delete;
  PlacementBatch& operator=(const PlacementBatch&) = delete;
  ~PlacementBatch() {
    if (batch_) EndDeferWindowPos(batch_);
  }

  void Place(HWND window, const RECT& rect, POINT offset) {
    constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    const int x = rect.left + offset.x;
    const int y = rect.top + offset.y;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (batch_) batch_ = DeferWindowPos(batch_, window, nullptr, x, y, width, height, kFlags);
    if (!batch_) SetWindowPos(window, nullptr, x, y, width, height, kFlags);
  }

 private:
  HDWP batch_;
};

void InvalidateUncovered(HWND parent, const RECT& client) {
  const UniqueGdiObject<HRGN> uncovered(CreateRectRgnIndirect(&client));
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const RECT rect = WindowRectIn(parent, child);
    if (!IsWindowVisible(child) || !RectInRegion(uncovered.get(), &rect)) continue;
    const UniqueGdiObject<HRGN> covered(CreateRectRgnIndirect(&rect));
    const int rest = CombineRgn(uncovered.get(), uncovered.get(), covered.get(), RGN_DIFF);
    if (rest == NULLREGION || rest == ERROR) break;
  }
  InvalidateRgn(parent, uncovered.get(), FALSE);
}

}  // namespace

void LayoutResizer::Init(HWND parent, const RECT* rect) {
  const RECT base = rect ? *rect : ClientRectOf(parent);
  parent_ = parent;
  baseSize_ = {base.right, base.bottom};
  minSize_ = {};
  margins_ = {};
  if (scale_ > 0) scale_ = YVK_GetWindowDpiScale(parent);
  items_.Clear();
}

SIZE LayoutResizer::GetMinSize(bool withMargins) const {
  if (!withMargins) return minSize_;
  return {minSize_.cx + margins_.left + margins_.right,
          minSize_.cy + margins_.top + margins_.bottom};
}

int LayoutResizer::AddWindow(HWND window, LayoutAnchors anchors, const RECT* rect) {
  return Add(window, nullptr, rect ? *rect : WindowRectIn(parent_, window), anchors);
}

int LayoutResizer::AddDlgItem(int controlId, LayoutAnchors anchors, const RECT* rect) {
  const HWND control = parent_ ? GetDlgItem(parent_, controlId) : nullptr;
  return control ? AddWindow(control, anchors, rect) : -1;
}

int LayoutResizer::AddChild(LayoutChild* child, LayoutAnchors anchors) {
  return child ? Add(nullptr, child, child->GetRect(), anchors) : -1;
}

int LayoutResizer::AddDlgItemAnchors(int controlId, std::span<const float, 4> anchors,
                                     const RECT* rect) {
  return AddDlgItem(controlId, {anchors[0], anchors[1], anchors[2], anchors[3]}, rect);
}

int LayoutResizer::AddChildAnchors(LayoutChild* child, std::span<const float, 4> anchors) {
  return AddChild(child, {anchors[0], anchors[1], anchors[2], anchors[3]});
}

void LayoutResizer::RemoveWindow(HWND window) {
  items_.DeleteIf([window](const LayoutItem& item) { return window && item.window == window; });
}

void LayoutResizer::RemoveById(int id) {
  items_.DeleteIf([id](const LayoutItem& item) { return HasId(item, id); });
}

LayoutItem* LayoutResizer::GetItemById(int id) {
  return FindItem(Items(), [id](const LayoutItem& item) { return HasId(item, id); });
}

LayoutItem* LayoutResizer::GetItemByWindow(HWND window) {
  return FindItem(Items(), [=](const LayoutItem& item) { return window && item.window == window; });
}

LayoutItem* LayoutResizer::GetItemByChild(const LayoutChild* child) {
  return FindItem(Items(), [=](const LayoutItem& item) { return child && item.child == child; });
}

LayoutItem* LayoutResizer::GetItemByIndex(int index) {
  return items_.HasIndex(index) ? &items_[index] : nullptr;
}

void LayoutResizer::Resize(const ResizePass& pass) {
  if (!parent_) return;
  const RECT client = ClientRectOf(parent_);
  PlaceItems(pass, client);
  InvalidateUncovered(parent_, client);
}

void LayoutResizer::ResizeChildren(int width, int height) {
  for (int index = 0; index < items_.GetSize(); ++index) {
    LayoutItem& item = items_[index];
    if (!item.child) continue;
    item.lastRect = ComputeItemRect(item.baseRect, item.anchors, {0, 0, width, height});
    item.child->SetRect(RECT(item.lastRect));
  }
}

RECT LayoutResizer::ComputeItemRect(const RECT& base, LayoutAnchors anchors,
                                    const RECT& client) const {
  const LONG width = std::max(minSize_.cx, client.right - margins_.left - margins_.right);
  const LONG height = std::max(minSize_.cy, client.bottom - margins_.top - margins_.bottom);
  const LONG dx = width - baseSize_.cx;
  const LONG dy = height - baseSize_.cy;
  const LONG left = margins_.left + base.left + ShareOf(dx, anchors.left);
  const LONG top = margins_.top + base.top + ShareOf(dy, anchors.top);
  const LONG right = margins_.left + base.right + ShareOf(dx, anchors.right);
  const LONG bottom = margins_.top + base.bottom + ShareOf(dy, anchors.bottom);
  return {left, top, std::max(left, right), std::max(top, bottom)};
}

bool LayoutResizer::ScaleRect(RECT& rect, int newScale) const {
  if (scale_ > 0 && newScale <= 0) newScale = YVK_GetWindowDpiScale(parent_);
  if (!ScalesTo(newScale)) return false;
  rect = Rescaled(rect, scale_, newScale);
  return true;
}

int LayoutResizer::Add(HWND window, LayoutChild* child, const RECT& rect, LayoutAnchors anchors) {
  return items_.Add({window, rect, rect, rect, anchors, child}) ? items_.GetSize() - 1 : -1;
}

void LayoutResizer::PlaceItems(const ResizePass& pass, const RECT& client) {
  const int current = scale_ > 0 ? YVK_GetWindowDpiScale(parent_) : 0;
  const bool scales = ScalesTo(current);
  const RECT area = scales ? Rescaled(client, current, scale_) : client;
  PlacementBatch batch(pass.onlyWindow || pass.computeOnly ? 0 : items_.GetSize());

  // By index and on copies, because a window or child that is being placed may change the items.
  for (int index = 0; index < items_.GetSize(); ++index) {
    const LayoutItem item = items_[index];
    const bool included =
        pass.onlyWindow ? item.window == pass.onlyWindow : item.window || item.child;
    if (!included) continue;
    RECT rect = items_[index].lastRect = ComputeItemRect(item.baseRect, item.anchors, area);
    if (pass.computeOnly) continue;
    if (item.window) {
      if (scales) rect = Rescaled(rect, scale_, current);
      batch.Place(item.window, rect, pass.offset);
    }
    if (item.child) item.child->SetRect(rect);
  }
}

RECT WindowRectIn(HWND parent, HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  if (parent) MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}
