// Searching, reading and writing a database of half a million files, beside SQLite in memory.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/sample_database.h"
#include "bench/sqlite_table.h"
#include "foundation/path.h"
#include "host/line_files.h"
#include "library/list_format.h"
#include "library/search_filter.h"
#include "library/searched_texts.h"

namespace {

constexpr int kEntries = 500'000;
constexpr int kRuns = 5;
// A search's pass over every entry takes at most this share of SQLite's LIKE on the same rows.
constexpr double kMatchGoal = 0.33;

// Calls `visit` with the texts that a search reads of each entry, in the list's order.
template <typename Visit>
void ForEachEntryTexts(const EntryList& entries, Visit visit) {
  SearchedTexts texts;
  for (const auto& entry : entries) {
    Search_CollectEntryStrings(texts, FilePart(entry->path), entry->info.get());
    visit(texts);
  }
}

int CountMatches(const EntryList& entries, const SearchFilter& filter) {
  int count = 0;
  ForEachEntryTexts(entries, [&](const auto& texts) { count += filter.Match(texts); });
  return count;
}

// The least a search can cost: one plain pass over the bytes it reads, for a byte that no text
// holds.
int ScanEveryByte(const EntryList& entries) {
  int count = 0;
  ForEachEntryTexts(entries, [&](const SearchedTexts& texts) {
    for (const TextRun& run : texts.Runs()) {
      count += std::memchr(run.bytes.data(), 1, run.bytes.size()) != nullptr;
    }
  });
  return count;
}

void Report(const std::string& what, double own, const char* peer, double peerTime, double limit) {
  std::printf("%-26s %6.0f ms   %-14s %6.0f ms   ratio %.2f (at most %.2f)\n", what.c_str(), own,
              peer, peerTime, own / peerTime, limit);
}

// False when the two disagree on what matches. `floor` is the time of a plain pass over the texts.
bool CompareSearch(const EntryList& entries, SqliteTable& table,
                   const std::vector<std::string>& terms, double floor) {
  std::string expression;
  for (const std::string& term : terms) expression += ' ' + term;
  const auto filter = SearchFilter::Parse(expression);

  int own = 0;
  int peer = 0;
  const double ownTime = TimeOf(kRuns, [&] { own = CountMatches(entries, *filter); });
  const double peerTime = TimeOf(kRuns, [&] { peer = table.CountMatches(terms); });
  std::printf(
      "%-26s %6.0f ms   SQLite LIKE    %6.0f ms   floor %4.0f ms   ratio %.2f (at most %.2f)\n",
      ("match" + expression).c_str(), ownTime, peerTime, floor, ownTime / peerTime, kMatchGoal);
  return own == peer;
}

}  // namespace

int main() {
  const std::string path = std::filesystem::temp_directory_path() / "database_bench.TervoxFileList";
  EntryList entries = MakeSampleDatabase(kEntries);

  const double writing = TimeOf(kRuns, [&] {
    MediaDB_WriteLines(*LineWriterPtr(host::CreateLineWriter(path.c_str())), entries, {});
  });
  // The lists and tables are kept, so that freeing them is not timed.
  std::vector<ListContent> lists;
  const double reading = TimeOf(kRuns, [&] {
    lists.push_back(MediaDB_ReadLines(*LineReaderPtr(host::OpenLineReader(path.c_str()))));
  });
  std::vector<std::unique_ptr<SqliteTable>> tables;
  const double inserting =
      TimeOf(kRuns, [&] { tables.push_back(std::make_unique<SqliteTable>(entries)); });

  std::printf("%d entries, %.0f MB\n", kEntries, std::filesystem::file_size(path) / 1e6);
  std::filesystem::remove(path);
  Report("read the list", reading, "SQLite insert", inserting, 2);
  Report("write the list", writing, "reading it", reading, 1);

  const std::vector<std::string> searches[] = {{"snare"}, {"metal", "door", "slow"}, {"trombone"}};
  const EntryList& searched = lists.back().entries;
  const double floor = TimeOf(kRuns, [&] { ScanEveryByte(searched); });
  bool agree = true;
  for (const auto& terms : searches) agree &= CompareSearch(searched, *tables.back(), terms, floor);
  if (!agree) std::puts("The searches found other rows than SQLite.");
  return agree ? 0 : 1;
}
