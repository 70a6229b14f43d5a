// Sorting the rows of a database of half a million files, and filling the list again after a
// search, beside SQLite's ORDER BY and LIKE on the same rows.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/sample_database.h"
#include "bench/sqlite_table.h"
#include "explorer/list/columns.h"
#include "explorer/view/entry_sort.h"
#include "explorer/view/shown_entries.h"
#include "library/library_options.h"
#include "library/time_text.h"

namespace {

constexpr int kEntries = 500'000;
constexpr int kRuns = 5;
constexpr double kLongestSound = 600.0;

// The share of SQLite's time that each measure may take at most.
constexpr double kSortByNameGoal = 0.33;
constexpr double kSortGoal = 1;
constexpr double kRefillGoal = 0.4;

struct SortCase {
  const char* what;
  int column;
  const char* orderBy;
  double goal;
};

struct SearchCase {
  std::vector<std::string> terms;
  double goal;
};

// The sample's sounds are all as long as each other, which would leave nothing to sort.
void VaryLengths(EntryList& entries) {
  std::minstd_rand random;
  std::uniform_real_distribution<double> seconds(0.0, kLongestSound);
  for (const auto& entry : entries) {
    entry->info->SetField(MetadataField::Length, MediaInfo_FormatTime(seconds(random)), false);
  }
}

ListedLocation MakeDatabaseView(EntryList entries) {
  ListedLocation view;
  view.path = "01.TervoxFileList";
  view.rootPaths = {"D:\\Sounds"};
  view.entries = std::move(entries);
  return view;
}

// What the window does with the rows between a change of the search and painting the list.
int Refill(ListedLocation& view, const SearchFilter* filter) {
  Explorer_FilterEntries(view, filter);
  FileList_SortEntries(view.shownEntries, {.column = kNameColumn});
  return static_cast<int>(view.shownEntries.size());
}

void Report(const std::string& what, double own, const char* peer, double peerTime, double goal) {
  std::printf("%-40s %6.0f ms   %-16s %6.0f ms   ratio %.2f (at most %.2f)\n", what.c_str(), own,
              peer, peerTime, own / peerTime, goal);
}

std::string Joined(const std::vector<std::string>& terms) {
  std::string text;
  for (const std::string& term : terms) text += (text.empty() ? "" : " ") + term;
  return text;
}

}  // namespace

int main() {
  // The list shows file names, as SQLite's column does.
  gDisplayFlags.SetField(PathDisplay::NameOnly);
  EntryList entries = MakeSampleDatabase(kEntries);
  VaryLengths(entries);
  SqliteTable table(entries);
  ListedLocation view = MakeDatabaseView(std::move(entries));
  Explorer_FilterEntries(view, nullptr);
  std::printf("%zu rows\n", view.shownEntries.size());

  const SortCase sorts[] = {
      {"sort by name", kNameColumn, "name", kSortByNameGoal},
      {"sort by title", *FileList_FieldToColumn(MetadataField::Title), "title", kSortGoal},
      {"sort by length", *FileList_FieldToColumn(MetadataField::Length), "length", kSortGoal},
  };
  // Each sort starts from the order in which the database was read; copying it costs next to
  // nothing.
  const std::vector<MediaListEntry*> unsorted = view.shownEntries;
  for (const SortCase& sort : sorts) {
    Report(sort.what,
           TimeOf(kRuns,
                  [&] {
                    view.shownEntries = unsorted;
                    FileList_SortEntries(view.shownEntries, {.column = sort.column});
                  }),
           "SQLite ORDER BY", TimeOf(kRuns, [&] { table.CountOrderedRows({}, sort.orderBy); }),
           sort.goal);
  }

  bool agree = true;
  const SearchCase searches[] = {{{"metal", "door", "slow"}, kRefillGoal},
                                 {{"bell", "cave", "night", "rain"}, kRefillGoal},
                                 {{"zürich", "étude", "drip"}, kRefillGoal},
                                 {{"trombone"}, kRefillGoal}};
  for (const SearchCase& search : searches) {
    const auto filter = SearchFilter::Parse(Joined(search.terms));
    int own = 0;
    int peer = 0;
    const double refill = TimeOf(kRuns, [&] { own = Refill(view, filter.get()); });
    const double like = TimeOf(kRuns, [&] { peer = table.CountOrderedRows(search.terms, "name"); });
    Report("refill \"" + Joined(search.terms) + "\", " + std::to_string(own) + " rows", refill,
           "SQLite LIKE", like, search.goal);
    agree &= own == peer;
  }
  if (!agree) std::puts("The searches found other rows than SQLite.");
  return agree ? 0 : 1;
}
