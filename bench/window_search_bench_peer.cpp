// The window search benchmark's peer: SQLite's LIKE and ORDER BY on the same rows, in the width of
// the module that the benchmark loads. Writes its figures to the file that it is given.
#include <cstdio>
#include <fstream>

#include "bench/sample_database.h"
#include "bench/sqlite_table.h"
#include "bench/window_searches.h"

namespace {

constexpr int kRuns = 5;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: window_search_bench_peer FIGURES\n", stderr);
    return 2;
  }
  SqliteTable table(MakeSampleDatabase(kWindowSearchEntries));
  std::ofstream figures(argv[1]);
  for (const auto& terms : kWindowSearches) {
    int rows = 0;
    const double time = TimeOf(kRuns, [&] { rows = table.CountOrderedRows(terms, "name"); });
    figures << rows << ' ' << time << '\n';
  }
  return figures ? 0 : 1;
}
