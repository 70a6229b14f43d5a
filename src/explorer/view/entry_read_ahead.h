// Reading ahead of the entries whose keys are written next.
//
// Sorted entries lie all over the memory, and waiting for each in turn would take most of the time
// of writing their keys. So every pointer on the way to what a key reads is followed ahead of the
// entry's turn, each step a few entries nearer than the one before: the entry, its path and
// record, and the text of the sort column's field in the record.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "library/media_list_entry.h"

// The prefetches are inlined by force, as GCC drops a call to a function that seems to do nothing.
[[gnu::always_inline]] inline void PrefetchBytes(const void* start, size_t size) {
  constexpr size_t kCacheLine = 64;
  const auto* bytes = static_cast<const char*>(start);
  for (size_t offset = 0; offset < size; offset += kCacheLine) __builtin_prefetch(bytes + offset);
  __builtin_prefetch(bytes + size);
}

class EntryReadAhead {
 public:
  // `readsRecords` when the keys read more than the entries and their paths.
  EntryReadAhead(bool readsRecords, std::optional<MetadataField> field)
      : readsRecords_(readsRecords), field_(field) {}

  // `upcoming` begins with the entry whose key is written next.
  [[gnu::always_inline]] void Fetch(std::span<MediaListEntry* const> upcoming) const {
    constexpr size_t kLead = 4;
    if (upcoming.size() <= 3 * kLead) return;
    PrefetchBytes(upcoming[3 * kLead], sizeof(MediaListEntry));

    const MediaListEntry& entry = *upcoming[2 * kLead];
    PrefetchBytes(entry.path.Get(), entry.path.GetLength());
    if (!readsRecords_) return;
    if (entry.info) PrefetchBytes(entry.info.get(), sizeof(MediaInfoRecord));

    const MediaInfoRecord* record = upcoming[kLead]->info.get();
    if (record && field_) __builtin_prefetch(record->FieldText(*field_).data());
  }

 private:
  bool readsRecords_;
  std::optional<MetadataField> field_;
};
