#include "explorer/view/sort_key.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "explorer/list/cell_value.h"
#include "explorer/list/columns.h"
#include "explorer/view/entry_read_ahead.h"
#include "explorer/view/natural_compare.h"
#include "foundation/ascii.h"
#include "foundation/number_text.h"
#include "foundation/path.h"
#include "library/time_text.h"

namespace {

constexpr uint64_t kSignBit = uint64_t{1} << 63;

// Each of these appends bytes that order as the value does.

void AppendFlag(std::string& key, bool comesLater) {
  key.push_back(comesLater ? 1 : 0);
}

// High byte first, as the bytes are compared from the first.
void AppendUnsigned(std::string& key, uint64_t value) {
  const uint64_t highByteFirst = __builtin_bswap64(value);
  key.append(reinterpret_cast<const char*>(&highByteFirst), sizeof highByteFirst);
}

// With the sign bit turned over, the negative numbers come before the others.
void AppendSigned(std::string& key, int64_t value) {
  AppendUnsigned(key, static_cast<uint64_t>(value) ^ kSignBit);
}

// A positive number's bits order as its value once the sign bit is set; a negative one's, turned
// over, order the other way round, as its value must.
void AppendReal(std::string& key, double value) {
  const auto bits = std::bit_cast<uint64_t>(value == 0 ? 0.0 : value);  // -0 sorts as 0.
  AppendUnsigned(key, (bits & kSignBit) ? ~bits : bits | kSignBit);
}

// Turned bytes order the other way round.
void TurnRound(std::span<char> bytes) {
  for (char& byte : bytes) byte = static_cast<char>(~byte);
}

// A level as the list shows it (ParseDouble, which keeps every number finite), except that a text
// that the C library reads as not a number, such as "nan" or "-nan(ind)", reads as NaN here.
double ParseLevel(std::string_view text) {
  std::string_view rest = text;
  if (const std::optional<double> number = TakeDouble(rest)) return *number;
  rest = TrimSpace(text);
  if (rest.starts_with('+') || rest.starts_with('-')) rest.remove_prefix(1);
  // An infinity reads as 0 here, as it does in ParseDouble.
  double notANumber = 0.0;
  std::from_chars(rest.data(), rest.data() + rest.size(), notANumber);
  return std::isnan(notANumber) ? notANumber : 0.0;
}

std::string_view ShownName(const MediaListEntry& entry) {
  const std::string_view path = entry.path;
  const auto offset = static_cast<size_t>(entry.displayOffset);
  return offset < path.size() ? path.substr(offset) : path;
}

// How the values of a column of metadata order.
enum class MetadataRule {
  Text,   // By Explorer_NaturalCompare.
  Time,   // Read by MediaInfo_ParseTimeText, the smaller first.
  Level,  // Read as a decimal number, the smaller first; one that is not a number is no value.
  DepthsThenRates,  // Bit depths before bit rates such as "320k", each by its text.
};

MetadataRule RuleOf(std::optional<MetadataField> field) {
  constexpr struct {
    MetadataField field;
    MetadataRule rule;
  } kRules[] = {
      {MetadataField::PreferredPosition, MetadataRule::Time},
      {MetadataField::Length, MetadataRule::Time},
      {MetadataField::PeakVolume, MetadataRule::Level},
      {MetadataField::Loudness, MetadataRule::Level},
      {MetadataField::Bits, MetadataRule::DepthsThenRates},
  };
  for (const auto& [ruled, rule] : kRules) {
    if (field == ruled) return rule;
  }
  return MetadataRule::Text;  // Also for the user's columns, which have no field.
}

// A value in a column of metadata, read by the column's rule.
struct MetadataValue {
  double number = 0;           // For times and levels.
  std::string_view text = {};  // For the others.
};

// None when the entry has no value in the column.
std::optional<MetadataValue> ReadMetadataValue(const MediaListEntry& entry, const SortOrder& order,
                                               MetadataRule rule) {
  const std::optional<CellValue> cell = FileList_GetCellValue(entry, order.column);
  if (!cell) return std::nullopt;
  switch (rule) {
    case MetadataRule::Time:
      return MetadataValue{.number =
                               MediaInfo_ParseTimeText(cell->text, TimeMode::Time, order.tempo)};
    case MetadataRule::Level: {
      // Not a number has no place among the numbers, as it is neither smaller nor larger.
      const double level = ParseLevel(cell->text);
      if (std::isnan(level)) return std::nullopt;
      return MetadataValue{.number = level};
    }
    case MetadataRule::Text:
    case MetadataRule::DepthsThenRates:
      break;
  }
  return MetadataValue{.text = cell->text};
}

void AppendMetadataValue(std::string& key, const MetadataValue& value, MetadataRule rule) {
  switch (rule) {
    case MetadataRule::Time:
    case MetadataRule::Level:
      return AppendReal(key, value.number);
    case MetadataRule::DepthsThenRates:
      AppendFlag(key, value.text.find('k') != value.text.npos);
      return Explorer_AppendNaturalKey(key, value.text);
    case MetadataRule::Text:
      return Explorer_AppendNaturalKey(key, value.text);
  }
}

// A column without a fact of its own, such as the name or the favourite column, adds nothing: the
// name decides.
void AppendFileFact(std::string& key, const MediaListEntry& entry, int column) {
  if (column <= kRandomOrder) return AppendSigned(key, entry.randomKey);
  switch (column) {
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

class SortKeyWriter {
 public:
  explicit SortKeyWriter(const SortOrder& order)
      : order_(order),
        field_(FileList_ColumnToField(order.column)),
        byMetadata_(FileList_ShowsMetadata(order.column)),
        rule_(RuleOf(field_)) {}

  // No key is the beginning of another.
  void Append(std::string& key, const MediaListEntry& entry) const {
    if (order_.foldersFirst) AppendFlag(key, !IsFolderOrDrive(entry.kind));
    if (order_.favoritesFirst) AppendSigned(key, -int64_t{entry.FileFlags()});
    const std::optional<MetadataValue> value =
        byMetadata_ ? ReadMetadataValue(entry, order_, rule_) : std::nullopt;
    if (byMetadata_) AppendFlag(key, !value);

    // Only what follows turns round with the direction.
    const size_t directed = key.size();
    if (!byMetadata_) {
      AppendFileFact(key, entry, order_.column);
    } else if (value) {
      AppendMetadataValue(key, *value, rule_);
    }
    Explorer_AppendNaturalKey(key, ShownName(entry));
    if (order_.descending) TurnRound(std::span(key).subspan(directed));
  }

  // What the keys read beyond the entry and its path: its record, and there the text of `Field()`.
  bool ReadsRecords() const { return byMetadata_ || order_.favoritesFirst; }
  std::optional<MetadataField> Field() const { return field_; }

 private:
  SortOrder order_;
  std::optional<MetadataField> field_;
  bool byMetadata_;
  MetadataRule rule_;
};

}  // namespace

// Here beside the writer, so that writing a key costs no call; reading ahead hides the waits for
// memory.
void Explorer_AddSortKeys(std::span<MediaListEntry* const> entries, const SortOrder& order,
                          KeySort& keys) {
  const SortKeyWriter writer(order);
  const EntryReadAhead readAhead(writer.ReadsRecords(), writer.Field());
  std::string key;
  for (size_t i = 0; i < entries.size(); ++i) {
    readAhead.Fetch(entries.subspan(i));
    key.clear();
    writer.Append(key, *entries[i]);
    keys.Add(key);
  }
}
