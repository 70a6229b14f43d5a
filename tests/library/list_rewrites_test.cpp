// Renames, moves and changes that reach a database's list from outside its view, at once or later
// than they were made: over damage, once another program let go of the list, or never where the
// database is gone.
#include <algorithm>
#include <functional>

#include "foundation/format.h"
#include "foundation/utf8_files.h"
#include "host_api/host_functions.h"
#include "library/database.h"
#include "library/file_copy.h"
#include "library/file_rename.h"
#include "library/kept_list_updates.h"
#include "library/list_file.h"
#include "library/marks.h"
#include "library/store_changes.h"
#include "tests/library/library_fixture.h"
#include "tests/support/as_found.h"
#include "tests/support/io_faults.h"
#include "tests/support/list_lines.h"
#include "tests/support/text_lines.h"

namespace {

class ListRewrites : public LibraryTest {
 protected:
  ListRewrites() {
    GetPeakFileNameEx = [](const char* path, char* buffer, int size, int) {
      YVK_FormatBounded(buffer, size, "%s.peaks", path);
    };
  }
  ~ListRewrites() override { test::IoFaults::Disarm(); }

  static void Rename(const std::string& path, const char* name) {
    static const char* typed;
    typed = name;
    DoRenameDialogEx = [](HWND, const char*, const char*, char* buffer, int size) {
      YVK_CopyStringBounded(buffer, typed, size);
      return true;
    };
    FileOps_RenameSelectedFile(path);
  }

  static void Favor(const std::string& path) {
    MediaDB_ToggleFavorites(gExplorer.view, {RefPtr(&ListFile(path))}, test::kFavoriteFlags);
  }

  static void EditArtist(const std::string& path) {
    const RefPtr<MediaListEntry> entry(&ListFile(path));
    MediaInfo_EnsureRecord(entry->info).SetField(MetadataField::Artist, "Me", true);
    MediaDB_CacheAndSaveChanges(gExplorer.view, {{path, entry}});
  }

