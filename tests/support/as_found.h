// What the module holds of a cache or a list, in the terms of the readers by the rules, so that
// one comparison of texts shows whether what it saved reads to them as the module holds it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "library/cache_format.h"
#include "library/list_format.h"
#include "tests/support/cache_by_the_rules.h"
#include "tests/support/list_by_the_rules.h"

namespace test {

// Only the low half of the time is in the files.
inline FoundFile AsFound(std::string_view name, uint64_t size, int64_t time,
                         const MediaInfoRecord* record) {
  FoundFile file{std::string(name), size, static_cast<uint32_t>(time), std::nullopt};
  if (!record) return file;
  FoundRecord& found = file.Record();
  found.flags = record->fileFlags;
  for (const MetadataField field : kMetadataFields) {
    if (const char* const text = record->GetField(field))
      found.SetField(MediaInfo_FieldLetter(field, record->IsFieldEdited(field)), text);
  }
  record->ForEachUserValue(
      [&](const UserValue& value) { found.SetUserValue(value.key, value.text, value.flag); });
  return file;
}

inline std::vector<std::string> Described(const std::vector<FoundFile>& files) {
  std::vector<std::string> texts;
  for (const FoundFile& file : files) texts.push_back(Describe(file));
  return texts;
}

// A file without a name is never written.
inline std::vector<std::string> DescribedAsFound(const MetadataCacheEntries& entries) {
  std::vector<std::string> texts;
  for (const auto& [name, entry] : entries) {
    if (!name.empty())
      texts.push_back(Describe(AsFound(name, entry.size, entry.modifiedTime, entry.record.get())));
  }
  return texts;
}

// "PATH folder" for each folder, then the files in order.
inline std::vector<std::string> Described(const FoundList& list) {
  std::vector<std::string> texts;
  for (const std::string& folder : list.folders) texts.push_back("PATH " + folder);
  for (const FoundFile& file : list.files) texts.push_back(Describe(file));
  return texts;
}

inline std::vector<std::string> DescribedAsFound(const ListContent& list) {
  std::vector<std::string> texts;
  for (const std::string& folder : list.rootPaths) texts.push_back("PATH " + folder);
  for (const RefPtr<MediaListEntry>& entry : list.entries) {
    texts.push_back(
        Describe(AsFound(entry->path.View(), entry->size, entry->modifiedTime, entry->info.get())));
  }
  return texts;
}

}  // namespace test
