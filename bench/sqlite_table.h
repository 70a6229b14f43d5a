// The peer of the benchmarks that search and sort a database: the same rows in SQLite, in memory.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/path.h"
#include "library/media_list_entry.h"

// Holds one row for each entry, filled in by the constructor; the two counting methods then build
// their SQL from the search terms and step through it. The table owns its connection and so cannot
// be copied. Statements are finalized as they leave their scope, so none is left open when the
// destructor closes the database.
class SqliteTable {
  using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

 public:
  explicit SqliteTable(const EntryList& entries) {
    sqlite3_open(":memory:", &db_);
    Run("CREATE TABLE t(folder, name, size, time, title, artist, description, rate, channels, "
        "length, bits)");
    // One transaction for all rows; otherwise each insert would be committed by itself.
    Run("BEGIN");
    const Statement insert = Prepare("INSERT INTO t VALUES(?,?,?,?,?,?,?,?,?,?,?)");
    for (const auto& entry : entries) Insert(insert.get(), *entry);
    Run("COMMIT");
  }
  SqliteTable(const SqliteTable&) = delete;
  ~SqliteTable() { sqlite3_close(db_); }

  int CountMatches(const std::vector<std::string>& terms) {
    // An aggregate without grouping yields exactly one row, so a single step is enough.
    const Statement count = Prepare("SELECT count(*) FROM t WHERE " + Condition(terms));
    sqlite3_step(count.get());
    return sqlite3_column_int(count.get(), 0);
  }

  // Steps through every row of the result, as a list would that shows them.
  int CountOrderedRows(const std::vector<std::string>& terms, const std::string& orderBy) {
    // The column name is part of the SQL text, since a bound parameter would be a constant and
    // sort nothing.
    const Statement rows =
        Prepare("SELECT rowid FROM t WHERE " + Condition(terms) + " ORDER BY " + orderBy);
    int count = 0;
    while (sqlite3_step(rows.get()) == SQLITE_ROW) count += sqlite3_column_int(rows.get(), 0) > 0;
    return count;
  }

 private:
  // Every term in one of the searched columns.
  static std::string Condition(const std::vector<std::string>& terms) {
    // True by itself, so that no terms select every row and each term can start with AND: "door"
    // gives 1 AND (name LIKE '%door%' OR title LIKE '%door%' ...). LIKE ignores case for ASCII
    // letters, so this finds "Door" too.
    std::string condition = "1";
    for (const std::string& term : terms) {
      const std::string like = " LIKE '%" + term + "%'";
      condition += " AND (name" + like + " OR title" + like + " OR artist" + like +
                   " OR description" + like + ")";
    }
    return condition;
  }

  Statement Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
  }

  // The temporary statement lives until the end of the full expression, so it is finalized only
  // after the step.
  void Run(const std::string& sql) { sqlite3_step(Prepare(sql).get()); }

  static void Insert(sqlite3_stmt* insert, const MediaListEntry& entry) {
    int column = 0;
    const auto bind = [&](std::string_view text) {
      // Parameters are numbered from 1, hence the increment before use. SQLITE_STATIC makes SQLite
      // keep the pointer without copying, so the text must stay in place until the step below.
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
    // Makes the prepared statement ready for the next entry's row.
    sqlite3_reset(insert);
  }

  sqlite3* db_ = nullptr;
};
