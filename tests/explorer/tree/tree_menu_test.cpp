// The folder tree's context menu.
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/path.h"
#include "foundation/wide_text.h"
#include "host_api/window_ids.h"
#include "tests/explorer/commands/explorer_session.h"
#include "tests/support/list_lines.h"

namespace {

// Adds to the session a way to read which menu items are grey. The tests open menus with
// OpenTreeMenu, which takes the tree item and the path of the choice to pick, with " > " between a
// submenu and its entry.
class TreeMenu : public ExplorerSession {
 protected:
  // The grey items of the menu that a right-click on the item opens, which is then dismissed.
  std::vector<std::string> GreyItems(const std::string& label) {
    OpenTreeMenu(TreeItem(label), "");
    // The session keeps the menus it has met, so the one just opened is the last. Without any menu
    // the result is empty, as it is for a menu with nothing grey.
    const std::vector<test::Question> menus = User().QuestionsOf(test::Question::Kind::Menu);
    return menus.empty() ? std::vector<std::string>{} : menus.back().greyed;
  }
};

TEST_F(TreeMenu, ItemsThatCannotActThereAreGrey) {
  const std::string a = files_.MakeFolder("A");
  WriteWave("A/one.wav");
  WriteShortcuts({{a, "A"}});
  const std::string list = AddDatabase("db", "");
  Start();
  using Items = std::vector<std::string>;

  // The roots that stand for the project's own folders cannot be removed.
  for (const char* permanent : {"<Project Directory>", "<Track Templates>"}) {
    EXPECT_EQ(GreyItems(permanent), Items{"Remove shortcut"}) << permanent;
  }
  EXPECT_EQ(GreyItems("A"), Items{});
  // The database was added without any folder line, so its removal submenu has just a grey
  // placeholder.
  EXPECT_EQ(GreyItems("DB: db"), Items{"Remove path from database > (no path)"});

  // A database shown in the list is no folder to make a database of or a shortcut to.
  GoTo(list, 0);
  // The same item had nothing grey before GoTo. What the list shows decides here, not the folder
  // that was clicked.
  EXPECT_EQ(GreyItems("A"), Items{"Create new database from folder"});
}

TEST_F(TreeMenu, IsForTheItemUnderThePointerOrElseTheSelectedOne) {
  const std::string a = files_.MakeFolder("A");
  WriteWave("A/sub/inner.wav");
  WriteShortcuts({{a, "A"}});
  Start();
  const HTREEITEM root = TreeItem("A");
  // The root is selected first, so that a click on empty space has a selected item to fall back
  // on.
  TreeView_SelectItem(Tree(), root);
  const auto firstItem = [this] {
    const std::vector<test::Question> menus = User().QuestionsOf(test::Question::Kind::Menu);
    return menus.empty() || menus.back().choices.empty() ? std::string()
                                                         : menus.back().choices.front();
  };

  RECT client = {};
  GetClientRect(Tree(), &client);
  // Five pixels in from the bottom left corner lies below the last item as long as the tree does
  // not fill its window. The hit test guards that, since a point on an item would test the other
  // case.
  POINT empty = {client.left + 5, client.bottom - 5};
  TVHITTESTINFO hit = {.pt = empty, .flags = 0, .hItem = nullptr};
  ASSERT_EQ(TreeView_HitTest(Tree(), &hit), nullptr) << "the tree has no empty space";
  // The hit test takes client coordinates but WM_CONTEXTMENU carries screen coordinates, so the
  // point is converted only after the test has used it.
  ClientToScreen(Tree(), &empty);
  SendMessageW(Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Tree()),
               MAKELPARAM(empty.x, empty.y));
  EXPECT_EQ(firstItem(), "Rename shortcut");
  EXPECT_EQ(TreeView_GetSelection(Tree()), root);

  // The folder right-clicked is selected, and the list follows it.
  TreeView_Expand(Tree(), root, TVE_EXPAND);
  // The root has to be expanded first, as "sub" is looked up among its children.
  OpenTreeMenu(TreeItem("sub", root), "");
  EXPECT_EQ(firstItem(), "Rename folder");
  EXPECT_EQ(SelectedLabel(), "sub");
  // The list fills after the menu has closed, so the row is waited for rather than read at once.
  EXPECT_TRUE(PumpUntil([this] { return RowOf("inner.wav") != -1; }));
}

