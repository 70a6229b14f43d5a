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

TEST_F(FileFormats, AListReadAgainSharesTheEntriesThatAreStillTheSame) {
  const EntryList first =
      ReadList("FILE a 1 0 1\nDATA t:A\nFILE b 1 0 1\nDATA t:B\nFILE c 1 0 1").entries;
  const EntryList second =
      ReadList("FILE a 1 0 1\nDATA t:A\nFILE b 1 0 1\nDATA T:B\nFILE c 2 0 1", first).entries;
  EXPECT_TRUE(first[0] == second[0] && first[1] != second[1] && first[2] != second[2]);
}

TEST_F(FileFormats, AnUpdateTouchesOnlyTheLinesOfItsFiles) {
  const std::string block = "<BLOCK\nFILE changed 1 0 1 0\nDATA t:inside\n>\n";
  const std::string foreign = "file other\nDATA d:" + kLongText + "\nPATH \"late\"\n";
  const std::string before = "FILE CHANGED 1 0 1 0\nDATA t:Old\n" + block + "user k old\n" +
                             foreign + "FILE renamed 0x10 0 7 1\nDATA t:Kept\n";
  const std::string after = "FILE CHANGED 5 0 6 1\nDATA T:New\n" + block + foreign +
                            "FILE \"new name\" 16 0 7 1\nDATA t:Kept\n";
  const PathRenames renames = {{"renamed", "new name"}};
  const ChangedEntries changes = {{"changed", ReadList("FILE x 5 0 6 1\nDATA T:New").entries[0]}};

  EXPECT_FALSE(MediaDB_LinesNeedUpdate(*Reader(block + foreign), renames, changes));
  EXPECT_TRUE(MediaDB_LinesNeedUpdate(*Reader(before), renames, {}));
  EXPECT_EQ(Written([&](LineWriter& w) {
              MediaDB_CopyUpdatedLines(*Reader(before), w, renames, changes);
            }),
            after);
}

TEST_F(FileFormats, AnUpdateLeavesTheLinesOfADamagedFileLineAlone) {
  const std::string damaged = "FILM b 1 0 1 0\nDATA T:B\nUSER k v 1\n";
  const ChangedEntries changes = {{"a", ReadList("FILE x 5 0 6 1\nDATA T:New").entries[0]}};
  EXPECT_EQ(Written([&](LineWriter& w) {
              MediaDB_CopyUpdatedLines(*Reader("FILE a 1 0 1 0\nDATA t:Old\n" + damaged), w, {},
                                       changes);
            }),
            "FILE a 5 0 6 1\nDATA T:New\n" + damaged);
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
       "PATH p\nPATH \"r\"\n<X\nFILE gone\n>\nFILE changed 5 0 1 0\nFILM x 1 0 1 0\nDATA t:X\n" +
           added},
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

// The user's values of a file whose file line was cut short or damaged outlive a save: with their
// file while its name can still be read, else as the lines they were, ahead of every file.
TEST_F(FileFormats, ACacheSavedAgainKeepsTheUserValuesOfADamagedFileLine) {
  const auto cache = [](std::string_view line) {
    return "C10018\nF a 1 0 1\n" + std::string(line) + "\nD T orphan\nU k v 1\nF b 1 0 1 1\n";
  };
  const Texts kept = {"a: none", "b: flags=1"};
  const std::pair<std::string, Texts> cases[] = {
      {cache("F short 1"), {"a: none", "b: flags=1", "short: TITLE*=orphan k*=v"}},
      {cache("F \"short one\""), {"a: none", "b: flags=1", "short one: TITLE*=orphan k*=v"}},
      {cache("F \"cut name"), kept},
      {cache("F"), kept},
      {cache("F \"\" 1 0 1 1"), kept},
      {cache("G b 1 0 1 1"), kept},
      {"C10018\nD T orphan\nU k v 1\nF a 1 0 1 1\n", {"a: flags=1"}},
  };
  for (const auto& [text, expected] : cases) {
    const std::string saved = SaveCache(text);
    EXPECT_EQ(ReadCache(saved), expected) << text;
    EXPECT_NE(saved.find("\nU k v 1\n"), std::string::npos) << text << "\n->\n" << saved;
    EXPECT_EQ(SaveCache(saved), saved) << text;
  }
}

// A field or user line that does not split goes to no file, yet may still hold what the user
// gave one, as the lines of a damaged file line do.
TEST_F(FileFormats, ACacheSavedAgainKeepsAFieldOrUserLineThatDoesNotSplit) {
  for (const std::string line : {"U k \"dark 1", "U \"k", "D T \"my edit\" A `cut"}) {
    const std::string saved = SaveCache("C10018\nF a 1 0 1 1\nU j w 1\n" + line + "\nF b 1 0 1\n");
    EXPECT_EQ(ReadCache(saved), (Texts{"a: flags=1 j*=w", "b: none"})) << line;
    EXPECT_NE(saved.find("\n" + line + "\n"), std::string::npos) << line << "\n->\n" << saved;
    EXPECT_EQ(SaveCache(saved), saved) << line;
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
