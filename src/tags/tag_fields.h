// The two vocabularies of metadata and the tables that join them: field names that the user knows
// (TITLE) and the scheme keys under which each tag format stores them (ID3:TIT2).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tags/tag_list.h"

struct TagField {
  std::string_view name;
  std::string_view displayName;
};

// The fields in display order; nothing past the last.
std::optional<TagField> Tag_GetField(int index);

// The keys of a field, in order of precedence. DATE stands for YEAR, and any name that is not a
// field gets the four keys of a custom name.
std::vector<std::string> Tag_SchemeKeys(std::string_view name);
std::optional<std::string> Tag_GetSchemeKey(std::string_view name, int index);

std::optional<std::string_view> Tag_FieldForKey(std::string_view key);

// The first readable value under the name's keys, or under the name itself if it is a scheme key.
std::optional<std::string_view> Tag_GetFieldValue(std::string_view name, const TagList& list);

// The schemes that a file with this extension (with or without its dot) can carry.
std::optional<std::string_view> Tag_GetWritableScheme(std::string_view extension, int index);
