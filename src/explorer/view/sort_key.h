// How an entry becomes its key in the file list's order: bytes that, compared as unsigned numbers
// from the first, order the entries as the list shows them. So numbers and times are read once per
// entry, not once per comparison.
//
// A key is made of these parts, each of which counts only where those before it are equal:
//   folders and drives first, unless that is switched off;
//   favourites next, when asked;
//   in a column of metadata, the entries that have a value there before those that have none;
//   the value in the sort column, by that column's rule;
//   the shown name.
// The last two alone turn round when the order descends.
#pragma once

#include <optional>
#include <string>

#include "explorer/view/entry_sort.h"
#include "library/media_list_entry.h"

// How the values of a column of metadata order.
enum class MetadataRule {
  Text,   // By Explorer_NaturalCompare.
  Time,   // Read by MediaInfo_ParseTimeText, the smaller first.
  Level,  // Read as a decimal number, the smaller first; one that is not a number is no value.
  DepthsThenRates,  // Bit depths before bit rates such as "320k", each by its text.
};

class SortKeyWriter {
 public:
  explicit SortKeyWriter(const SortOrder& order);

  // No key is the beginning of another.
  void Append(std::string& key, const MediaListEntry& entry) const;

  // What the keys read beyond the entry and its path: its record, and there the text of `Field()`.
  bool ReadsRecords() const { return byMetadata_ || order_.favoritesFirst; }
  std::optional<MetadataField> Field() const { return field_; }

 private:
  SortOrder order_;
  std::optional<MetadataField> field_;
  bool byMetadata_;
  MetadataRule rule_;
};
