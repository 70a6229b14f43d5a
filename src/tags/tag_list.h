// The list that every tag reader fills and every tag writer consumes.
//
// A key has the form SCHEME:KEY or SCHEME:KEY:SUBKEY, such as "ID3:TXXX:MOOD"; a value is UTF-8.
// The caller creates the list and so chooses whether keys are compared with their letter case;
// files from other programs need KeyCase::Ignored. Writers emit records in the list's order.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "foundation/sorted_map.h"

using TagList = YVK_SortedMap<std::string, std::string>;

struct TagPair {
  std::string_view key;
  std::string_view value;
};

// Stands in for a payload that is not text.
inline constexpr std::string_view kTagBinaryPlaceholder = "[Binary data] ";

// False for an empty value and for the placeholder: neither is shown or written.
bool Tag_IsReadableValue(std::string_view value);

// The key's value, or the empty text; valid until the list changes.
std::string_view TagList_Value(const TagList& list, std::string_view key);

// Never replaces: a key that is taken gets the first free suffix of ":2" to ":99".
void TagList_AddUnique(TagList& list, std::string_view key, std::string_view value);

// Of equal keys one survives. Returns the number of pairs given.
int TagList_AddPairs(std::span<const TagPair> pairs, TagList& list);

// Replaces the destination's records; the destination keeps its own key order.
void TagList_CopyFrom(const TagList& source, TagList& destination);

// These look at the keys that directly follow the prefix's place in the list, ignoring case.
bool TagList_HasScheme(std::string_view scheme, const TagList& list);
bool TagList_RemoveByPrefix(std::string_view prefix, TagList& list);

bool Tag_IsPictureKey(std::string_view key);
void TagList_RemovePictures(TagList& list);

// A field whose name the user chose.
struct TagUserField {
  std::string_view name;
  std::string_view value;
  bool named = true;  // False when the name is the default, "User".
};

// The name is what follows the key's first ':', or else what precedes the value's first '='.
TagUserField Tag_SplitUserKey(std::string_view key, std::string_view value);

// Whether `name` is `prefix` itself or continues it with a ':'.
bool Tag_IsUserKey(std::string_view name, std::string_view prefix);

// A copy of at most `maxBytes` bytes that ends at the first zero byte.
std::string Tag_DupBounded(std::string_view text, std::size_t maxBytes = std::string_view::npos);
