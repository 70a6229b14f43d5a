#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/line_files.h"
#include "library/cache_format.h"
#include "library/list_format.h"
#include "tests/library/describe.h"
#include "tests/support/as_found.h"
#include "tests/support/temp_folder.h"

namespace {

class FileFormats : public testing::Test {
 protected:
  LineReaderPtr Reader(std::string_view text) {
    return LineReaderPtr(host::OpenLineReader(folder_.Write("in", text).c_str()));
  }

  // With plain line feeds.
  std::string Written(const std::function<void(LineWriter&)>& write) {
    write(*LineWriterPtr(host::CreateLineWriter(folder_.Path("out").c_str())));
    std::string text = folder_.Read("out");
    std::erase(text, '\r');
    return text;
  }

  ListContent ReadList(std::string_view text, const EntryList& loaded = {}) {
    return MediaDB_ReadLines(*Reader(text), loaded);
  }

  // As the databases take a folder's changes.
  std::string Updated(std::string_view text, const PathRenames& renames,
                      const ChangedEntries& changes) {
    return Written([&](LineWriter& w) {
      MediaDB_EditLines(*Reader(text), w, MediaDB_UpdateEdit(renames, changes));
    });
  }

  // Read and written again.
  std::string SaveCache(std::string_view text) {
    const MetadataCacheContent content = MetaCache_ReadLines(*Reader(text));
    return Written([&](LineWriter& w) { MetaCache_WriteLines(w, "D:\\Drums", content); });
  }

  Texts ReadCache(std::string_view text) {
    Texts texts;
    for (const auto& [name, entry] : MetaCache_ReadLines(*Reader(text)).entries) {
      texts.push_back(name + ": " + Describe(entry.record));
    }
    return texts;
  }

 private:
  TempFolder folder_;
};

const std::string kLongText(9000, 'x');

TEST_F(FileFormats, AListIsWrittenAsItWasRead) {
  const std::string text =
      "PATH \"D:\\Drums\"\n"
      "FILE \"D:\\Drums\\big kick.wav\" 4294967295 1 1700000000 -2\n"
      "DATA t:Kick 'A:The \"Band\"' B: y:1999\n"
      "DATA d:" +
      kLongText +
      "\n"
      "DATA s:44100\n"
      "USER Mood \"\" 1\n"
      "USER mood \"very dark\" 0\n"
      "FILE b.tvj 0 0 0 0\n";
  const ListContent list = ReadList(text);
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0]->size, 0x1FFFFFFFFu);
  EXPECT_EQ(list.entries[1]->kind, MediaFileKind::Project);
  EXPECT_TRUE(list.entries[1]->infoResolved && !list.entries[1]->info);
  EXPECT_EQ(Written([&](LineWriter& w) { MediaDB_WriteLines(w, list.entries, list.rootPaths); }),
            text);
}

// Each with what a reader finds in it.
const std::pair<const char*, Texts> kDamagedLists[] = {
    {"  file a\ndata t:Intro A: b: tx\nFILE b\nDATA q:x", {"a: TITLE=Intro ARTIST*=", "b: "}},
    {"FILE a\nDATA \"t:open\nUSER k\nWHAT\n\nUSER k v", {"a: k=v"}},
    {"FILE a\nFILE\nDATA T:lost\nFILE b\nFILE \"open\nUSER k lost 1\nFILE c",
     {"a: none", "b: none", "c: none"}},
    {"FILE a\n<X\nFILE hidden\n<Y\n>\nDATA t:hidden\n>\nDATA t:A", {"a: TITLE=A"}},
    {"FILE a\n>\nFILE b", {"a: none"}},
    {"FILE a\nPATH p\nDATA t:orphan\nFILE b", {"a: none"}},
    {"FILE a\nFILE \"open\nPATH p\nDATA t:orphan\nFILE b", {"a: none"}},
    {"FILE a\nFILM b 1 0 1 0\nDATA T:B\nUSER k v 1\nFILE c", {"a: none", "c: none"}},
    {"FILE a\nDATA t:A\n<X\nFILE hidden\nDATA t:hidden", {"a: TITLE=A"}},
};

