/*
 * Maps metadata fields to one-letter codes and back by position in one string.
 */
#include "library/metadata_field.h"

#include <string_view>

#include "foundation/ascii.h"

namespace {

constexpr std::string_view kLetters = "tabygcdpkusnrlivmoj";
static_assert(kLetters.size() == kMetadataFieldCount);

}  // namespace

char MediaInfo_FieldLetter(MetadataField field, bool edited) {
  const char letter = kLetters[FieldIndex(field)];
  return edited ? AsciiUpper(letter) : letter;
}

std::optional<MetadataField> MediaInfo_FieldFromLetter(char letter) {
  // Case is dropped here, so 'T' and 't' both give Title; MediaInfo_IsEditedLetter reads the mark.
  const size_t index = kLetters.find(AsciiLower(letter));
  if (index == std::string_view::npos) return std::nullopt;
  return kMetadataFields[index];
}
