#include "library/searched_texts.h"

#include "library/library_options.h"

void Search_CollectEntryStrings(std::vector<std::string_view>& texts, std::string_view name,
                                const MediaInfoRecord* record) {
  const auto add = [&texts](std::string_view text) {
    if (!text.empty()) texts.push_back(text);
  };

  texts.clear();
  add(name);
  if (!record) return;

  // The fields after the custom tags hold numbers, not words.
  for (int i = 0; i <= FieldIndex(MetadataField::CustomTags); ++i) {
    if (gSearchTagMask & (1 << i)) add(record->FieldText(kMetadataFields[i]));
  }
  if (!gSearchFlags.Has(Search::SkipUserColumns)) {
    record->ForEachUserValue([&](const UserValue& value) { add(value.text); });
  }
}