TEST_F(FileFormats, ADamagedListCostsOnlyItsBadLines) {
  for (const auto& [text, expected] : kDamagedLists)
    EXPECT_EQ(Describe(ReadList(text).entries), expected) << text;
  EXPECT_EQ(MediaDB_ReadRootLines(*Reader("PATH a\nPATH b\nFILE f\nPATH c")), (Texts{"a", "b"}));
  // What the list holds past the damage, for a scan or a drop not to add it again.
  EXPECT_EQ(ReadList("FILE a\n>\nFILE b\n<X\nFILE hidden\n>\nfile \"c d\"\nFILE \"open\n>\nFILE e")
                .unreadFiles,
            (Texts{"b", "c d", "e"}));
  EXPECT_EQ(ReadList("PATH p\nDATA t:orphan\nFILE a").unreadFiles, Texts{"a"});
  EXPECT_TRUE(ReadList("FILE a\nFILM b 1 0 1 0\nFILE c").unreadFiles.empty());
}

// The readers by the rules, which judge what the module saves, read damaged files as the rules say
// and not as the module does.
TEST_F(FileFormats, TheReadersByTheRulesKeepToTheRules) {
  const std::pair<const char*, Texts> caches[] = {
      {"C20018\nF a 1 0 1", {}},
      {"C10017 x\nF a 1 0 1 -3\nD t read A edited\nU k v\nF b 1 0 1\nD t read",
       {"a 1 1: flags=-3 A=edited user:k=v", "b 1 1: none"}},
      {"C10018\nF a 1 0 1\nG b 1 0 1 1\nD T theirs\nF short 1\nD T lost\nF c 1 0 1",
       {"a 1 1: T=theirs"}},
      {"C10018\nF b 1 0 1\nF a 0x10 0 1 1\nD tt x a A\nF A 2 0 2",
       {"a 16 1: flags=1 a=A", "b 1 1: none"}},
  };
  for (const auto& [text, expected] : caches)
    EXPECT_EQ(test::Described(test::ReadCacheByTheRules(text)), expected) << text;

  const std::pair<const char*, Texts> lists[] = {
      {"PATH p\n  file a\ndata t:Intro A: b: tx\nFILE b 0x10 0 7 -2\nFILE\nDATA q:x T:B",
       {"PATH p", "a 0 0: t=Intro A=", "b 16 7: flags=-2 T=B"}},
      {"FILE a\n<X\nFILE hidden\n<Y\n>\nDATA t:hidden\n>\nDATA t:A\n>\nFILE b", {"a 0 0: t=A"}},
      {"FILE a\nFILM b 1 0 1 0\nUSER k v 1\nPATH p\nUSER k\nDATA t:orphan\nFILE c",
       {"PATH p", "a 0 0: user:k*=v"}},
  };
  for (const auto& [text, expected] : lists)
    EXPECT_EQ(test::Described(test::ReadListByTheRules(text)), expected) << text;
}

TEST_F(FileFormats, AListReadAgainSharesTheEntriesThatAreStillTheSame) {
  const EntryList first =
      ReadList("FILE a 1 0 1\nDATA t:A\nFILE b 1 0 1\nDATA t:B\nFILE c 1 0 1").entries;
  const EntryList second =
      ReadList("FILE a 1 0 1\nDATA t:A\nFILE b 1 0 1\nDATA T:B\nFILE c 2 0 1", first).entries;
  EXPECT_TRUE(first[0] == second[0] && first[1] != second[1] && first[2] != second[2]);
}

// File lines in another spelling are someone else's.
TEST_F(FileFormats, AnUpdateTouchesOnlyTheLinesOfItsFiles) {
  const std::string block = "<BLOCK\nFILE changed 1 0 1 0\nDATA t:inside\n>\n";
  const std::string foreign = "file other\nDATA d:" + kLongText + "\nPATH \"late\"\n";
  const std::string before = "FILE CHANGED 1 0 1 0\nDATA t:Old\n" + block + "user k old\n" +
                             foreign + "FILE renamed 0x10 0 7 1\nDATA t:Kept\n";
  const std::string after = "FILE CHANGED 5 0 6 1\nDATA T:New\n" + block + foreign +
                            "FILE \"new name\" 16 0 7 1\nDATA t:Kept\n";
  const PathRenames renames = {{"renamed", "new name"}, {"other", "elsewhere"}};
  const ChangedEntries changes = {{"changed", ReadList("FILE x 5 0 6 1\nDATA T:New").entries[0]}};

  EXPECT_FALSE(
      MediaDB_LinesNeedEdit(*Reader(block + foreign), MediaDB_UpdateEdit(renames, changes)));
  EXPECT_TRUE(MediaDB_LinesNeedEdit(*Reader(before), MediaDB_UpdateEdit(renames, {})));
  EXPECT_EQ(Updated(before, renames, changes), after);
}

