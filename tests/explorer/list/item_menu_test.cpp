// The file list's menu: which entries it is for, and the commands that it carries out itself.
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/explorer/commands/explorer_session.h"
#include "tests/explorer/list/item_menu_texts.h"
#include "tests/support/list_lines.h"

namespace {

class ItemMenu : public ExplorerSession {
 protected:
  // The menu that a right-click on the selected row opens, which is then dismissed.
  test::Question MenuOf(const std::string& name) {
    // The menu serves the selection, so the row is selected before the click. The empty choice
    // picks no item, and the menu is then the last one that was recorded.
    Select({name});
    OpenItemMenu(RowOf(name), "");
    const std::vector<test::Question> menus = User().QuestionsOf(test::Question::Kind::Menu);
    return menus.empty() ? test::Question{} : menus.back();
  }
};

using Items = test::MenuItems;
using test::Joined;

// The tests compare whole menus, so the order of the texts here and in the lists below counts as
// much as the texts themselves.
const Items kInsertItems = Joined({{"Insert into project"}, test::kMoreMediaItems});
const Items kFileItems = {"Copy", "Paste", "Rename", "Delete", "Show in explorer/finder"};
const Items kMetadataItems = {
    "Calculate peak volume and loudness (LUFS-I) for media",
    "Re-read metadata from media",
    "Edit metadata tag > Title",
    "Edit metadata tag > Artist",
    "Edit metadata tag > Album",
    "Edit metadata tag > Date",
    "Edit metadata tag > Genre",
    "Edit metadata tag > Comment",
    "Edit metadata tag > Description",
    "Edit metadata tag > BPM",
    "Edit metadata tag > Key",
    "Edit metadata tag > Custom Tags",
    "Edit metadata tag > Start Offset",
    "Edit metadata tag > Track Number",
    "Write edited metadata to media",
    "Display image metadata...",
    "Edit image metadata...",
};
// A wave file without edits or a picture.
const Items kGreyForAWave = {"Write edited metadata to media", "Display image metadata...",
                             "Edit image metadata..."};

TEST_F(ItemMenu, OffersWhatSuitsAMediaFileOrAFolderWhereItIsShown) {
  files_.MakeFolder("sub");
  const std::string a = WriteWave("a.wav");
  const std::string list = AddDatabase("db", test::FileLine(a));
  Start();
  GoTo(files_.Path(), 2);

  const test::Question inFolder = MenuOf("a.wav");
  EXPECT_EQ(inFolder.choices, Joined({kInsertItems, kFileItems, kMetadataItems}));
  EXPECT_EQ(inFolder.greyed, kGreyForAWave);
  const test::Question folder = MenuOf("sub");
  EXPECT_EQ(folder.choices,
            Joined({{"Select", "Add to shortcut list", "Make database from folder"}, kFileItems}));
  EXPECT_EQ(folder.greyed, Items{});

  GoTo(list, 1);
  // The same file listed by a database gets two more items, one to browse to its folder and one to
  // remove it from the list.
  const test::Question inDatabase = MenuOf("a.wav");
  EXPECT_EQ(inDatabase.choices, Joined({kInsertItems,
                                        {"Browse to folder"},
                                        kFileItems,
                                        {"Remove items from database"},
                                        kMetadataItems}));
  EXPECT_EQ(inDatabase.greyed, kGreyForAWave);
}

// Built from kMetadataItems while the globals are set up. Globals of one source file are
// initialised from top to bottom, so this must stay below that list or it would read it before it
// is filled.
const Items kEditTags = [] {
  Items tags;
  std::ranges::copy_if(kMetadataItems, std::back_inserter(tags), [](const std::string& item) {
    return item.starts_with("Edit metadata tag > ");
  });
  return tags;
}();
const Items kProjectItems = {"Open project", "Open project in new tab"};
const Items kRereadItem = {"Re-read metadata from media"};
const Items kWriteItem = {"Write edited metadata to media"};

TEST_F(ItemMenu, OffersWhatSuitsEachKindOfFileAndMakesItsDefaultBold) {
  // clipsort.log counts as both project and media, so it gets the open and the insert items. p.edl
  // is only a project and has no insert items. The template can be inserted and its tags edited,
  // but it has no items to reread or write metadata. The link has just the file items and no
  // default.
  const struct {
    const char* name;
    Items choices;
    Items greyed;
    std::string bold;
  } kinds[] = {
      // A project file that the host plays as media.
      {"clipsort.log",
       Joined({kProjectItems, kInsertItems, kFileItems, kRereadItem, kEditTags, kWriteItem}),
       {"Set as favorite", "Set temporary mark", "Show media properties",
        "Write edited metadata to media"},
       "Open project in new tab"},
      {"p.edl", Joined({kProjectItems, kFileItems, kRereadItem, kEditTags, kWriteItem}), kWriteItem,
       "Open project in new tab"},
      {"t.tvtracktemplate",
       Joined({{"Insert into project"}, kFileItems, kEditTags}),
       {},
       "Insert into project"},
      {"l.lnk", kFileItems, {}, ""},
      {"x.TervoxAutoItem",
       Joined({{"Insert into project", "Insert at time selection (stretch/loop to fit)",
                "Replace selected automation items > Replace automation item",
                "Replace selected automation items > Replace automation item (stretch/loop to "
                "fit)"},
               kFileItems}),
       {},
       "Insert into project"},
  };
  // All the files get the same content, so their kinds can only come from their names.
  for (const auto& kind : kinds) files_.Write(kind.name, "not a real file\n");
  Start();
  GoTo(files_.Path(), std::size(kinds));

  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const test::Question menu = MenuOf(kind.name);
    EXPECT_EQ(menu.choices, kind.choices);
    EXPECT_EQ(menu.greyed, kind.greyed);
    EXPECT_EQ(menu.bold, kind.bold);
  }
}

