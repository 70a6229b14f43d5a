// The input is a metadata cache file.
#include <cstdlib>
#include <string_view>

#include "fuzz/text_line_reader.h"
#include "fuzz/text_line_writer.h"
#include "library/cache_format.h"
#include "tests/support/as_found.h"

namespace {

bool SameRecords(const MediaInfoRecord* a, const MediaInfoRecord* b) {
  static const MediaInfoRecord kNone;
  return (a ? *a : kNone).HasSameContent(b ? *b : kNone);
}

// What the writer cannot bring back whole: line breaks and NULs inside a line, and a text that
// holds all three quote characters.
bool WritesBackWhole(std::string_view text) {
  const bool allQuotes =
      text.find('"') != text.npos && text.find('\'') != text.npos && text.find('`') != text.npos;
  return !allQuotes && text.find('\r') == text.npos && text.find('\0') == text.npos;
}

// Saved and read again, the cache holds the same files; and so it does to a reader that knows
// only the format's rules.
void CheckSave(const MetadataCacheContent& cache) {
  TextLineWriter writer;
  MetaCache_WriteLines(writer, "D:\\folder", cache);
  const std::string& text = writer.Text();
  if (test::Described(test::ReadCacheByTheRules(text)) != test::DescribedAsFound(cache.entries))
    std::abort();
  TextLineReader reader(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  const MetadataCacheContent again = MetaCache_ReadLines(reader);
  for (const auto& [name, entry] : cache.entries) {
    const auto found = again.entries.find(name);
    if (found == again.entries.end() || found->second.size != entry.size ||
        !SameRecords(found->second.record.get(), entry.record.get())) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextLineReader reader(data, size);
  const MetadataCacheContent cache = MetaCache_ReadLines(reader);
  for (const auto& [name, entry] : cache.entries) {
    // Whatever was read, the user's part of it must survive a new reading of the media file.
    RefPtr<MediaInfoRecord> fresh;
    MediaInfo_CarryUserData(entry.record.get(), fresh);
    if (entry.HasUserData() != (fresh && fresh->HasUserData())) std::abort();
  }
  if (WritesBackWhole({reinterpret_cast<const char*>(data), size})) CheckSave(cache);
  return 0;
}
