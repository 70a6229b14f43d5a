/*
 * Sorts small lists of entries made in memory and compares the resulting order, written as paths
 * joined by "|". Sorted goes through Borrowed, which gives FileList_SortEntries a list of
 * pointers, so the entries themselves stay in place and one list serves several orders. The cases
 * cover grouping, the rule of each kind of column, unset values and ties. The last test sets the
 * sort against a standard stable sort of many random names.
 */
#include "explorer/view/entry_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "explorer/list/columns.h"
#include "explorer/view/natural_compare.h"
#include "foundation/scope_guard.h"
#include "tests/explorer/view/test_entries.h"

namespace {

// The pointers are valid only while the entry list lives, which still owns the entries.
std::vector<MediaListEntry*> Borrowed(const EntryList& entries) {
  std::vector<MediaListEntry*> borrowed;
  for (const auto& entry : entries) borrowed.push_back(entry.get());
  return borrowed;
}

std::string Sorted(const EntryList& entries, const SortOrder& order) {
  std::vector<MediaListEntry*> shown = Borrowed(entries);
  FileList_SortEntries(shown, order);
  return Paths(shown);
}

TEST(EntrySort, GroupsStayOnTopInBothDirections) {
  const EntryList entries = {Entry("b"), Entry("x", MediaFileKind::Folder), Entry("c"), Entry("a"),
                             Entry("y", MediaFileKind::Folder)};
  // Entry 0 is "b", the one favourite in all three orders below.
  MediaInfo_EnsureRecord(entries[0]->info).fileFlags = MediaInfoRecord::kFavorite;

  EXPECT_EQ(Sorted(entries, {}), "x|y|a|b|c");
  // Descending turns the order within each group but not the groups: folders y and x, then the
  // favourite b, then c and a.
  EXPECT_EQ(Sorted(entries, {.descending = true, .favoritesFirst = true}), "y|x|b|c|a");
  EXPECT_EQ(Sorted(entries, {.column = kFavoriteColumn, .foldersFirst = false}), "a|b|c|x|y");
}

TEST(EntrySort, EachFieldHasItsRuleAndUnsetValuesComeLast) {
  // The first text of each pair must sort below the second. Tempo 97.5 comes below 97.25, as 5 is
  // below 25, while peak volumes compare by value. A length of 59:00 is 3540 seconds, below the
  // 3600 of 1:00:00.
  const struct {
    MetadataField field;
    const char* low;
    const char* high;
  } cases[] = {
      {MetadataField::Title, "take 9", "Take 10"},
      {MetadataField::Bpm, "97.5", "97.25"},
      {MetadataField::Length, "59:00.000", "1:00:00.000"},
      {MetadataField::PreferredPosition, "0:00.000", "0:00.001"},
      {MetadataField::Bits, "32", "8k"},
      {MetadataField::PeakVolume, "0.25", "0.5"},
      {MetadataField::Loudness, "-23.5", "-9"},
      {MetadataField::Loudness, "-0.5", "2"},
      // Neighbouring numbers, which a product rounded twice in the x87 unit makes one.
      {MetadataField::PeakVolume, "6.3872717248639993128e26", "6.387271724864e26"},
  };
  for (const auto& [field, low, high] : cases) {
    // "a" has a genre but no value in the tested field, so it is as unset as "unset". The two stay
    // last in both directions, and only their order by name turns round.
    const EntryList entries = {Entry("unset"), Entry("high", field, high), Entry("low", field, low),
                               Entry("a", MetadataField::Genre, "other")};
    const int column = *FileList_FieldToColumn(field);
    EXPECT_EQ(Sorted(entries, {.column = column}), "low|high|a|unset") << low;
    EXPECT_EQ(Sorted(entries, {.column = column, .descending = true}), "high|low|unset|a") << low;
  }
}

// "m" holds the level under test; "c" and "x" hold 0, and "a" none.
TEST(EntrySort, ALevelThatIsNotANumberCountsAsUnset) {
  // A level taken as unset puts "m" after "a" when ascending. One read as 0 ties with "c" and "x"
  // and falls between them by name, as "banana" does.
  const struct {
    MetadataField field;
    const char* level;
    const char* ascending;
    const char* descending;
  } cases[] = {
      {MetadataField::PeakVolume, "-nan", "c|x|a|m", "x|c|m|a"},
      {MetadataField::Loudness, "nan", "c|x|a|m", "x|c|m|a"},
      {MetadataField::Loudness, "NaN", "c|x|a|m", "x|c|m|a"},
      {MetadataField::PeakVolume, " -nan(ind)", "c|x|a|m", "x|c|m|a"},
      {MetadataField::Loudness, "+nan", "c|x|a|m", "x|c|m|a"},
      // Only the number counts, not a "nan" in the text after it or in place of one.
      {MetadataField::Loudness, "1 nan", "c|x|m|a", "m|x|c|a"},
      {MetadataField::PeakVolume, "banana", "c|m|x|a", "x|m|c|a"},
      {MetadataField::Loudness, "-0", "c|m|x|a", "x|m|c|a"},
      {MetadataField::Loudness, "-0.5", "m|c|x|a", "x|c|m|a"},
  };
  for (const auto& [field, level, ascending, descending] : cases) {
    const EntryList entries = {Entry("x", field, "0"), Entry("m", field, level), Entry("a"),
                               Entry("c", field, "0")};
    const int column = *FileList_FieldToColumn(field);
    EXPECT_EQ(Sorted(entries, {.column = column}), ascending) << level;
    EXPECT_EQ(Sorted(entries, {.column = column, .descending = true}), descending) << level;
  }
}

TEST(EntrySort, SortsByFileFactsAndUserColumns) {
  gUserColumns = {{"Mood", "Mood", UserColumn::kCustom}};
  // The columns are global, so they are cleared however the test ends, or later tests would see
  // "Mood".
  const ScopeExit reset([] { gUserColumns.clear(); });
  const EntryList entries = {Entry("a.WAV"), Entry("b.aif"), Entry("c.txt", MediaFileKind::Other)};
  // The sizes need all 64 bits unsigned. Read as signed, the largest would be -1 and come first;
  // cut to 32 bits, the next one, 2 to the power of 32, would be 0.
  entries[0]->size = UINT64_MAX;
  entries[1]->size = uint64_t{1} << 32;
  entries[1]->modifiedTime = -1;
  entries[0]->tempMark = true;
  entries[2]->randomKey = -5;
  MediaInfo_EnsureRecord(entries[1]->info).SetUserField("Mood", "sad", true);
  MediaInfo_EnsureRecord(entries[2]->info).SetUserField("Mood", "glad", true);

  EXPECT_EQ(Sorted(entries, {.column = kSizeColumn}), "c.txt|b.aif|a.WAV");
  EXPECT_EQ(Sorted(entries, {.column = kModifiedColumn}), "b.aif|a.WAV|c.txt");
  EXPECT_EQ(Sorted(entries, {.column = kTypeColumn}), "c.txt|b.aif|a.WAV");
  EXPECT_EQ(Sorted(entries, {.column = kMarkColumn}), "b.aif|c.txt|a.WAV");
  EXPECT_EQ(Sorted(entries, {.column = kRandomOrder}), "c.txt|a.WAV|b.aif");
  EXPECT_EQ(Sorted(entries, {.column = kBuiltinColumnCount}), "c.txt|b.aif|a.WAV");
  // No user column has this number, so the order falls back to the name.
  EXPECT_EQ(Sorted(entries, {.column = kBuiltinColumnCount + 1}), "a.WAV|b.aif|c.txt");
}

// A setting's size is the column number plus one and its sign is kept. With column 26 deleted, -27
// named that column and becomes -1, -28 moves down to -27, and -26 lies before it and stays.
TEST(EntrySort, TheSettingFollowsItsColumnWhenAnotherIsDeleted) {
  EXPECT_EQ(Explorer_SortSettingWithout(-26, 26), -26);
  EXPECT_EQ(Explorer_SortSettingWithout(-27, 26), -1);
  EXPECT_EQ(Explorer_SortSettingWithout(-28, 26), -27);
  EXPECT_EQ(Explorer_SortSettingWithout(28, 26), 27);
}

TEST(EntrySort, AgreesWithAStableSortOfTheShownNames) {
  const char* const pieces[] = {"Library\\Drums\\", "kick", "KICK", " ", "0", "12", ".wav"};
  std::mt19937 random(1);
  EntryList entries;
  for (int i = 0; i < 3000; ++i) {
    // The shown name starts at offset 2, after the digit and the colon. The random digit in front
    // must not affect the order.
    std::string path = std::to_string(random() % 10) + ":x";
    for (int count = random() % 6; count > 0; --count) path += pieces[random() % std::size(pieces)];
    entries.push_back(Entry(path));
    entries.back()->displayOffset = 2;
  }

  for (const bool descending : {false, true}) {
    std::vector<MediaListEntry*> sorted = Borrowed(entries), expected = sorted;
    FileList_SortEntries(sorted, {.descending = descending});
    std::ranges::stable_sort(expected, [&](const MediaListEntry* a, const MediaListEntry* b) {
      const int order = Explorer_NaturalCompare(a->path.Get() + 2, b->path.Get() + 2);
      // Turning the comparison round, rather than reversing the result, keeps equal names in their
      // first order when descending too.
      return descending ? order > 0 : order < 0;
    });
    // Pointers are compared, not texts, so two entries with equal names in the wrong order fail as
    // well.
    EXPECT_EQ(sorted, expected);
  }
  EXPECT_EQ(Sorted({}, {}), "");
}

}  // namespace