// A damaged file line stays, but its DATA and USER lines, which belong to no file, go while the
// reading goes on. Past a line that ends it every line stays as it was.
TEST_F(FileFormats, AnUpdateLeavesADamagedFileLineWithoutTheLinesOfNoFile) {
  const std::string damaged = "FILM b 1 0 1 0\nDATA T:B\nUSER k v 1\nUSER k\n";
  const ChangedEntries changes = {{"a", ReadList("FILE x 5 0 6 1\nDATA T:New").entries[0]}};
  const std::pair<std::string, std::string> cases[] = {
      {"FILE a 1 0 1 0\nDATA t:Old\n" + damaged,
       "FILE a 5 0 6 1\nDATA T:New\nFILM b 1 0 1 0\nUSER k\n"},
      {"FILE \"b\nDATA T:B\nFILE a 1 0 1 0\n", "FILE \"b\nFILE a 5 0 6 1\nDATA T:New\n"},
      {"FILE a 1 0 1 0\n>\n" + damaged, "FILE a 5 0 6 1\nDATA T:New\n>\n" + damaged},
      {"PATH p\nDATA t:stray\n" + damaged + "FILE a 1 0 1 0\n",
       "PATH p\nDATA t:stray\n" + damaged + "FILE a 1 0 1 0\n"},
  };
  for (const auto& [before, after] : cases)
    EXPECT_EQ(Updated(before, {}, changes), after) << before;
}

// A rename and a change rewrite the same lines whether they come from outside the list's view or
// from an edit in it, and go by the reader's rules: past the line where the reading ends no line
// is a file's that the module knows, and all stay as they are. Each list with what it becomes.
TEST_F(FileFormats, AnUpdateAndAnEditRewriteTheLinesThatAReaderTakes) {
  const std::string renamed = "FILE a 1 0 1 0\n";
  const std::string changed = "FILE c 1 0 1 0\nDATA t:Old\n";
  const std::string updated = "FILE a2 1 0 1 0\n";
  const std::string written = "FILE c 5 0 6 1\nDATA T:New\n";
  const std::pair<std::string, std::string> cases[] = {
      {renamed + changed, updated + written},
      {changed + ">\n" + renamed, written + ">\n" + renamed},
      {renamed + ">\n" + changed, updated + ">\n" + changed},
      {renamed + "PATH p\nDATA t:stray\n" + changed, updated + "PATH p\nDATA t:stray\n" + changed},
      {"PATH p\nDATA t:stray\n" + renamed + changed, "PATH p\nDATA t:stray\n" + renamed + changed},
      {"FILE \"b\nPATH p\nUSER k v 1\n" + renamed, "FILE \"b\nPATH p\nUSER k v 1\n" + renamed},
      {changed + "<X\n" + renamed, written + "<X\n" + renamed},
      // A record's line that holds nothing to read goes with the record, and stays with its file.
      {"FILE c 1 0 1 0\nDATA \"t:cut\nUSER k\nDATA t:Old\n" + renamed, written + updated},
      {"FILE a 1 0 1 0\nDATA \"t:cut\nDATA t:A\n", "FILE a2 1 0 1 0\nDATA \"t:cut\nDATA t:A\n"},
  };
  const PathRenames renames = {{"a", "a2"}};
  const RefPtr<MediaListEntry> change = ReadList("FILE c 5 0 6 1\nDATA T:New").entries[0];
  const ListEdit edit = {.editFile = [&](MediaListEntry& entry) {
    if (entry.path.View() == "a") {
      entry.path = "a2";
      return EntryFate::RewriteFileLine;
    }
    if (entry.path.View() != "c") return EntryFate::Keep;
    entry = *change;
    return EntryFate::Rewrite;
  }};
  for (const auto& [before, after] : cases) {
    EXPECT_EQ(Updated(before, renames, {{"c", change}}), after) << before;
    EXPECT_EQ(Written([&](LineWriter& w) { MediaDB_EditLines(*Reader(before), w, edit); }), after)
        << before;
    EXPECT_EQ(test::Described(test::ReadListByTheRules(after)),
              test::DescribedAsFound(ReadList(after)))
        << after;
  }
}