// The default follows where the options insert and open; one that the menu lacks is not shown.
TEST_F(ItemMenu, TheDefaultItemFollowsTheInsertAndProjectOptions) {
  WriteWave("a.wav");
  files_.Write("clipsort.log", "not a real project\n");
  files_.Write("p.edl", "not a real edit list\n");
  files_.Write("t.tvtracktemplate", "not a real template\n");
  Start();
  GoTo(files_.Path(), 4);
  // Each option stays in force for the cases after it, so their order matters. ProjectsAsMedia
  // makes clipsort.log follow the insert option, which is still AddOnNewTrack from the cases
  // before. The template's menu has no "Insert on a new track", so nothing in it is bold under
  // that option.
  const struct {
    Command option;
    const char* name;
    std::string bold;
  } cases[] = {
      {Command::AddOnSelectedTrack, "a.wav", "Insert into project"},
      {Command::AddOnNewTrack, "a.wav", "Insert on a new track"},
      {Command::AddOnNewTrack, "t.tvtracktemplate", ""},
      {Command::ProjectsAsMedia, "clipsort.log", "Insert on a new track"},
      // In a submenu.
      {Command::AddToNewSampler, "a.wav", ""},
      {Command::ProjectsInCurrentTab, "p.edl", "Open project"},
      {Command::ProjectsInCurrentTab, "clipsort.log", "Open project"},
      {Command::ProjectsInNewTab, "p.edl", "Open project in new tab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + std::to_string(Id(c.option)));
    Run(c.option);
    EXPECT_EQ(MenuOf(c.name).bold, c.bold);
  }
}

// Only a custom user column can be edited; its item asks for a value under its description.
TEST_F(ItemMenu, OffersTheUserColumnsThatCanBeEdited) {
  // The flags value 1 makes Mood a custom column, while 0 leaves ISRC as one that cannot be
  // edited. The settings are written before Start so that both columns exist when the menu is
  // built.
  const std::pair<const char*, const char*> settings[] = {
      {"user0_key", "ID3:TSRC"}, {"user0_desc", "ISRC"}, {"user0_flags", "0"},
      {"user1_key", "Mood"},     {"user1_desc", "Mood"}, {"user1_flags", "1"},
  };
  for (const auto& [key, value] : settings) WriteSetting(key, value);
  WriteWave("a.wav");
  Start();
  GoTo(files_.Path(), 1);

  // Answers the dialog with no value, so the test looks only at how the dialog is opened and
  // changes no metadata. It has to be in place before the menu item is chosen.
  gIntercepts.renameDialog = [](const RenameDialogCall&) { return std::nullopt; };
  Select({"a.wav"});
  OpenItemMenu(RowOf("a.wav"), "Edit metadata tag > Mood");
  Items tags;
  std::ranges::copy_if(
      User().QuestionsOf(test::Question::Kind::Menu).at(0).choices, std::back_inserter(tags),
      [](const std::string& choice) { return choice.starts_with("Edit metadata tag > "); });
  ASSERT_FALSE(tags.empty());
  EXPECT_EQ(tags.back(), "Edit metadata tag > Mood");
  // ISRC comes before Mood among the user columns, so an item for it would stand between these
  // two.
  EXPECT_EQ(tags.end()[-2], "Edit metadata tag > Track Number");
  EXPECT_TRUE(PumpUntil([] { return !gIntercepts.renameDialogs.empty(); }));
  // The label is the column's description with a colon added.
  EXPECT_EQ(gIntercepts.renameDialogs.at(0).label, "Mood:");
}

TEST_F(ItemMenu, AMixedSelectionIsServedAsItsFolders) {
  files_.MakeFolder("sub");
  WriteWave("a.wav");
  WriteWave("b.wav");
  Start();
  GoTo(files_.Path(), 3);
  Select({"sub", "a.wav", "b.wav"});

  // The menu is opened on a media row, yet it offers the folder's item, because one folder in the
  // selection is enough to make it the folders' menu.
  OpenItemMenu(RowOf("a.wav"), "Add to shortcut list");
  std::vector<std::string> added;
  for (int i = 0; i < std::stoi(ReadSetting("NbShortcuts")); ++i) {
    const std::string target = ReadSetting("Shortcut" + std::to_string(i));
    // Shortcuts to other places are passed over. The two wave files lie under the same path, so
    // they would be caught here if the command had added them as well.
    if (target.starts_with(files_.Path())) added.push_back(target);
  }
  EXPECT_EQ(added, std::vector<std::string>{files_.Path("sub")});
}

TEST_F(ItemMenu, AFolderBecomesADatabaseTitledWithItsName) {
  const std::string folder = files_.MakeFolder("Kicks");
  WriteWave("Kicks/a.wav");
  Start();
  // One row only: a.wav lies inside Kicks and gets into the database through the walk of that
  // folder.
  GoTo(files_.Path(), 1);
  Select({"Kicks"});

  OpenItemMenu(RowOf("Kicks"), "Make database from folder");
  const std::string list = Home().Path("MediaDB/00.TervoxFileList");
  // The list file can exist before the walk has written its entries, so the wait goes on until
  // a.wav is in it.
  ASSERT_TRUE(PumpUntil([&] {
    return Home().Exists("MediaDB/00.TervoxFileList") &&
           ReadLines(list).find("a.wav") != std::string::npos;
  }));
  EXPECT_TRUE(ReadLines(list).starts_with(test::PathLine(folder))) << ReadLines(list);
  std::vector<std::string> titles;
  for (int i = 0; i < std::stoi(ReadSetting("NbShortcuts")); ++i) {
    // A database shortcut stores the bare name of the list file, not its path, and its title is
    // kept in ShortcutT under the same number.
    if (ReadSetting("Shortcut" + std::to_string(i)) == "00.TervoxFileList") {
      titles.push_back(ReadSetting("ShortcutT" + std::to_string(i)));
    }
  }
  EXPECT_EQ(titles, std::vector<std::string>{"DB: Kicks"});
}

TEST_F(ItemMenu, RemovingItemsFromADatabaseLeavesTheFiles) {
  const std::string a = WriteWave("a.wav");
  const std::string b = WriteWave("b.wav");
  const std::string list =
      AddDatabase("db", test::FileLine(a) + "DATA T:Mine\n" + test::FileLine(b));
  Start();
  GoTo(list, 2);
  Select({"a.wav"});

  OpenItemMenu(RowOf("a.wav"), "Remove items from database");
  EXPECT_TRUE(PumpUntil([this] { return RowCount() == 1; }));
  EXPECT_EQ(ReadLines(list), test::FileLine(b));
  EXPECT_EQ(files_.List(), (std::vector<std::string>{"a.wav", "b.wav"}));
}

// While the user works in the window the watch of the list file leaves the view as it is, and the
// removal must not take the list for the one that the view read.
TEST_F(ItemMenu, RemovingItemsFromADatabaseShowsWhatAnotherProgramAddedMeanwhile) {
  // Writes the wave file as well, so each file exists before a list names it.
  const auto line = [this](const char* name) { return test::FileLine(WriteWave(name)); };
  const std::string list = AddDatabase("db", line("a.wav") + line("b.wav"));
  Start();
  GoTo(list, 2);
  // The focus is what makes the window count as in use. Without it the watch could reload the list
  // first, and the removal would no longer meet a stale view.
  SetFocus(List());
  // Writes the list again under the same name, as another program would, now with c.wav added.
  AddDatabase("db", line("a.wav") + line("b.wav") + line("c.wav"));

  Select({"a.wav"});
  OpenItemMenu(RowOf("a.wav"), "Remove items from database");
  // Both conditions are needed. Dropping the row of a.wav from the old view would satisfy the
  // first one alone, while c.wav appears only if the changed list was read.
  EXPECT_TRUE(PumpUntil([this] { return RowOf("a.wav") < 0 && RowOf("c.wav") >= 0; }))
      << RowCount();
}

}  // namespace
