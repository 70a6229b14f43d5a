// Records and lists as short texts, so that one comparison checks all of one and shows what is off.
#pragma once

#include <string>
#include <vector>

#include "foundation/path.h"
#include "library/media_list_entry.h"

using Texts = std::vector<std::string>;

// "flags=1 TITLE=Kick ARTIST*=Me Mood*=dark", where "*" marks an edit; "none" for no record.
inline std::string Describe(const RefPtr<MediaInfoRecord>& record) {
  if (!record) return "none";
  std::string text;
  const auto add = [&text](std::string_view key, bool edited, std::string_view value) {
    text.append(text.empty() ? "" : " ").append(key).append(edited ? "*=" : "=").append(value);
  };
  if (record->fileFlags != 0) add("flags", false, std::to_string(record->fileFlags));
  for (const MetadataField field : kMetadataFields) {
    if (record->GetField(field))
      add(MetadataKey(field), record->IsFieldEdited(field), record->GetField(field));
  }
  record->ForEachUserValue([&](const UserValue& value) { add(value.key, value.flag, value.text); });
  return text;
}

// "kick.wav: TITLE=Kick" for each entry.
inline Texts Describe(const EntryList& entries) {
  Texts texts;
  for (const auto& entry : entries)
    texts.push_back(std::string(FilePart(entry->path)) + ": " + Describe(entry->info));
  return texts;
}