TEST_F(FileFormats, AnEditChangesOnlyItsFilesAndAddsWhereAReaderLooks) {
  const ListEdit edit = {
      .editFile =
          [](MediaListEntry& entry) {
            if (entry.path.View() == "gone") return EntryFate::Remove;
            if (entry.path.View() != "changed") return EntryFate::Keep;
            entry.size = 5;
            entry.info = nullptr;
            return EntryFate::Rewrite;
          },
      .newRoots = {"r"},
      .newFiles = [] { return EntryList{MakeRef<MediaListEntry>("n", MediaFileKind::Media)}; },
  };
  const std::string added = "FILE n 0 0 0 0\n";
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"PATH p\nFILE gone\nDATA t:G\n<X\nFILE gone\n>\nFILE changed 1 0 1 0\nDATA t:Old\n"
       "FILM x 1 0 1 0\nDATA t:X\n",
       "PATH p\nPATH \"r\"\n<X\nFILE gone\n>\nFILE changed 5 0 1 0\nFILM x 1 0 1 0\n" + added},
      // A line of a file's record that holds nothing to read goes with the record.
      {"FILE gone\nDATA \"t:cut\nFILE changed 1 0 1 0\nuser k\nDATA t:Old\nDATA \"t:cut\n",
       "PATH \"r\"\nFILE changed 5 0 1 0\n" + added},
      // Where reading ends, the new file goes before the ownerless line's PATH line, lest it take
      // that line over.
      {"FILE a\nPATH p\nDATA t:orphan\nFILE gone\n",
       "PATH \"r\"\nFILE a\n" + added + "PATH p\nDATA t:orphan\nFILE gone\n"},
      {"FILE a\n>\nFILE gone\n", "PATH \"r\"\nFILE a\n" + added + ">\nFILE gone\n"},
      // Nor where a block that never closes hides it, nor ahead of a folder that a reader of the
      // folders alone would then miss.
      {"FILE a\n<X\nFILE gone\n", "PATH \"r\"\n" + added + "FILE a\n<X\nFILE gone\n"},
      {"PATH p\n<X\n", std::nullopt},
      {"PATH p\nDATA t:orphan\n", std::nullopt},
      {"", "PATH \"r\"\n" + added},
      {"DATA t:orphan\nFILE a\n", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    ListEditResult result = ListEditResult::Changed;
    const std::string written =
        Written([&](LineWriter& w) { result = MediaDB_EditLines(*Reader(text), w, edit); });
    EXPECT_EQ(result, expected ? ListEditResult::Changed : ListEditResult::Refused) << text;
    if (expected) {
      EXPECT_EQ(written, *expected);
    }
  }
  EXPECT_EQ(Written([&](LineWriter& w) {
              EXPECT_EQ(MediaDB_EditLines(*Reader("FILE a\n"), w, {}), ListEditResult::Unchanged);
            }),
            "FILE a\n");
}

// So that a caller can refuse before the edit, as a drop whose files would vanish must be.
TEST_F(FileFormats, AReaderTellsWhetherAnEditCouldAddFiles) {
  const ListEdit adding = {
      .newFiles = [] { return EntryList{MakeRef<MediaListEntry>("n", MediaFileKind::Media)}; }};
  std::vector<std::string> lists = {"",
                                    "DATA t:orphan\nFILE a\n",
                                    "\n; note\nUSER k v 1\nFILE a\n",
                                    "<X\nFILE hidden\n",
                                    "<X\n>\nDATA t:orphan\n",
                                    ">\nFILE a\n",
                                    "PATH p\nDATA t:orphan\n",
                                    "FILE \"open\nDATA t:lost\n"};
  for (const auto& [text, files] : kDamagedLists) lists.emplace_back(text);
  for (const std::string& text : lists) {
    ListEditResult result = ListEditResult::Changed;
    Written([&](LineWriter& w) { result = MediaDB_EditLines(*Reader(text), w, adding); });
    EXPECT_EQ(ReadList(text).takesNewFiles, result != ListEditResult::Refused) << text;
  }
  EXPECT_FALSE(ReadList("DATA t:orphan\nFILE a\n").takesNewFiles);
}