  static size_t LinesNaming(const std::string& text, const std::string& path) {
    const Texts lines = test::LinesOf(text);
    return std::ranges::count_if(
        lines, [&](const std::string& line) { return line.find(path) != std::string::npos; });
  }
};

// Each list holds a.wav and c.wav around its damage. A change costs it nothing but the lines that
// belong to no file: every other file reads as before, to the module and to a reader by the rules
// alike, the changed file reads with the change where a reader takes it and stays as it was where
// none does, and no file is lost or named twice.
TEST_F(ListRewrites, ARenameMoveOrChangeFromOutsideTheViewCostsOnlyTheBadLines) {
  struct Files {
    std::string head, a, aLines, c, cLines, b;
  };
  const struct {
    const char* name;
    std::function<std::string(const Files&)> lines;
    std::function<std::string(const Files&)> kept;  // By any rewrite, in this order.
  } lists[] = {
      {"no damage", [](const Files& f) { return f.head + f.aLines + f.cLines; },
       [](const Files& f) { return f.head + f.cLines; }},
      {"a stray end of a block",
       [](const Files& f) { return f.head + f.aLines + ">\n" + f.cLines; },
       [](const Files& f) { return ">\n" + f.cLines; }},
      {"an open quote",
       [](const Files& f) {
         return f.head + f.aLines + "FILE \"" + f.b + " 1 0 1 0\nDATA T:B\n" + f.cLines;
       },
       [](const Files& f) { return "FILE \"" + f.b + " 1 0 1 0\n" + f.cLines; }},
      {"a file line cut short",
       [](const Files& f) { return f.head + f.aLines + "FILE\nDATA T:B\nUSER k\n" + f.cLines; },
       [](const Files& f) { return "FILE\nUSER k\n" + f.cLines; }},
      {"a flipped byte in a keyword",
       [](const Files& f) {
         return f.head + f.aLines + "FILM \"" + f.b + "\" 1 0 1 0\nDATA T:B\n" + f.cLines;
       },
       [](const Files& f) { return "FILM \"" + f.b + "\" 1 0 1 0\n" + f.cLines; }},
      {"a DATA line of no file",
       [](const Files& f) { return f.head + f.aLines + "PATH \"P\"\nDATA T:stray\n" + f.cLines; },
       [](const Files& f) { return "PATH \"P\"\nDATA T:stray\n" + f.cLines; }},
      {"a USER line of no file",
       [](const Files& f) { return f.head + f.aLines + "PATH \"P\"\nUSER k v 1\n" + f.cLines; },
       [](const Files& f) { return "PATH \"P\"\nUSER k v 1\n" + f.cLines; }},
      {"a folder's line inside a file's lines",
       [](const Files& f) {
         return f.head + test::FileLine(f.a) + "PATH \"P\"\nDATA T:A\n" + f.cLines;
       },
       [](const Files& f) { return "PATH \"P\"\nDATA T:A\n" + f.cLines; }},
      {"a mark before the first line",
       [](const Files& f) { return "\xEF\xBB\xBF" + f.head + f.aLines + f.cLines; },
       [](const Files& f) { return f.head + f.cLines; }},
      {"a mark inside the list",
       [](const Files& f) {
         return f.head + f.aLines + "\xEF\xBB\xBF" + test::FileLine(f.b) + "DATA T:B\n" + f.cLines;
       },
       [](const Files& f) { return "\xEF\xBB\xBF" + test::FileLine(f.b) + f.cLines; }},
      {"line ends of both kinds",
       [](const Files& f) {
         return f.head + test::FileLine(f.a) + "DATA T:A\r\n\r\n" + test::FileLine(f.c) +
                "DATA T:C\r\nUSER k c 1\n";
       },
       [](const Files& f) { return f.head + "\n" + f.cLines; }},
      {"a last line without its end",
       [](const Files& f) { return f.head + f.aLines + f.cLines.substr(0, f.cLines.size() - 1); },
       [](const Files& f) { return f.head + f.cLines; }},
      {"a block that never closes",
       [](const Files& f) { return f.head + f.aLines + "<X\n" + f.cLines; },
       [](const Files& f) { return "<X\n" + f.cLines; }},
      {"an unknown line among a file's lines",
       [](const Files& f) {
         return f.head + test::FileLine(f.a) + "NOTE x\nDATA T:A\n" + f.cLines;
       },
       [](const Files& f) { return "NOTE x\n" + f.cLines; }},
  };
  enum class Touches { A, C };
  const struct {
    const char* name;
    Touches touches;
    const char* newName;  // Of the touched file, in its folder or in "to".
    std::function<void(const Files&, const std::string& list)> change;
  } changes[] = {
      {"rename", Touches::A, "a2.wav",
       [](const Files& f, const std::string&) { Rename(f.a, "a2"); }},
      {"move", Touches::C, "c.wav",
       [&](const Files& f, const std::string&) {
         gExplorer.treePathUnderCursor = JoinPath(FolderPart(f.a), "to");
         YVK_CreateDirectoryUTF8(gExplorer.treePathUnderCursor->c_str());
         FileOps_DropOnTreeItem(Drop({f.c}), true);
       }},
      {"favourite in the folder", Touches::A, nullptr,
       [](const Files& f, const std::string&) { Favor(f.a); }},
      {"edit in the folder", Touches::C, nullptr,
       [](const Files& f, const std::string&) { EditArtist(f.c); }},
      {"rename while another program holds the list", Touches::A, "a2.wav",
       [](const Files& f, const std::string& list) {
         const UniqueHandle held = HoldFile(list);
         ASSERT_TRUE(held);
         Rename(f.a, "a2");
       }},
      {"favourite while another program holds the list", Touches::C, nullptr,
       [](const Files& f, const std::string& list) {
         const UniqueHandle held = HoldFile(list);
         ASSERT_TRUE(held);
         Favor(f.c);
       }},
  };

  int run = 0;
  for (const auto& change : changes) {
    // What the list without damage showed of the touched file before the change and after it.
    std::optional<std::pair<std::string, std::string>> undamaged;
    for (const auto& damaged : lists) {
      // Files of their own, so that no cache remembers an earlier run.
      const std::string folder = files_.MakeFolder(Format("run%d", run++));
      Files f;
      f.head = test::PathLine(folder);
      f.a = files_.Write(Format("run%d/a.wav", run - 1));
      f.c = files_.Write(Format("run%d/c.wav", run - 1));
      f.b = JoinPath(folder, "b.wav");
      f.aLines = test::FileLine(f.a) + "DATA T:A\n";
      f.cLines = test::FileLine(f.c) + "DATA T:C\nUSER k c 1\n";
      const std::string& touched = change.touches == Touches::A ? f.a : f.c;
      std::string nowAt = touched;
      if (change.newName) {
        const bool moves = change.touches == Touches::C;
        nowAt = JoinPath(moves ? JoinPath(folder, "to") : folder, change.newName);
      }
      gKeptListUpdates = {};
      gExplorer.shortcuts.clear();
      gExplorer.view = {};
      const std::string list = AddDatabase("db", damaged.lines(f));
      const ListContent before = ReadDatabase(list);
      const std::string context = std::string(change.name) + " with " + damaged.name;

      change.change(f, list);
      MediaDB_WriteKeptUpdates();
      const std::string saved = ReadWholeFile(list);
      const ListContent after = ReadDatabase(list);
      const Texts shown = Describe(after.entries);

      EXPECT_EQ(test::Described(test::ReadListByTheRules(saved)), test::DescribedAsFound(after))
          << context << "\n"
          << saved;
      EXPECT_EQ(after.rootPaths, before.rootPaths) << context;
      EXPECT_EQ(shown.size(), before.entries.size()) << context << "\n" << saved;

      const bool wasShown = std::ranges::any_of(
          before.entries, [&](const auto& entry) { return entry->path.View() == touched; });
      std::string kept = damaged.kept(f);
      if (const size_t at = kept.find(f.cLines);
          wasShown && change.touches == Touches::C && at != std::string::npos)
        kept.erase(at, f.cLines.size());
      EXPECT_TRUE(test::KeepsInOrder(test::LinesOf(saved), test::LinesOf(kept))) << context << "\n"
                                                                                 << saved;

      const std::string touchedName(FilePart(touched));
      for (const std::string& entry : Describe(before.entries)) {
        if (!entry.starts_with(touchedName + ":")) {
          EXPECT_EQ(std::ranges::count(shown, entry), 1) << context << ": " << entry << "\n"
                                                         << saved;
        }
      }
      if (!wasShown) {
        // Where no reader takes the file, its lines stay as they were.
        EXPECT_EQ(LinesNaming(saved, touched), 1u) << context << "\n" << saved;
        continue;
      }
      EXPECT_EQ(LinesNaming(saved, nowAt), 1u) << context << "\n" << saved;
      if (nowAt != touched) {
        EXPECT_EQ(LinesNaming(saved, touched), 0u) << context << "\n" << saved;
      }
      const auto recordAt = [](const ListContent& content, const std::string& path) {
        const auto found = std::ranges::find_if(
            content.entries, [&](const auto& entry) { return entry->path.View() == path; });
        return found == content.entries.end() ? std::string("missing") : Describe((*found)->info);
      };
      const std::pair described(recordAt(before, touched), recordAt(after, nowAt));
      if (!undamaged) undamaged = described;
      // Where the damage left the file as it was without it, the change gives what it gave there.
      if (described.first == undamaged->first) {
        EXPECT_EQ(described.second, undamaged->second) << context << "\n" << saved;
      } else {
        EXPECT_NE(described.second, "missing") << context << "\n" << saved;
      }
    }
  }
}

// A database deleted while its list kept a change, as on a full disk, takes the change with it: a
// new database that later gets the same list file is another one, and holds only its own files.
TEST_F(ListRewrites, AChangeKeptForADeletedDatabaseStaysOutOfTheNextOneOfItsName) {
  constexpr test::IoFaults::Fault kFullDisk = {1, true};
  ProjectCreateFileRead = test::OpenFaultyLineReader;
  ProjectCreateFileWrite = test::CreateFaultyLineWriter;
  test::IoFaults::Watch(files_.Path());
  const std::string old = files_.Write("old/a.wav");
  const std::string list = AddDatabase("00", test::FileLine(old) + "DATA T:A\n");
  gExplorer.view.path = FilePart(list);
  gExplorer.view.entries = ReadDatabase(list).entries;

  test::IoFaults::Arm(kFullDisk);
  const RefPtr<MediaListEntry> entry = gExplorer.view.entries.at(0);
  gExplorer.view.RecordToChange(*entry).SetField(MetadataField::Title, "Mine", true);
  MediaDB_CacheAndSaveChanges(gExplorer.view, {{old, entry}});
  // As the tree's menu reads the folders before it deletes the database and its shortcut.
  std::vector<std::string> roots;
  EXPECT_TRUE(MediaDB_ReadListFile(list, nullptr, &roots));
  ASSERT_TRUE(YVK_DeleteFileUTF8(list.c_str()));
  gExplorer.shortcuts.clear();
  gExplorer.view = {};
  test::IoFaults::Disarm();

  files_.Write("new/b.wav");
  MediaDB_CreateDatabase("New", files_.Path("new"));
  RunScanToEnd();
  ASSERT_EQ(gExplorer.shortcuts.size(), 1u);
  const std::string made = MediaDB_ResolveListPath(gExplorer.shortcuts[0].target).value();
  EXPECT_EQ(made, list);
  EXPECT_EQ(Describe(ReadDatabase(made).entries), Texts{"b.wav: none"}) << ReadWholeFile(made);
}

}  // namespace