TEST_F(TreeMenu, RemovingAPathDropsItsEntriesOnly) {
  const std::string root = files_.MakeFolder("Samples");
  const std::string other = files_.MakeFolder("Loops");
  const std::string a = WriteWave("Samples/a.wav");
  const std::string b = WriteWave("Samples/Kicks/b.wav");
  // "SamplesOld" begins with the same letters as "Samples" but is another folder. Its entry must
  // survive, which a bare comparison of prefixes would not ensure.
  const std::string c = WriteWave("SamplesOld/c.wav");
  const std::string list =
      AddDatabase("db", test::PathLine(root) + test::PathLine(other) + test::FileLine(a) +
                            test::FileLine(b) + test::FileLine(c));
  Start();
  GoTo(list, 3);
  EXPECT_EQ(Cell(0, 0), "a.wav");
  EXPECT_NE(RowOf("Kicks\\b.wav"), -1);

  OpenTreeMenu(TreeItem("DB: db"), "Remove path from database > " + root);
  EXPECT_TRUE(PumpUntil([&] { return RowCount() == 1; }));
  // Of the five lines, the folder's own and those of a.wav and b.wav go, the latter although it
  // lies in a subfolder. The other two keep their order.
  EXPECT_EQ(ReadLines(list), test::PathLine(other) + test::FileLine(c));
  // Removing a path edits the list file alone, so the audio files, also those whose entries went,
  // are still on disk.
  for (const std::string& file : {a, b, c}) {
    EXPECT_TRUE(std::filesystem::exists(Widen(file))) << file;
  }
}

// A list made by hand may name a folder only after its first file, where the menu, which reads the
// folders alone, does not find it. A scan names it once, ahead, so that removing it takes it out.
TEST_F(TreeMenu, AFolderNamedAfterTheFirstFileCanBeRemovedAfterAScan) {
  const std::string kept = files_.MakeFolder("Kept");
  const std::string gone = files_.MakeFolder("Gone");
  // The line for "Gone" stands after the first file line, which is the order that hides it from
  // the menu until a scan has run.
  const std::string list =
      AddDatabase("db", test::PathLine(kept) + test::FileLine(WriteWave("Kept/a.wav")) +
                            test::PathLine(gone) + test::FileLine(WriteWave("Gone/b.wav")));
  // This file is on disk but not in the list. The first scan adds it, which takes the rows from 2
  // to 3 and shows that "Gone" was scanned.
  WriteWave("Gone/found.wav");
  Start();
  GoTo(list, 2);
  // Starts a scan from the menu and returns once its dialog has closed, so that the next step does
  // not run into a scan under way.
  const auto scan = [this] {
    OpenTreeMenu(TreeItem("DB: db"), "Scan database for new files");
    EXPECT_TRUE(PumpUntil([] { return !ScanDialog(); }));
  };
  scan();
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 3; }));

  OpenTreeMenu(TreeItem("DB: db"), "Remove path from database > " + gone);
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 1; }));
  // If a line for "Gone" were left in the list, this scan would find both of its files again and
  // the count would go back to 3.
  scan();
  // The count is 1 already, so waiting for it would succeed at once and prove nothing. Settling
  // gives late changes time to show.
  Settle();
  EXPECT_EQ(RowCount(), 1);
  EXPECT_EQ(ReadLines(list).find(gone), std::string::npos) << ReadLines(list);
}

