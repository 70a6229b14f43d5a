// What the left mouse button drags in the window itself: the splitter between tree and list, and a
// shortcut that is given another place among the tree's roots. Also the least size of the window.
#include <commctrl.h>

#include <string>
#include <vector>

#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

using Names = std::vector<std::string>;

// The roots that the shortcut list always holds, before the test's own.
const Names kFixedRoots = {"<Project Directory>", "<Track Templates>"};

// The roots as the tree shows them: the fixed ones come first, so the test's own begin at index 2.
Names WithFixedRoots(const Names& roots) {
  Names all = kFixedRoots;
  all.insert(all.end(), roots.begin(), roots.end());
  return all;
}

class Splitters : public ExplorerSession {
 protected:
  // Three folders as the tree's roots, in this order.
  void StartWithShortcuts() {
    // The inner folder gives each root something to expand. The shortcuts have no names of their
    // own, and the tree labels them with the folder's name.
    for (const char* name : {"A", "B", "C"}) files_.MakeFolder(std::string(name) + "/inner");
    WriteShortcuts({{files_.Path("A"), ""}, {files_.Path("B"), ""}, {files_.Path("C"), ""}});
    Start();
    ASSERT_EQ(Labels(), WithFixedRoots({"A", "B", "C"}));
  }

  // In the window's client coordinates.
  RECT ControlRect(Control control) const {
    RECT rect{};
    GetWindowRect(GetDlgItem(Window(), Id(control)), &rect);
    // A RECT is laid out as two points, so both corners are mapped at once, from the screen to the
    // window.
    MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  // Mouse messages carry the position in client coordinates of the window that receives them. The
  // drags are handled by the main window, so a point in the tree has to be mapped before it is
  // packed.
  LPARAM InWindow(HWND child, POINT point) const {
    MapWindowPoints(child, Window(), &point, 1);
    return MAKELPARAM(point.x, point.y);
  }

  // The middle of a root's label, or a point in the tree below its last item.
  LPARAM DropPoint(const std::string& label) const {
    RECT rect{};
    if (label.empty()) {
      GetClientRect(Tree(), &rect);
      return InWindow(Tree(), {rect.left + 10, rect.bottom - 2});
    }
    // TRUE asks for the rectangle of the label alone; the whole row would put the middle somewhere
    // else.
    TreeView_GetItemRect(Tree(), TreeItem(label), &rect, TRUE);
    return InWindow(Tree(), {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  }

  // As the tree reports a drag that begins on the root.
  void BeginDrag(const std::string& label) {
    // Sending the notification directly avoids real mouse input. SendMessageW returns once the
    // window has handled it, so the drag is under way when this method returns.
    NMTREEVIEWW drag{};
    drag.hdr = {Tree(), static_cast<UINT_PTR>(Id(Control::FolderTree)),
                static_cast<UINT>(TVN_BEGINDRAGW)};
    drag.itemNew.hItem = TreeItem(label);
    SendMessageW(Window(), WM_NOTIFY, drag.hdr.idFrom, reinterpret_cast<LPARAM>(&drag));
  }

  // Three of them from `first` on.
  std::vector<std::string> StoredTargets(size_t first) const {
    std::vector<std::string> targets;
    for (size_t i = first; i < first + 3; ++i) {
      targets.push_back(ReadSetting("Shortcut" + std::to_string(i)));
    }
    return targets;
  }

  // Between tree and list, halfway down.
  LPARAM SplitterPoint() const {
    // The right edge of a RECT is exclusive: tree.right is the first pixel beyond the tree, and
    // there the splitter begins.
    const RECT tree = ControlRect(Control::FolderTree);
    return MAKELPARAM(tree.right, (tree.top + tree.bottom) / 2);
  }

  int TreeWidth() const {
    const RECT tree = ControlRect(Control::FolderTree);
    return tree.right - tree.left;
  }
};

struct ShortcutMove {
  const char* dragged;
  const char* droppedOn;  // Empty below the last root.
  Names roots;
};

class ShortcutMoves : public Splitters, public testing::WithParamInterface<ShortcutMove> {};

TEST_P(ShortcutMoves, ARootDroppedOnAnotherTakesItsPlaceAndTheListIsStored) {
  const ShortcutMove& move = GetParam();
  StartWithShortcuts();
  BeginDrag(move.dragged);
  // With the capture, the window receives the button's release even when the pointer is over the
  // tree.
  EXPECT_EQ(GetCapture(), Window());
  SendMessageW(Window(), WM_LBUTTONUP, 0, DropPoint(move.droppedOn));

  // The labels are compared as a whole, so a root that was lost or doubled fails as well as one in
  // the wrong place.
  EXPECT_TRUE(PumpUntil([&] { return Labels() == WithFixedRoots(move.roots); }));
  std::vector<std::string> targets;
  for (const std::string& root : move.roots) targets.push_back(files_.Path(root));
  // A list that has not changed is not stored again, and keeps the form in which it was written.
  const bool moved = move.roots != Names{"A", "B", "C"};
  // A stored list includes the two fixed roots, which moves the test's own to Shortcut2 to
  // Shortcut4. After the drop of B on itself they are still at Shortcut0 to Shortcut2, as
  // StartWithShortcuts wrote them.
  EXPECT_EQ(StoredTargets(moved ? kFixedRoots.size() : 0), targets);
}

// The dragged root ends at the index that the target had before. A dropped on C goes to the third
// place and B and C move up; C dropped on A goes to the first and the others move down.
INSTANTIATE_TEST_SUITE_P(Splitters, ShortcutMoves,
                         testing::Values(ShortcutMove{"A", "C", {"B", "C", "A"}},
                                         ShortcutMove{"C", "A", {"C", "A", "B"}},
                                         ShortcutMove{"B", "", {"A", "C", "B"}},
                                         ShortcutMove{"B", "B", {"A", "B", "C"}}));

TEST_F(Splitters, ALostCaptureEndsAShortcutDragAndTheTreeExpandsAgain) {
  StartWithShortcuts();
  BeginDrag("A");
  // No button release follows, so the loss of the capture is the window's one sign that the drag
  // is over.
  ReleaseCapture();
  Settle();

  const HTREEITEM root = TreeItem("A");
  TreeView_Expand(Tree(), root, TVE_EXPAND);
  EXPECT_EQ(Labels(root), Names{"inner"});
}

TEST_F(Splitters, DraggingTheSplitterSizesTheTreeAndAlmostShutCollapsesIt) {
  Start();
  // Taken before the drag and used throughout: the tree's left edge stays, so a pointer at left +
  // 200 means a width of 200.
  const RECT tree = ControlRect(Control::FolderTree);
  const int y = (tree.top + tree.bottom) / 2;
  SendMessageW(Window(), WM_LBUTTONDOWN, MK_LBUTTON, SplitterPoint());
  ASSERT_EQ(GetCapture(), Window());

  SendMessageW(Window(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(tree.left + 200, y));
  EXPECT_EQ(TreeWidth(), 200);
  SendMessageW(Window(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(tree.left + 5, y));
  EXPECT_EQ(TreeWidth(), 2) << "a collapsed tree keeps a strip to grab";
  SendMessageW(Window(), WM_LBUTTONUP, 0, MAKELPARAM(tree.left + 5, y));
  EXPECT_EQ(GetCapture(), nullptr);

  // Without a button press before it, a move must leave the tree as it is.
  SendMessageW(Window(), WM_MOUSEMOVE, 0, MAKELPARAM(tree.left + 200, y));
  EXPECT_EQ(TreeWidth(), 2) << "the drag has ended";
  Stop();
  // A collapsed tree is stored as 0, not as the 2 pixels that it still occupies.
  EXPECT_EQ(ReadSetting("shortcut_width"), "0");
}

TEST_F(Splitters, TheWaveformPaneFollowsItsTopEdgeWithinItsLimits) {
  Start();
  const RECT peaks = ControlRect(Control::Peaks);
  const int x = peaks.left + 50;
  const auto height = [this] {
    const RECT now = ControlRect(Control::Peaks);
    return now.bottom - now.top;
  };
  SendMessageW(Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, peaks.top));
  ASSERT_EQ(GetCapture(), Window());

  RECT client{};
  GetClientRect(Window(), &client);
  const struct {
    int y;
    // The pane's bottom stays in place, so its height is the distance from there to the pointer.
    // The top of the window would give more than the limit of 7/16 of the client height, and 10
    // pixels are less than the minimum of 40. Going to the upper limit before the lower one shows
    // that neither ends the drag.
    int height;
  } moves[] = {{peaks.bottom - 100, 100}, {0, client.bottom * 7 / 16}, {peaks.bottom - 10, 40}};
  for (const auto& move : moves) {
    SendMessageW(Window(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, move.y));
    EXPECT_EQ(height(), move.height) << "to " << move.y;
  }
  SendMessageW(Window(), WM_LBUTTONUP, 0, MAKELPARAM(x, peaks.bottom - 10));
  Stop();
  EXPECT_EQ(ReadSetting("peak_height"), "40");
}

TEST_F(Splitters, ADoubleClickOnTheSplitterCollapsesAndRestoresTheTree) {
  Start();
  const int width = TreeWidth();
  SendMessageW(Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, SplitterPoint());
  EXPECT_EQ(ReadSetting("shortcut_width"), "0");
  EXPECT_EQ(TreeWidth(), 2);

  // SplitterPoint is worked out anew, as the splitter moved to the left with the collapse.
  SendMessageW(Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, SplitterPoint());
  EXPECT_EQ(ReadSetting("shortcut_width"), "");
  EXPECT_EQ(TreeWidth(), width);
}

TEST_F(Splitters, TheLeastSizeLeavesRoomForBothPanesAndTheFrame) {
  Start();
  RECT frame{};
  GetWindowRect(Window(), &frame);
  RECT client{};
  GetClientRect(Window(), &client);
  // The least size that the window reports is for the whole window, while the layout's limits are
  // for its client area. The frame makes up the difference, and is measured here because it
  // depends on the system's settings.
  const LONG frameWidth = frame.right - frame.left - client.right;
  const LONG frameHeight = frame.bottom - frame.top - client.bottom;

  for (const bool stacked : {false, true}) {
    SCOPED_TRACE(stacked);
    // The window starts with the panes side by side, so the unstacked case must come first; the
    // command then switches the layout for the second round.
    if (stacked) Run(Command::VerticalLayout);
    MINMAXINFO limits{};
    SendMessageW(Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // Side by side the client area needs at least 375 by 280, stacked 250 by 420: narrower, but
    // higher.
    EXPECT_EQ(limits.ptMinTrackSize.x, (stacked ? 250 : 375) + frameWidth);
    EXPECT_EQ(limits.ptMinTrackSize.y, (stacked ? 420 : 280) + frameHeight);
  }
}

}  // namespace
