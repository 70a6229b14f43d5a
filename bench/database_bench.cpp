// Searching, reading and writing a database of half a million files, beside SQLite in memory.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/sample_database.h"
#include "foundation/path.h"
#include "host/line_files.h"
#include "library/list_format.h"
#include "library/search_filter.h"
#include "library/searched_texts.h"

namespace {

constexpr int kEntries = 500'000;
constexpr int kRuns = 5;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

class SqliteTable {
 public:
  explicit SqliteTable(const EntryList& entries) {
    sqlite3_open(":memory:", &db_);
    Run("CREATE TABLE t(folder, name, size, time, title, artist, description, rate, channels, "
        "length, bits)");
    Run("BEGIN");
    const Statement insert = Prepare("INSERT INTO t VALUES(?,?,?,?,?,?,?,?,?,?,?)");
    for (const auto& entry : entries) Insert(insert.get(), *entry);
    Run("COMMIT");
  }
  SqliteTable(const SqliteTable&) = delete;
  ~SqliteTable() { sqlite3_close(db_); }

  int CountMatches(const std::vector<std::string>& terms) {
    std::string query = "SELECT count(*) FROM t WHERE 1";
    for (const std::string& term : terms) {
      const std::string like = " LIKE '%" + term + "%'";
      query += " AND (name" + like + " OR title" + like + " OR artist" + like + " OR description" +
               like + ")";
    }
    const Statement count = Prepare(query);
    sqlite3_step(count.get());
    return sqlite3_column_int(count.get(), 0);
  }

 private:
  Statement Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
  }

  void Run(const std::string& sql) { sqlite3_step(Prepare(sql).get()); }

  static void Insert(sqlite3_stmt* insert, const MediaListEntry& entry) {
    int column = 0;
    const auto bind = [&](std::string_view text) {
      sqlite3_bind_text(insert, ++column, text.data(), static_cast<int>(text.size()),
                        SQLITE_STATIC);
    };
    bind(FolderPart(entry.path));
    bind(FilePart(entry.path));
    sqlite3_bind_int64(insert, ++column, static_cast<int64_t>(entry.size));
    sqlite3_bind_int64(insert, ++column, entry.modifiedTime);
    for (const MetadataField field : kMetadataFields) {
      if (entry.info->GetField(field)) bind(entry.info->FieldText(field));
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }

  sqlite3* db_ = nullptr;
};

int CountMatches(const EntryList& entries, const SearchFilter& filter) {
  std::vector<std::string_view> texts;
  int count = 0;
  for (const auto& entry : entries) {
    Search_CollectEntryStrings(texts, FilePart(entry->path), entry->info.get());
    count += filter.Match(texts);
  }
  return count;
}

void Report(const std::string& what, double own, const char* peer, double peerTime, double limit) {
  std::printf("%-26s %6.0f ms   %-14s %6.0f ms   ratio %.2f (at most %.0f)\n", what.c_str(), own,
              peer, peerTime, own / peerTime, limit);
}

// False when the two disagree on what matches.
bool CompareSearch(const EntryList& entries, SqliteTable& table,
                   const std::vector<std::string>& terms) {
  std::string expression;
  for (const std::string& term : terms) expression += ' ' + term;
  const auto filter = SearchFilter::Parse(expression);

  int own = 0;
  int peer = 0;
  Report("match" + expression, TimeOf(kRuns, [&] { own = CountMatches(entries, *filter); }),
         "SQLite LIKE", TimeOf(kRuns, [&] { peer = table.CountMatches(terms); }), 1);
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
  bool agree = true;
  for (const auto& terms : searches)
    agree &= CompareSearch(lists.back().entries, *tables.back(), terms);
  if (!agree) std::puts("The searches found other rows than SQLite.");
  return agree ? 0 : 1;
}