TEST_F(TreeMenu, ARemovedShortcutGivesWayToTheOneBefore) {
  const std::string a = files_.MakeFolder("A");
  const std::string b = files_.MakeFolder("B");
  const std::string c = files_.MakeFolder("C");
  WriteWave("A/one.wav");
  WriteWave("B/two.wav");
  WriteSetting("NbShortcuts", "3");
  // The shortcuts are written as settings before the start: a path under "Shortcut0" and its title
  // under "ShortcutT0", and so on up to 2, matching the count of 3.
  for (const auto& [index, target] : {std::pair{0, a}, {1, b}, {2, c}}) {
    WriteSetting("Shortcut" + std::to_string(index), target);
    WriteSetting("ShortcutT" + std::to_string(index), std::string(FilePart(target)));
  }
  Start();
  TreeView_SelectItem(Tree(), TreeItem("B"));
  ASSERT_TRUE(PumpUntil([&] { return Cell(0, 0) == "two.wav"; }));
  // The roots are counted in the tree, because the program shows more of them than the three
  // written here, such as the project's folder, and the stored count covers those too.
  int shortcuts = 0;
  for (HTREEITEM item = TreeView_GetRoot(Tree()); item;
       item = TreeView_GetNextSibling(Tree(), item))
    ++shortcuts;

  OpenTreeMenu(TreeItem("B"), "Remove shortcut");
  EXPECT_TRUE(
      PumpUntil([&] { return ReadSetting("NbShortcuts") == std::to_string(shortcuts - 1); }));
  // With B selected and removed, the selection moves to A, the root before it, and not to C. The
  // list and the path box have to follow.
  EXPECT_TRUE(PumpUntil([&] { return Cell(0, 0) == "one.wav"; }, std::chrono::milliseconds(500)));
  EXPECT_EQ(PathBox(), a);
  EXPECT_EQ(Label(TreeView_GetSelection(Tree())), "A");

  // The project's folder stays: its item is grey, and picking it does nothing.
  OpenTreeMenu(TreeItem("<Project Directory>"), "Remove shortcut");
  // Nothing is expected to change, so there is no condition to wait for. The checks below must
  // find the same count and the root still there.
  Settle();
  EXPECT_EQ(ReadSetting("NbShortcuts"), std::to_string(shortcuts - 1));
  EXPECT_NE(TreeItem("<Project Directory>"), nullptr);
}

// The path box lists a database by its title.
TEST_F(TreeMenu, ARenamedDatabaseIsListedByItsNewTitle) {
  const std::string list = AddDatabase("db", "");
  Start();
  GoTo(list, 0);
  // Reads the texts of the path box from top to bottom. CB_GETLBTEXT is told no buffer size, so
  // each text must fit into 1023 characters and the closing zero.
  const auto pathBoxItems = [this] {
    const HWND box = GetDlgItem(Window(), Id(Control::PathBox));
    std::vector<std::string> items;
    for (LRESULT i = 0; i < SendMessageA(box, CB_GETCOUNT, 0, 0); ++i) {
      char text[1024] = "";
      SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      items.emplace_back(text);
    }
    return items;
  };
  ASSERT_EQ(pathBoxItems().front(), "DB: db");

  // Without a title, the database goes by its file name in the tree and by its path in the box.
  struct Rename {
    const char* title;
    std::string label;
    std::string listed;
  };
  // The second rename starts from the result of the first, so the item is looked up by the
  // selected label and not by a fixed one.
  for (const auto& [title, label, listed] :
       {Rename{"Drums", "Drums", "Drums"}, Rename{"", "db.TervoxFileList", list}}) {
    // The handler stands in for the dialog and its result is taken as the text typed. It has to be
    // set before the menu opens, as the dialog is asked for during that call.
    gIntercepts.renameDialog = [title](const RenameDialogCall& call) {
      EXPECT_EQ(call.title, "Rename database");
      return std::string(title);
    };
    OpenTreeMenu(TreeItem(SelectedLabel()), "Rename database");
    const std::vector<std::string> items = pathBoxItems();
    EXPECT_EQ(items.front(), listed);
    // A rename must replace the entry in the box: a count of 2 would mean that the new title was
    // added beside another entry for the same database.
    EXPECT_EQ(std::ranges::count(items, listed), 1);
    EXPECT_EQ(std::ranges::count(items, "DB: db"), 0);
    EXPECT_EQ(SelectedLabel(), label);
  }
  EXPECT_EQ(std::ranges::count(pathBoxItems(), "Drums"), 0);
}

