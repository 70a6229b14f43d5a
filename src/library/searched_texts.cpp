#include "library/searched_texts.h"

#include "library/library_options.h"

namespace {

// The fields after the custom tags hold numbers, not words.
constexpr int kLastSearchedField = FieldIndex(MetadataField::CustomTags);

bool IsSearched(int field) {
  return field <= kLastSearchedField && (gSearchTagMask & (1 << field)) != 0;
}

}  // namespace

void Search_CollectEntryStrings(SearchedTexts& texts, std::string_view name,
                                const MediaInfoRecord* record) {
  texts.Clear();
  texts.Add(name);
  if (!record) return;

  for (int first = 0; first <= kLastSearchedField; ++first) {
    if (!IsSearched(first)) continue;
    int last = first;
    while (IsSearched(last + 1)) ++last;
    texts.AddNulSeparated(record->FieldBlock(kMetadataFields[first], kMetadataFields[last]));
    first = last;
  }
  if (!gSearchFlags.Has(Search::SkipUserColumns)) {
    record->ForEachUserValue([&](const UserValue& value) { texts.Add(value.text); });
  }
}
