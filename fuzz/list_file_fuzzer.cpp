// The input is a database's list file.
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "fuzz/text_line_reader.h"
#include "fuzz/text_line_writer.h"
#include "library/list_format.h"
#include "tests/support/as_found.h"

namespace {

bool SameRecords(const MediaInfoRecord* a, const MediaInfoRecord* b) {
  static const MediaInfoRecord kNone;
  return (a ? *a : kNone).HasSameContent(b ? *b : kNone);
}

bool SameFiles(const ListContent& a, const ListContent& b) {
  return a.rootPaths == b.rootPaths &&
         std::ranges::equal(a.entries, b.entries, [](const auto& x, const auto& y) {
           return x->path == y->path.View() && x->size == y->size &&
                  x->modifiedTime == y->modifiedTime && SameRecords(x->info.get(), y->info.get());
         });
}

// What the writer cannot bring back whole: line breaks and NULs inside a line, and a text that
// holds all three quote characters.
bool WritesBackWhole(std::string_view text) {
  const bool allQuotes =
      text.find('"') != text.npos && text.find('\'') != text.npos && text.find('`') != text.npos;
  return !allQuotes && text.find('\r') == text.npos && text.find('\0') == text.npos;
}

ListContent ReadText(const std::string& text) {
  TextLineReader reader(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return MediaDB_ReadLines(reader);
}

// What the module wrote reads to a reader that knows only the format's rules as the module holds
// it.
void CheckReadByTheRules(const std::string& text, const ListContent& held) {
  if (test::Described(test::ReadListByTheRules(text)) != test::DescribedAsFound(held)) std::abort();
}

// Edited with every file written again as it was, or with all taken out and added again as a
// scan does, the list reads as it did, unless the edit was refused.
void CheckEdits(const uint8_t* data, size_t size, const ListContent& list) {
  const ListEdit edits[] = {
      {.editFile = [](MediaListEntry&) { return EntryFate::Rewrite; }},
      {.editFile = [](MediaListEntry&) { return EntryFate::Remove; },
       .newFiles = [&list] { return list.entries; }},
  };
  for (const ListEdit& edit : edits) {
    TextLineReader reader(data, size);
    TextLineWriter writer;
    if (MediaDB_EditLines(reader, writer, edit) == ListEditResult::Refused) continue;
    if (!SameFiles(ReadText(writer.Text()), list)) std::abort();
    CheckReadByTheRules(writer.Text(), list);
  }
}

// Renaming the first file and making the last a favourite.
void CheckUpdate(const uint8_t* data, size_t size, const ListContent& list) {
  if (list.entries.empty()) return;
  const PathRenames renames = {{list.entries.front()->path.Get(), "renamed.wav"}};
  auto favorite = MakeRef<MediaListEntry>(*list.entries.back());
  MediaInfo_EnsureRecord(favorite->info).fileFlags = MediaInfoRecord::kFavorite;
  const ChangedEntries changes = {{favorite->path.Get(), favorite}};
  TextLineReader reader(data, size);
  TextLineWriter writer;
  MediaDB_EditLines(reader, writer, MediaDB_UpdateEdit(renames, changes));
  CheckReadByTheRules(writer.Text(), ReadText(writer.Text()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextLineReader first(data, size);
  const ListContent list = MediaDB_ReadLines(first);

  // Read again, every entry must be recognised as the one it was.
  TextLineReader second(data, size);
  if (MediaDB_ReadLines(second, list.entries).entries != list.entries) std::abort();

  TextLineReader third(data, size);
  MediaDB_LinesNeedEdit(third, MediaDB_UpdateEdit({{"old.wav", "new.wav"}}, {}));

  if (WritesBackWhole({reinterpret_cast<const char*>(data), size})) {
    CheckEdits(data, size, list);
    CheckUpdate(data, size, list);
  }
  return 0;
}
