#include "library/searched_texts.h"

#include <bit>
#include <cstdint>

#include "library/library_options.h"

namespace {

// The fields after the custom tags hold numbers, not words.
constexpr int kLastSearchedField = FieldIndex(MetadataField::CustomTags);
constexpr uint32_t kWordFields = (uint32_t{1} << (kLastSearchedField + 1)) - 1;

}  // namespace

void Search_CollectEntryStrings(SearchedTexts& texts, std::string_view name,
                                const MediaInfoRecord* record) {
  texts.Clear();
  texts.Add(name);
  if (!record) return;

  // Bit i for field i; each run of set bits is one run of texts.
  for (auto fields = static_cast<uint32_t>(gSearchTagMask) & kWordFields; fields != 0;) {
    const int first = std::countr_zero(fields);
    const int count = std::countr_one(fields >> first);
    const int last = first + count - 1;
    texts.AddNulSeparated(record->FieldBlock(kMetadataFields[first], kMetadataFields[last]));
    fields &= ~(((uint32_t{1} << count) - 1) << first);
  }
  if (!gSearchFlags.Has(Search::SkipUserColumns)) {
    record->ForEachUserValue([&](const UserValue& value) { texts.Add(value.text); });
  }
}