// A list file that stays would come back at the next start without its title, so its root stays.
TEST_F(TreeMenu, ADatabaseIsDeletedOnlyWhenConfirmedAndItsRootGoesOnlyWithItsFile) {
  const std::string list = AddDatabase("db", "");
  Start();
  GoTo(list, 0);
  const auto rootShown = [this] {
    const std::vector<std::string> labels = Labels();
    return std::ranges::find(labels, "DB: db") != labels.end();
  };
  const auto listExists = [&list] { return std::filesystem::exists(Widen(list)); };

  // The answer is given ahead, because the message box comes up and is answered while OpenTreeMenu
  // runs.
  User().ClickInMessageBox(IDCANCEL);
  OpenTreeMenu(TreeItem("DB: db"), "Delete database");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Confirm Delete");
  EXPECT_EQ(Boxes()[0].text, "Delete database? This action cannot be undone.");
  EXPECT_TRUE(listExists());
  EXPECT_TRUE(rootShown());

  // Windows refuses to delete a read-only file, so this attempt fails although the user confirms
  // it.
  SetFileAttributesW(Widen(list).c_str(), FILE_ATTRIBUTE_READONLY);
  User().ClickInMessageBox(IDOK);
  OpenTreeMenu(TreeItem("DB: db"), "Delete database");
  EXPECT_TRUE(listExists());
  EXPECT_TRUE(rootShown());

  // The attribute has to be cleared before the last attempt, which is to succeed.
  SetFileAttributesW(Widen(list).c_str(), FILE_ATTRIBUTE_NORMAL);
  User().ClickInMessageBox(IDOK);
  OpenTreeMenu(TreeItem("DB: db"), "Delete database");
  // Three attempts made three boxes, so the failed deletion showed no message box beyond its
  // confirmation.
  EXPECT_EQ(Boxes().size(), 3u);
  EXPECT_FALSE(listExists());
  EXPECT_FALSE(rootShown());
}

TEST_F(TreeMenu, AFolderIsRenamedOnlyToAPlainNameAndRecycledOnRequest) {
  files_.MakeFolder("sub");
  WriteSetting("NbShortcuts", "1");
  // The shortcut points at the test's own folder, so files_.List() shows directly what a rename
  // did on disk.
  WriteSetting("Shortcut0", files_.Path());
  WriteSetting("ShortcutT0", "Root");
  Start();
  const HTREEITEM root = TreeItem("Root");
  TreeView_Expand(Tree(), root, TVE_EXPAND);
  // This handle is used to the end of the test, so a rename has to relabel the item in place and
  // not replace it with a new one.
  const HTREEITEM folder = TreeView_GetChild(Tree(), root);
  ASSERT_EQ(Label(folder), "sub");

  // Each of these would name something other than a plain child of the same parent: two hold a
  // separator, one a colon, and ".." is the parent itself.
  for (const char* name : {"..\\up", "a/b", "x:y", ".."}) {
    gIntercepts.renameDialog = [name](const RenameDialogCall&) { return std::string(name); };
    OpenTreeMenu(folder, "Rename folder");
  }
  EXPECT_EQ(files_.List(), std::vector<std::string>{"sub"});
  gIntercepts.renameDialog = [](const RenameDialogCall& call) {
    EXPECT_EQ(call.text, "sub");
    return std::string("new");
  };
  OpenTreeMenu(folder, "Rename folder");
  EXPECT_EQ(files_.List(), std::vector<std::string>{"new"});
  EXPECT_EQ(Label(folder), "new");

  // The handler reports success without deleting anything, so the checks below read the recorded
  // request and not the disk.
  gIntercepts.deleteFiles = [](const std::vector<std::string>&, bool) { return true; };
  User().ClickInMessageBox(IDOK);
  OpenTreeMenu(folder, "Delete folder");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Recycle folder?\r\n\r\n" + files_.Path("new"));
  EXPECT_EQ(gIntercepts.deletedLists, std::vector<std::vector<std::string>>{{files_.Path("new")}});
  EXPECT_EQ(gIntercepts.deleteRecycled, std::vector<bool>{true});
}

}  // namespace
