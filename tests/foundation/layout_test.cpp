/*
 * Checks how LayoutResizer turns a change of client size into new rectangles, first by arithmetic
 * alone, then on real windows. Init fixes the starting size, items join with four anchors, and
 * each pass applies the growth since that start. The window tests therefore call Init before the
 * parent changes size.
 */
#include <gtest/gtest.h>

#include <array>

#include "foundation/dpi.h"
#include "foundation/layout_resizer.h"
#include "tests/foundation/test_windows.h"

namespace {

using Edges = std::array<LONG, 4>;

// RECT has no comparison of its own; an array gives the expectations equality and readable
// failures.
Edges EdgesOf(const RECT& rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}

void SetSize(HWND window, int width, int height) {
  YVK_SetWindowPosDpiAware(window, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

TEST(Layout, EdgesFollowTheirShareOfTheGrowth) {
  constexpr RECT kBase = {10, 10, 60, 30};
  constexpr RECT kClient = {0, 0, 400, 300};
  LayoutResizer layout;
  layout.Init(nullptr, &kClient);
  const auto edges = [&](LayoutAnchors anchors, LONG width, LONG height) {
    return EdgesOf(layout.ComputeItemRect(kBase, anchors, {0, 0, width, height}));
  };
  // The growth is 101 by 10: half of 101 adds 50, the fraction dropped, and the anchors -1 and 2
  // act as 0 and 1.
  EXPECT_EQ(edges({0.5, -1, 0.5, 2}, 501, 310), (Edges{60, 10, 110, 40}));
  // A height 200 smaller would put the bottom at -170, so it stops at the top edge, 10.
  EXPECT_EQ(edges({0.5, 0, 0.5, 1}, 299, 100), (Edges{-40, 10, 10, 10}));

  layout.SetMinSize({390, 0});
  layout.SetMargins({1, 2, 3, 4});
  // Margins come off before the minimum applies: 100 - 1 - 3 is raised to 390, a growth of -10,
  // while 306 - 2 - 4 leaves the height at 300. The item then shifts by (1, 2), so its right edge
  // is 60 - 10 + 1 = 51.
  EXPECT_EQ(edges({0, 0, 1, 1}, 100, 306), (Edges{11, 12, 51, 32}));
}

TEST(Layout, APassMovesTheWindowsAndChildrenItIsAskedTo) {
  struct : LayoutChild {
    int GetId() override { return 3; }
    void SetRect(const RECT& newRect) override { rect = newRect; }
    RECT GetRect() override { return rect; }
    RECT rect = {0, 0, 5, 5};
  } child;
  const UniqueWindow parent = MakeTopLevelWindow();
  const HWND stretched = MakeControl(parent.get(), "Static", 0, 1);
  const HWND moved = MakeControl(parent.get(), "Static", 0, 2);
  const auto place = [&](HWND window) { return EdgesOf(WindowRectIn(parent.get(), window)); };
  LayoutResizer layout;
  layout.Init(parent.get());
  EXPECT_EQ(layout.AddDlgItem(9, {}), -1);
  EXPECT_EQ(layout.AddDlgItem(1, {0, 0, 1, 1}), 0);
  layout.AddWindow(moved, {1, 1, 1, 1});
  layout.AddChild(&child, {0, 0, 1, 0});
  SetSize(parent.get(), 450, 330);

  // This pass only fills lastRect; the windows stay put, as the check of `stretched` after the
  // next pass shows.
  layout.Resize({.computeOnly = true});
  EXPECT_EQ(EdgesOf(layout.GetItemById(1)->lastRect), (Edges{10, 20, 160, 100}));
  layout.Resize({.onlyWindow = moved, .offset = {1, 2}});
  EXPECT_EQ(place(stretched), (Edges{10, 20, 110, 70}));
  EXPECT_EQ(place(moved), (Edges{61, 52, 161, 102}));
  EXPECT_EQ(child.rect.right, 5);

  layout.RemoveWindow(moved);
  // An edited baseRect takes effect at the next pass, which starts from it and not from the last
  // position.
  layout.GetItemByWindow(stretched)->baseRect.left = 0;
  layout.Resize();
  EXPECT_EQ(place(stretched), (Edges{0, 20, 160, 100}));
  EXPECT_EQ(place(moved), (Edges{61, 52, 161, 102}));
  EXPECT_EQ(child.rect.right, 55);
}

TEST(Layout, InvalidatesOnlyWhatNoControlCovers) {
  const UniqueWindow parent = MakeTopLevelWindow(nullptr, WS_VISIBLE);
  MakeControl(parent.get(), "Static");
  LayoutResizer layout;
  layout.Init(parent.get());
  // Clears what creation left to paint, so that the update region below comes from Resize alone.
  ValidateRect(parent.get(), nullptr);
  layout.Resize();

  const UniqueGdiObject<HRGN> invalid(CreateRectRgn(0, 0, 0, 0));
  GetUpdateRgn(parent.get(), invalid.get(), FALSE);
  EXPECT_TRUE(PtInRegion(invalid.get(), 5, 5));
  EXPECT_FALSE(PtInRegion(invalid.get(), 15, 25));
}

TEST(Layout, ScalesARectangleButNeverToNothing) {
  const LayoutResizer layout;
  RECT rect = {-3, 1, 100, 200};
  ASSERT_EQ(YVK_GetWindowDpiScale(nullptr), 0);
  EXPECT_FALSE(layout.ScaleRect(rect));
  // The factor is 384 / 256 = 1.5, with fractions dropped toward zero: -3 gives -4 and 1 stays 1.
  EXPECT_TRUE(layout.ScaleRect(rect, 384));
  EXPECT_EQ(EdgesOf(rect), (Edges{-4, 1, 150, 300}));
}

}  // namespace
