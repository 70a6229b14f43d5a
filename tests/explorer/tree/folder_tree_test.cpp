// The folder tree: its items come from the shortcuts and the file system, it follows the view, and
// the view follows its selection.
#include <commctrl.h>

#include <string>
#include <vector>

#include "foundation/wide_text.h"
#include "host_api/commands.h"
#include "tests/explorer/commands/explorer_session.h"

namespace {

// Builds real folders in a temporary place, stores shortcuts to them as the tree's roots and
// compares the tree's labels, selection and expansion with the path box. Folders that a root
// should list at first, and the shortcuts themselves, are made before Start. The helpers act on
// the tree control directly, and since the view follows a selection only after a pause, Open waits
// for the path box. GoTo works the other way: it moves the view, and the tree's selection follows.
class FolderTree : public ExplorerSession {
 protected:
  // A program's own expansion notifies only the first time, a user's every time.
  void Expand(HTREEITEM item) { TreeView_Expand(Tree(), item, TVE_EXPAND); }
  // The control itself handles the plus and minus keys for its selected item, so the expansion
  // counts as the user's and notifies again on a repeat.
  void PressOn(HTREEITEM item, WORD key) {
    TreeView_SelectItem(Tree(), item);
    SendMessageW(Tree(), WM_KEYDOWN, key, 0);
  }
  bool IsExpanded(HTREEITEM item) const {
    // The returned state may hold other bits besides the one asked for, hence the second mask.
    return TreeView_GetItemState(Tree(), item, TVIS_EXPANDED) & TVIS_EXPANDED;
  }
  // As a click on the item does: the view follows after a pause.
  void Open(HTREEITEM item, const std::string& location) {
    TreeView_SelectItem(Tree(), item);
    EXPECT_TRUE(PumpUntil([&] { return PathBox() == location; })) << PathBox();
  }
};

TEST_F(FolderTree, ListsSubfoldersInNaturalOrderWithoutDotNamesAndAfreshAtEachExpansion) {
  // Folder 2 has a visible subfolder, 1 has none, and "only git" has one that is not listed, which
  // covers the three cases of the expand button.
  for (const char* folder : {"F/2/inner", "F/10", "F/1", "F/.git", "F/only git/.git"}) {
    files_.MakeFolder(folder);
  }
  WriteShortcuts({{files_.Path("F"), ""}});
  Start();
  const HTREEITEM root = TreeItem("F");
  EXPECT_TRUE(HasExpandButton(root));

  Expand(root);
  EXPECT_EQ(Labels(root), (std::vector<std::string>{"1", "2", "10", "only git"}));
  EXPECT_TRUE(HasExpandButton(TreeItem("2", root)));
  EXPECT_FALSE(HasExpandButton(TreeItem("1", root)));
  EXPECT_FALSE(HasExpandButton(TreeItem("only git", root))) << "a .git folder is never listed";

  PressOn(root, VK_SUBTRACT);
  // Collapsing removes the child items, so the next expansion reads the disk again and finds
  // folder 3, made in between.
  EXPECT_TRUE(TreeItems(root).empty());
  files_.MakeFolder("F/3");
  PressOn(root, VK_ADD);
  EXPECT_EQ(Labels(root), (std::vector<std::string>{"1", "2", "3", "10", "only git"}));
}

TEST_F(FolderTree, RootsThatStandForNoFolderHaveNoExpandButton) {
  // A folder that only bears a database's name is still no folder to the tree.
  Home().MakeFolder("MediaDB/Kits.TervoxFileList/inner");
  files_.MakeFolder("F/inner");
  // F is the counterexample: it also has an inner folder, and it does get a button.
  WriteShortcuts({{"My Computer", ""}, {"Kits.TervoxFileList", ""}, {files_.Path("F"), ""}});
  Start();
  EXPECT_FALSE(HasExpandButton(TreeItem("My Computer")));
  EXPECT_FALSE(HasExpandButton(TreeItem("Kits.TervoxFileList")));
  EXPECT_TRUE(HasExpandButton(TreeItem("F")));
}

TEST_F(FolderTree, ADriveRootHasThePathOfTheDriveAndItsFoldersFullPaths) {
  WriteShortcuts({{"C:\\", ""}});
  Start();
  const HTREEITEM root = TreeItem("C:\\");
  // The label keeps the backslash but the path drops it, so a child's path must be joined with
  // exactly one.
  Open(root, "C:");
  Expand(root);
  const std::vector<std::string> folders = Labels(root);
  ASSERT_FALSE(folders.empty());
  Open(TreeItem(folders.front(), root), "C:\\" + folders.front());
}

TEST_F(FolderTree, ALocationSelectsTheDeepestItemOfTheClosestShortcut) {
  const std::string music = files_.MakeFolder("Music");
  const std::string kicks = files_.MakeFolder("Music/Drums/Kicks");
  const std::string musical = files_.MakeFolder("Musical");
  WriteShortcuts({{files_.Path(), "All"}, {music, ""}});
  Start();

  // The path of Musical begins with the text of Music's path, so a plain prefix comparison would
  // choose the wrong shortcut.
  GoTo(musical);
  EXPECT_EQ(SelectedLabel(), "All") << "Musical does not lie in Music";
  GoTo(kicks);
  EXPECT_EQ(SelectedLabel(), "Music") << "a collapsed item is not expanded";
  EXPECT_FALSE(IsExpanded(TreeItem("Music")));

  Run(Command::AutoExpandShortcuts);
  // The view already stands at Kicks; going by way of Music makes the next step a real change of
  // location.
  GoTo(music);
  GoTo(kicks);
  EXPECT_EQ(SelectedLabel(), "Kicks");
  EXPECT_EQ(Label(TreeView_GetParent(Tree(), TreeView_GetSelection(Tree()))), "Drums");
  EXPECT_TRUE(IsExpanded(TreeItem("Music")));
  EXPECT_EQ(PathBox(), kicks) << "the selection made for the view opens nothing";
}

TEST_F(FolderTree, OfTwoShortcutsToOneFolderTheSelectedOneKeepsTheSelection) {
  const std::string a = files_.MakeFolder("A");
  const std::string inner = files_.MakeFolder("A/inner");
  WriteShortcuts({{a, "First"}, {a, "Second"}});
  Start();
  // Both shortcuts fit the inner folder equally well. Opening the second one first shows that the
  // selection decides, not the order in the list.
  Open(TreeItem("Second"), a);
  GoTo(inner);
  EXPECT_EQ(SelectedLabel(), "Second");
}

TEST_F(FolderTree, ARefreshKeepsALabelThatDiffersOnlyInCaseAndAddsNewFolders) {
  const std::string f = files_.MakeFolder("F");
  files_.MakeFolder("F/Kicks");
  WriteShortcuts({{f, ""}});
  Start();
  const HTREEITEM root = TreeItem("F");
  Expand(root);
  ASSERT_EQ(Labels(root), std::vector<std::string>{"Kicks"});

  // Only the case changes on disk, so the item must be recognised as the same folder and not
  // listed twice.
  ASSERT_TRUE(
      MoveFileW(Widen(files_.Path("F/Kicks")).c_str(), Widen(files_.Path("F/KICKS")).c_str()));
  files_.MakeFolder("F/Snares");
  // The new folder is made in the view's current folder, so the view must stand at F for Toms to
  // appear under this root.
  GoTo(f);
  gIntercepts.renameDialog = [](const RenameDialogCall&) { return std::string("Toms"); };
  Run(Command::CreateFolder);
  // Snares was made without the tree being told; it shows that creating Toms reads the whole
  // folder again.
  EXPECT_EQ(Labels(root), (std::vector<std::string>{"Kicks", "Snares", "Toms"}));
}

TEST_F(FolderTree, CollapsingAllSelectsTheRootAndLeavesTheViewWhereItIs) {
  const std::string music = files_.MakeFolder("Music");
  const std::string drums = files_.MakeFolder("Music/Drums");
  files_.MakeFolder("Music/Keys");
  WriteShortcuts({{music, ""}});
  Start();
  const HTREEITEM root = TreeItem("Music");
  Expand(root);
  Open(TreeItem("Drums", root), drums);

  Run(Command::CollapseFolders);
  // The view follows a selection only after a pause, so checking at once would miss a wrong move
  // to Music.
  Settle();
  EXPECT_EQ(PathBox(), drums);
  EXPECT_EQ(TreeView_GetSelection(Tree()), root);
  // The selected item and the selected state are separate in the control, so both are checked.
  EXPECT_TRUE(TreeView_GetItemState(Tree(), root, TVIS_SELECTED) & TVIS_SELECTED);
  EXPECT_FALSE(IsExpanded(root));
  EXPECT_TRUE(TreeItems(root).empty());
  // The children are gone, but the button has to stay or the root could not be opened again with
  // the mouse.
  EXPECT_TRUE(HasExpandButton(root));
}

}  // namespace