TEST_F(FileFormats, ADamagedListReadsAsBeforeAfterAnyEdit) {
  for (auto [text, expected] : kDamagedLists) {
    // A record without a field or flag is written as none.
    for (std::string& file : expected) {
      if (file.ends_with(": ")) file += "none";
    }
    const EntryList files = ReadList(text).entries;
    // Each file written again as it was; or all taken out and added again, as a scan does.
    const ListEdit edits[] = {
        {.editFile = [](MediaListEntry&) { return EntryFate::Rewrite; }},
        {.editFile = [](MediaListEntry&) { return EntryFate::Remove; },
         .newFiles = [&files] { return files; }},
    };
    for (const ListEdit& edit : edits) {
      const std::string edited =
          Written([&](LineWriter& w) { MediaDB_EditLines(*Reader(text), w, edit); });
      EXPECT_EQ(Describe(ReadList(edited).entries), expected) << text << "\n->\n" << edited;
    }
  }
}

// Another program, or another build, that reads a list by the format's rules alone finds every
// file that the module saved as the module holds it, whatever damage the list it read had: the
// lines that belong to no file must not go to the file before them, nor end the reading.
TEST_F(FileFormats, ASavedListReadsAsTheModuleHoldsItToAReaderByTheRules) {
  const char* const damages[] = {
      "FILM b 1 0 1 0\nDATA T:B\nUSER k b 1\n",  // an unknown keyword with a file line's shape
      "FILE\nDATA T:B\nUSER k b 1\nUSER k\n",    // a file line cut short
      "FILE \"b 1 0 1 0\nDATA T:B\n",            // one that does not split
      "PATH p\nDATA T:stray\n",                  // a line of no file, which ends the reading
      "FILE \"b\nPATH p\nDATA T:stray\n",        // also after a damaged file line
      "NOTE a stray line\nDATA T:A2\n",          // an unknown line in a file's lines
      "<X\nFILE hidden\n>\n",
      ">\n",
  };
  const std::string first = "FILE a 1 0 1 0\nDATA T:A\n";
  const std::string last = "FILE c 1 0 1 0\nDATA t:c\nUSER k c 1\n";
  std::vector<std::string> lists = {"FILE \"b 1 0 1 0\nDATA T:B\n" + first + last,
                                    "FILM b 1 0 1 0\nUSER k b 1\n" + first + last};
  for (const char* damage : damages) lists.push_back("PATH r\n" + first + damage + last);

  const auto favorite = [](MediaListEntry& entry) {
    MediaInfo_EnsureRecord(entry.info).fileFlags = 1;
    return EntryFate::Rewrite;
  };
  for (const std::string& text : lists) {
    const ListContent held = ReadList(text);
    const ListEdit edits[] = {
        {.editFile = [](MediaListEntry&) { return EntryFate::Rewrite; }},
        {.editFile = [](MediaListEntry&) { return EntryFate::Remove; },
         .newFiles = [&held] { return held.entries; }},
        {.editFile =
             [&](MediaListEntry& entry) {
               return entry.path.View() == "c" ? favorite(entry) : EntryFate::Keep;
             }},
    };
    for (const ListEdit& edit : edits) {
      const std::string saved =
          Written([&](LineWriter& w) { MediaDB_EditLines(*Reader(text), w, edit); });
      EXPECT_EQ(test::Described(test::ReadListByTheRules(saved)),
                test::DescribedAsFound(ReadList(saved)))
          << text << "\n->\n"
          << saved;
    }
    const ChangedEntries changes = {{"c", ReadList("FILE c 1 0 1 1\nDATA T:Mine").entries[0]}};
    const std::string updated = Updated(text, {{"a", "a2"}}, changes);
    EXPECT_EQ(test::Described(test::ReadListByTheRules(updated)),
              test::DescribedAsFound(ReadList(updated)))
        << text << "\n->\n"
        << updated;
  }
}

