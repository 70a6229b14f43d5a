// The input is a metadata cache file.
#include <cstdlib>
#include <string_view>

#include "fuzz/text_line_reader.h"
#include "fuzz/text_line_writer.h"
#include "library/cache_format.h"
#include "library/record_merge.h"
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

// A copy of the record in which the user changed one part, chosen by `seed`: the favourite, an
// edit dropped, a field edited, a user value removed or set. Null: the file's entry went.
RefPtr<MediaInfoRecord> Changed(const MediaInfoRecord* record, size_t seed) {
  enum Change { ToggleFavorite, DropFirstEdit, EditField, DropUserValue, SetUserValue, Remove };
  constexpr size_t kChanges = Remove + 1;
  static const MediaInfoRecord kNone;
  const MediaInfoRecord& old = record ? *record : kNone;
  const auto changed = MakeRef<MediaInfoRecord>();
  changed->fileFlags = old.fileFlags;
  const auto field = static_cast<MetadataField>(seed / kChanges % kMetadataFieldCount);
  bool dropped = false;
  for (const MetadataField each : kMetadataFields) {
    const bool drops = seed % kChanges == DropFirstEdit && !dropped && old.IsFieldEdited(each);
    dropped = dropped || drops;
    if (!drops) changed->SetField(each, old.GetField(each), old.IsFieldEdited(each));
  }
  bool droppedValue = false;
  old.ForEachUserValue([&](const UserValue& value) {
    const bool drops = seed % kChanges == DropUserValue && !droppedValue;
    droppedValue = droppedValue || drops;
    if (!drops) changed->SetUserField(value.key, value.text, value.flag);
  });
  switch (static_cast<Change>(seed % kChanges)) {
    case ToggleFavorite:
      changed->fileFlags ^= MediaInfoRecord::kFavorite;
      break;
    case EditField:
      changed->SetField(field, "changed", true);
      break;
    case SetUserValue:
      changed->SetUserField("changed", "value", true);
      break;
    case Remove:
      return nullptr;
    default:
      break;
  }
  return changed;
}

// Each file changed on one side, against the cache as it was read, and merged with a copy read
// back from its save, which changed nothing: whichever side changed, every file holds just that
// change, and a removal stays.
void CheckMerge(const MetadataCacheContent& cache) {
  TextLineWriter writer;
  MetaCache_WriteLines(writer, "D:\\folder", cache);
  const std::string& text = writer.Text();
  TextLineReader reader(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  const MetadataCacheContent readBack = MetaCache_ReadLines(reader);
  size_t seed = 0;
  for (const auto& [name, entry] : cache.entries) {
    const RecordVersion base = RecordVersion::Of(entry.record.get());
    const RecordVersion copy = RecordVersion::Of(readBack.entries.at(name).record.get());
    const RefPtr<MediaInfoRecord> changed = Changed(entry.record.get(), seed++);
    const RecordVersion change = changed ? RecordVersion::Of(changed.get()) : kNoEntry;
    for (const auto& merged :
         {MediaInfo_MergeRecords(base, change, copy), MediaInfo_MergeRecords(base, copy, change)}) {
      const bool holdsTheChange = changed ? merged && (*merged)->HasSameContent(*changed) : !merged;
      if (!holdsTheChange) std::abort();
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
  if (WritesBackWhole({reinterpret_cast<const char*>(data), size})) {
    CheckSave(cache);
    CheckMerge(cache);
  }
  return 0;
}
