// Records and lists as short texts, so that one comparison checks all of one and shows what is off.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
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

// The other way round from Describe: "flags=1 TITLE=Kick Mood*=dark"; "none" gives null.
inline RefPtr<MediaInfoRecord> RecordOf(std::string_view text) {
  if (text == "none") return nullptr;
  const auto record = MakeRef<MediaInfoRecord>();
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view item = text.substr(start, end - start);
    start = end + 1;
    const size_t equals = item.find('=');
    const bool edited = equals > 0 && item[equals - 1] == '*';
    const std::string_view key = item.substr(0, equals - (edited ? 1 : 0));
    const std::string_view value = item.substr(equals + 1);
    if (key == "flags") {
      record->fileFlags = std::stoi(std::string(value));
      continue;
    }
    const auto field = std::ranges::find(kMetadataFields, key, MetadataKey);
    if (field != std::end(kMetadataFields)) {
      record->SetField(*field, value, edited);
    } else {
      record->SetUserField(key, value, edited);
    }
  }
  return record;
}

// "kick.wav: TITLE=Kick" for each entry.
inline Texts Describe(const EntryList& entries) {
  Texts texts;
  for (const auto& entry : entries)
    texts.push_back(std::string(FilePart(entry->path)) + ": " + Describe(entry->info));
  return texts;
}