TEST_F(FileFormats, ACacheIsWrittenAsItWasRead) {
  const std::string text =
      "C10018 \"D:\\My Drums\"\n"
      "F a.wav 7 1 1700000000 1\n"
      "D t Kick A \"The Band\" b \"\" y 1999\n"
      "D d " +
      kLongText +
      "\n"
      "D s 44100\n"
      "U Mood dark 1\n"
      "F \"B b.wav\" 0 0 0 0\n";
  const MetadataCacheContent content = MetaCache_ReadLines(*Reader(text));
  EXPECT_EQ(Written([&](LineWriter& w) { MetaCache_WriteLines(w, "D:\\My Drums", content); }),
            text);
}

TEST_F(FileFormats, AForeignOrDamagedCacheGivesWhatCanBeTrusted) {
  const std::pair<const char*, Texts> cases[] = {
      {"C20018\nF a 1 0 1", {}},
      {"F a 1 0 1", {}},
      {"C10017\nF a 1 0 1 -3\nD t read A edited\nU k v\nF b 1 0 1\nD t read",
       {"a: flags=-3 ARTIST*=edited k=v", "b: "}},
      {"C10018\nF a 1 0 1\nD tt x a A b\nF \"open 1 0 1\nD T lost\nF b 1 0 1",
       {"a: ARTIST=A", "b: none"}},
      // A damaged line costs only its own file; one cut short after the name keeps it.
      {"C10018\nF a 1 0 1\nF \"cut\nD T orphan\nU k v 1\nF b 1 0 1 1", {"a: none", "b: flags=1"}},
      {"C10018\nF a 1 0 1\nF short 1\nD T mine\nF b 1 0 1 1",
       {"a: none", "b: flags=1", "short: TITLE*=mine"}},
      {"C10018\nD T orphan\nU k v 1\nF a 1 0 1 1", {"a: flags=1"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ReadCache(text), expected) << text;
}

// The user's values of a file whose file line was cut short after its name outlive a save with
// their file. Those of a file line that gives no name, and any line that does not split, go to no
// file, and a save leaves them out: any other reader would give them to the file before them.
TEST_F(FileFormats, ACacheSavedAgainKeepsTheUserValuesOfAFileLineCutShort) {
  const auto cache = [](std::string_view lines) {
    return "C10018\nF a 1 0 1\n" + std::string(lines) + "\nF b 1 0 1 1\n";
  };
  const std::string orphans = "\nD T orphan\nU k v 1";
  const Texts kept = {"a: none", "b: flags=1"};
  const std::pair<std::string, Texts> cases[] = {
      {cache("F short 1" + orphans), {"a: none", "b: flags=1", "short: TITLE*=orphan k*=v"}},
      {cache("F \"short one\"" + orphans),
       {"a: none", "b: flags=1", "short one: TITLE*=orphan k*=v"}},
      {cache("F \"cut name" + orphans), kept},
      {cache("F" + orphans), kept},
      {cache("F \"\" 1 0 1 1" + orphans), kept},
      {cache("G b 1 0 1 1" + orphans), kept},
      {"C10018\nD T orphan\nU k v 1\nF a 1 0 1 1\n", {"a: flags=1"}},
      {cache("U j w 1\nU k \"dark 1\nU \"k\nD T \"my edit\" A `cut"), {"a: j*=w", "b: flags=1"}},
  };
  for (const auto& [text, expected] : cases) {
    const std::string saved = SaveCache(text);
    EXPECT_EQ(ReadCache(saved), expected) << text;
    const bool keepsValues = expected.size() > kept.size();
    EXPECT_EQ(saved.find("\nU k v 1\n") != std::string::npos, keepsValues) << text << "\n->\n"
                                                                           << saved;
    EXPECT_EQ(SaveCache(saved), saved) << text;
  }
}

// A file line whose keyword took a flipped byte is still known by its shape: its lines go with it,
// not to the file before it. A line of another shape may be a later kind, and costs nobody.
TEST_F(FileFormats, ACacheFileLineWithADamagedKeywordCostsOnlyItsOwnFile) {
  const auto cache = [](std::string_view line) {
    return "C10018\nF a 1 0 1 1\nD T mine\nU k mine 1\n" + std::string(line) +
           "\nD T theirs\nU k theirs 1\nF c 1 0 1\nD t c";
  };
  const Texts ownData = {"a: flags=1 TITLE*=mine k*=mine", "c: TITLE=c"};
  const Texts aTakesTheirs = {"a: flags=1 TITLE*=theirs k*=theirs", "c: TITLE=c"};
  const std::pair<std::string, Texts> cases[] = {
      {"G b 1 0 1 1", ownData},
      {"f b 1 0 1 1", ownData},
      {"\x06 b 1 0 1 1", ownData},
      {"G b 0x1F -1 1700000000 -3", ownData},
      {"D b 1 0 1 1", ownData},
      {"U b 1 0 1 1", ownData},
      {"F\x01 b 1 0 1 1",
       {"a: flags=1 TITLE*=mine k*=mine", "b: flags=1 TITLE*=theirs k*=theirs", "c: TITLE=c"}},
      {"X a later kind of line", aTakesTheirs},
      {"X b 1 0 later 1", aTakesTheirs},
      {"X b 1 0 1", aTakesTheirs},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(ReadCache(cache(line)), expected) << line;
}

// The same for a cache: a reader by the rules ends its reading at a field or user line with no
// current file, and gives a damaged file line's lines to the file before it.
TEST_F(FileFormats, ASavedCacheReadsAsTheModuleHoldsItToAReaderByTheRules) {
  const auto cache = [](std::string_view line) {
    return "C10018 x\nF a 1 0 1 1\nD T mine\nU k mine 1\n" + std::string(line) +
           "\nD T theirs\nU k theirs 1\nF c 1 0 1\nD t c\n";
  };
  const std::string texts[] = {
      cache("F short 1"),       // cut short after the name
      cache("F"),               // cut short before it
      cache("F \"cut name"),    // cut in a quote
      cache("F \"\" 1 0 1 1"),  // with an empty name
      cache("G b 1 0 1 1"),     // an unknown keyword with a file line's shape
      cache("D b 1 0 1 1"),     // a known one
      cache("U k \"cut 1"),     // a user line cut in a quote
      cache("X a later kind"),  // a line of an unknown kind
      "C10018 x\nD T orphan\nU k v 1\nF a 1 0 1 1\nD T mine\n",  // lines before the first file
      "C10017 x\nF a 1 0 1 1\nD t read T mine\nF\nU k v 1\nF b 1 0 1\n",
  };
  for (const std::string& text : texts) {
    const MetadataCacheContent held = MetaCache_ReadLines(*Reader(text));
    const std::string saved =
        Written([&](LineWriter& w) { MetaCache_WriteLines(w, "D:\\Drums", held); });
    EXPECT_EQ(test::Described(test::ReadCacheByTheRules(saved)),
              test::DescribedAsFound(held.entries))
        << text << "\n->\n"
        << saved;
  }
}

// Of what the file holds, the later line wins, but the user's data of both is kept.
TEST_F(FileFormats, ACacheThatNamesAFileTwiceKeepsTheUserDataOfBoth) {
  const std::pair<const char*, Texts> cases[] = {
      {"C10018\nF a 1 0 1\nD t first\nF A 1 0 1\nD a second", {"a: ARTIST=second"}},
      {"C10018\nF a 1 0 1 1\nD T mine v -3.0 o -14.0\nU k v 1\nU j w 1\n"
       "F A 2 0 2 2\nD t read a second o -12.0\nU k x 0\nU l y 1",
       {"a: flags=3 TITLE*=mine ARTIST=second PEAKVOL=-3.0 LOUDNESS=-12.0 j*=w k*=v l*=y"}},
      {"C10018\nF a 1 0 1 1\nD T mine\nF b 1 0 1\nF A 1 0 1 0\nD T yours",
       {"a: flags=1 TITLE*=yours", "b: none"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ReadCache(text), expected) << text;
}

}  // namespace
