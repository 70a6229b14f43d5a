// Every entry gets one key of bytes, made of its groups, its value in the sort column and its name.
// So numbers and times are parsed once per entry, not once per comparison.
#include "explorer/view/entry_sort.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "explorer/list/cell_value.h"
#include "explorer/list/columns.h"
#include "explorer/view/key_sort.h"
#include "explorer/view/natural_compare.h"
#include "foundation/ascii.h"
#include "foundation/number_text.h"
#include "foundation/path.h"
#include "library/time_text.h"

namespace {

constexpr uint64_t kSignBit = uint64_t{1} << 63;

// Kept between sorts: touching fresh memory would be a good part of a large sort.
KeySort gSortScratch;

int SortSetting(int column, bool descending) {
  return descending ? -column - 1 : column + 1;
}

int ColumnOfSetting(int setting) {
  return setting < 0 ? -(setting + 1) : setting - 1;
}

void AppendFlag(std::string& key, bool comesLater) {
  key.push_back(comesLater ? 1 : 0);
}

void AppendUnsigned(std::string& key, uint64_t value) {
  const uint64_t highByteFirst = __builtin_bswap64(value);
  key.append(reinterpret_cast<const char*>(&highByteFirst), sizeof highByteFirst);
}

void AppendSigned(std::string& key, int64_t value) {
  AppendUnsigned(key, static_cast<uint64_t>(value) ^ kSignBit);
}

void AppendReal(std::string& key, double value) {
  const auto bits = std::bit_cast<uint64_t>(value == 0 ? 0.0 : value);  // -0 sorts as 0.
  AppendUnsigned(key, (bits & kSignBit) ? ~bits : bits | kSignBit);
}

bool IsLevel(std::optional<MetadataField> field) {
  return field == MetadataField::PeakVolume || field == MetadataField::Loudness;
}

std::string_view ShownName(const MediaListEntry& entry) {
  const std::string_view path = entry.path;
  const auto offset = static_cast<size_t>(entry.displayOffset);
  return offset < path.size() ? path.substr(offset) : path;
}

// Both prefetching functions are inlined by force: GCC drops a call that seems to have no effect.
[[gnu::always_inline]] inline void PrefetchBytes(const void* start, size_t size) {
  constexpr size_t kCacheLine = 64;
  const auto* bytes = static_cast<const char*>(start);
  for (size_t offset = 0; offset < size; offset += kCacheLine) __builtin_prefetch(bytes + offset);
  __builtin_prefetch(bytes + size);
}

class KeyWriter {
 public:
  explicit KeyWriter(const SortOrder& order)
      : order_(order),
        field_(FileList_ColumnToField(order.column)),
        byMetadata_(FileList_ShowsMetadata(order.column)) {}

  void Append(std::string& key, const MediaListEntry& entry) const {
    if (order_.foldersFirst) AppendFlag(key, !IsFolderOrDrive(entry.kind));
    if (order_.favoritesFirst) AppendSigned(key, -int64_t{entry.FileFlags()});
    const std::optional<std::string_view> text = MetadataText(entry);
    if (byMetadata_) AppendFlag(key, !text);

    // Only what follows turns round with the direction.
    const size_t directed = key.size();
    if (text) {
      AppendMetadata(key, *text);
    } else {
      AppendFileFact(key, entry);
    }
    Explorer_AppendNaturalKey(key, ShownName(entry));
    if (!order_.descending) return;
    for (char& byte : std::span(key).subspan(directed)) byte = static_cast<char>(~byte);
  }

  // Sorted entries lie all over the memory, and waiting for each would take most of the time. So
  // every pointer on the way to an entry's texts is followed some entries ahead of the next.
  [[gnu::always_inline]] void Prefetch(std::span<MediaListEntry* const> upcoming) const {
    constexpr size_t kLead = 4;
    if (upcoming.size() <= 3 * kLead) return;
    PrefetchBytes(upcoming[3 * kLead], sizeof(MediaListEntry));

    const MediaListEntry& entry = *upcoming[2 * kLead];
    PrefetchBytes(entry.path.Get(), entry.path.GetLength());
    if (!byMetadata_ && !order_.favoritesFirst) return;
    if (entry.info) PrefetchBytes(entry.info.get(), sizeof(MediaInfoRecord));

    const MediaInfoRecord* record = upcoming[kLead]->info.get();
    if (record && field_) __builtin_prefetch(record->FieldText(*field_).data());
  }

 private:
  // None when the sort column shows no metadata, or the entry has no value there.
  std::optional<std::string_view> MetadataText(const MediaListEntry& entry) const {
    if (!byMetadata_) return std::nullopt;
    const std::optional<CellValue> value = FileList_GetCellValue(entry, order_.column);
    if (!value || (IsLevel(field_) && ContainsNoCase(value->text, "nan"))) return std::nullopt;
    return value->text;
  }

  void AppendMetadata(std::string& key, std::string_view text) const {
    if (field_ == MetadataField::PreferredPosition || field_ == MetadataField::Length) {
      AppendReal(key, MediaInfo_ParseTimeText(text, TimeMode::Time, order_.tempo));
    } else if (IsLevel(field_)) {
      AppendReal(key, ParseDouble(text));
    } else {
      // Bit rates, such as "320k", come after all bit depths.
      if (field_ == MetadataField::Bits) AppendFlag(key, text.find('k') != text.npos);
      Explorer_AppendNaturalKey(key, text);
    }
  }

  void AppendFileFact(std::string& key, const MediaListEntry& entry) const {
    if (order_.column <= kRandomOrder) return AppendSigned(key, entry.randomKey);
    switch (order_.column) {
      case kSizeColumn:
        return AppendUnsigned(key, entry.size);
      case kModifiedColumn:
        return AppendSigned(key, entry.modifiedTime);
      case kMarkColumn:
        return AppendFlag(key, entry.tempMark);
      case kTypeColumn:
        AppendSigned(key, static_cast<int>(entry.kind));
        key.append(AsciiLower(FileExtension(entry.path))).push_back('\0');
        return;
    }
  }

  SortOrder order_;
  std::optional<MetadataField> field_;
  bool byMetadata_;
};

}  // namespace

int Explorer_SortSetting() {
  return SortSetting(gSortColumn, gSortDescending);
}

void Explorer_ApplySortSetting(int setting) {
  gSortDescending = setting < 0;
  gSortColumn = ColumnOfSetting(setting);
}

int Explorer_SortSettingWithout(int setting, int deletedColumn) {
  const int column = ColumnOfSetting(setting);
  if (column < deletedColumn) return setting;
  return SortSetting(column == deletedColumn ? kNameColumn : column - 1, setting < 0);
}

void FileList_SortEntries(std::vector<MediaListEntry*>& entries, const SortOrder& order) {
  const KeyWriter writer(order);
  gSortScratch.Start(entries.size());
  std::string key;
  for (size_t i = 0; i < entries.size(); ++i) {
    writer.Prefetch(std::span(entries).subspan(i));
    key.clear();
    writer.Append(key, *entries[i]);
    gSortScratch.Add(key);
  }

  std::vector<MediaListEntry*> sorted;
  sorted.reserve(entries.size());
  for (const KeySort::Item& item : gSortScratch.Sort()) sorted.push_back(entries[item.record]);
  entries = std::move(sorted);
}
