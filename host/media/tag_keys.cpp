/*
 * Translates between requested names and the keys stored in tags. SchemeKeysOf turns a name into
 * scheme keys, and AliasesOf lists other spellings of one such key. FindSchemeKey reads through
 * both, trying the aliases first. Whoever writes a key must therefore deal with its aliases too,
 * or an old alias would hide the new value.
 */
#include "host/media/tag_keys.h"

#include <utility>

#include "foundation/ascii.h"
#include "tags/tag_fields.h"

namespace host {
namespace {

constexpr std::size_t kIdSize = 4;
constexpr std::size_t kLanguageSize = 3;

// An alias is preferred to its key, whose value may come from a cut-off ID3v1 field.
constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"ID3:COMM", "ID3:TXXX:comment"},
    {"INFO:TRCK", "INFO:ITRK"},
    {"INFO:TRCK", "INFO:IPRT"},
    {"VORBIS:KEY", "VORBIS:INITIALKEY"},
    // ID3v2.2
    {"ID3:COMM", "ID3:COM"},
    {"ID3:TALB", "ID3:TAL"},
    {"ID3:TBPM", "ID3:TBP"},
    {"ID3:TCON", "ID3:TCO"},
    {"ID3:TIT2", "ID3:TT2"},
    {"ID3:TIT3", "ID3:TT3"},
    {"ID3:TKEY", "ID3:TKE"},
    {"ID3:TPE1", "ID3:TP1"},
    {"ID3:TRCK", "ID3:TRK"},
    {"ID3:TYER", "ID3:TYE"},
};

bool IsFieldName(std::string_view name) {
  for (int index = 0; const auto field = Tag_GetField(index); ++index) {
    if (field->name == name) return true;
  }
  // DATE is accepted beside the names in the field table.
  return name == "DATE";
}

// The writers want the scheme in capitals, and the id that follows it in ID3 and INFO.
std::string WithFormalCase(std::string_view key) {
  const bool hasId = StartsWithNoCase(key, "ID3:") || StartsWithNoCase(key, "INFO:");
  // "id3:txxx:comment" becomes "ID3:TXXX:comment", with the description left as it was, and
  // "vorbis:title" becomes "VORBIS:title". An id of three letters is fine, as substr stops at the
  // end of the key.
  std::string formal = AsciiUpper(key.substr(0, key.find(':') + 1 + (hasId ? kIdSize : 0)));
  return formal.append(key.substr(formal.size()));
}

// A comment without a description, in whatever language.
std::string_view FindComment(const TagList& tags) {
  for (const auto& [key, value] : tags) {
    for (const std::string_view prefix : {"ID3:COMM:", "ID3:COM:"}) {
      // "ID3:COMM:eng" fits with 9 + 3 characters; a longer key carries a description and is
      // passed over.
      const bool matches = key.size() == prefix.size() + kLanguageSize && key.starts_with(prefix);
      if (matches && Tag_IsReadableValue(value)) return value;
    }
  }
  return {};
}

}  // namespace

std::vector<std::string> SchemeKeysOf(std::string_view key) {
  if (key.find(':') != key.npos) return {WithFormalCase(key)};
  const std::string capitals = AsciiUpper(key);
  // A field name is recognised in any case, while a custom name is passed on as it was typed.
  return Tag_SchemeKeys(IsFieldName(capitals) ? capitals : key);
}

std::vector<std::string_view> AliasesOf(std::string_view schemeKey) {
  std::vector<std::string_view> aliases;
  for (const auto& [key, alias] : kAliases) {
    if (key == schemeKey) aliases.push_back(alias);
  }
  return aliases;
}

std::string_view FindSchemeKey(const TagList& tags, std::string_view schemeKey) {
  // For ID3:COMM, a readable comment with a language and no description goes before the aliases
  // and the plain key.
  const std::string_view comment = schemeKey == "ID3:COMM" ? FindComment(tags) : "";
  if (!comment.empty()) return comment;

  auto keys = AliasesOf(schemeKey);
  // Added last, so ID3:TIT2 is read from ID3:TT2 first. An unreadable value does not end the
  // search.
  keys.push_back(schemeKey);
  for (const std::string_view key : keys) {
    const std::string_view value = TagList_Value(tags, key);
    if (Tag_IsReadableValue(value)) return value;
  }
  return {};
}

}  // namespace host
