#include "tags/tag_fields.h"

#include <algorithm>
#include <array>
#include <span>

#include "foundation/ascii.h"

namespace {

// A list of constant texts in a table row; the slots behind the last text are null.
template <std::size_t kCapacity>
struct Texts {
  std::array<const char*, kCapacity> slots;

  auto begin() const { return slots.begin(); }
  auto end() const { return std::ranges::find(slots, nullptr); }
};

struct FieldRow {
  TagField field;
  Texts<11> keys;
};

constexpr std::string_view kDatabaseField = "DB_CUSTOM";
constexpr std::string_view kDatabaseTagName = "TERVOX";

constexpr FieldRow kFields[] = {
    {{"TITLE", "Title"},
     {{"INFO:INAM", "ID3:TIT2", "APE:Title", "VORBIS:TITLE", "CART:Title", "IXML:PROJECT",
       "ASWG:project", "XMP:dc/title", "CAFINFO:title", "IFF:NAME", "REX:Name"}}},
    {{"ARTIST", "Artist"},
     {{"INFO:IART", "ID3:TPE1", "APE:Artist", "VORBIS:ARTIST", "CART:Artist", "XMP:dm/artist",
       "CAFINFO:artist", "IFF:AUTH"}}},
    {{"ALBUM", "Album"},
     {{"INFO:IALB", "INFO:IPRD", "ID3:TALB", "APE:Album", "VORBIS:ALBUM", "XMP:dm/album",
       "CAFINFO:album"}}},
    {{"TRACKNUMBER", "Track"},
     {{"INFO:TRCK", "ID3:TRCK", "APE:Track", "VORBIS:TRACKNUMBER", "CART:CutID",
       "XMP:dm/trackNumber", "CAFINFO:track number"}}},
    {{"YEAR", "Date"},
     {{"BWF:OriginationDate", "INFO:ICRD", "ID3:TYER", "ID3:TDRC", "APE:Year", "APE:Record Date",
       "VORBIS:DATE", "CART:StartDate", "XMP:dc/date", "CAFINFO:year"}}},
    {{"GENRE", "Genre"},
     {{"INFO:IGNR", "ID3:TCON", "APE:Genre", "VORBIS:GENRE", "CART:Category", "XMP:dm/genre",
       "CAFINFO:genre"}}},
    {{"COMMENT", "Comment"},
     {{"INFO:ICMT", "ID3:COMM", "APE:Comment", "VORBIS:COMMENT", "CART:TagText", "IXML:NOTE",
       "ASWG:notes", "XMP:dm/logComment", "CAFINFO:comments", "CAFINFO:comment", "REX:FreeText"}}},
    {{"DESC", "Description"},
     {{"BWF:Description", "INFO:ISBJ", "INFO:IKEY", "ID3:TIT3", "APE:Subtitle",
       "VORBIS:DESCRIPTION", "XMP:dc/description", "IFF:ANNO"}}},
    {{"BPM", "BPM"},
     {{"ACID:BPM", "ID3:TBPM", "APE:BPM", "VORBIS:BPM", "XMP:dm/tempo", "CAFINFO:tempo"}}},
    {{"KEY", "Key"},
     {{"ACID:KEY", "ID3:TKEY", "APE:Key", "VORBIS:KEY", "XMP:dm/key", "CAFINFO:key signature"}}},
    {{kDatabaseField, "Vuvor Uzedorur Tags"}, {}},
};

constexpr std::string_view kCustomPrefixes[] = {"ID3:TXXX:", "APE:", "VORBIS:", "IXML:USER:"};

struct FileTypeRow {
  Texts<2> extensions;
  Texts<8> schemes;
};

constexpr FileTypeRow kFileTypes[] = {
    {{{"wav", "bwf"}}, {{"BWF", "INFO", "IXML", "ASWG", "XMP", "AXML", "CART", "ID3"}}},
    {{{"mp3"}}, {{"ID3", "APE", "IXML", "ASWG", "XMP"}}},
    {{{"flac"}}, {{"VORBIS", "BWF", "IXML", "ASWG", "XMP"}}},
    {{{"ogg", "opus"}}, {{"VORBIS"}}},
    {{{"wv"}}, {{"BWF", "APE"}}},
    {{{"aif", "aiff"}}, {{"IFF", "XMP", "ID3"}}},
    {{{"caf", "caff"}}, {{"CAFINFO"}}},
    {{{"rx2"}}, {{"REX"}}},
};

template <class Element, class Range>
std::optional<Element> ElementAt(const Range& range, int index) {
  if (index < 0 || index >= std::ranges::distance(range)) return std::nullopt;
  return Element(std::ranges::begin(range)[index]);
}

std::vector<std::string> CustomKeys(std::string_view name) {
  std::vector<std::string> keys;
  for (const std::string_view prefix : kCustomPrefixes) keys.emplace_back(prefix).append(name);
  return keys;
}

}  // namespace

std::optional<TagField> Tag_GetField(int index) {
  const auto row = ElementAt<FieldRow>(kFields, index);
  if (!row) return std::nullopt;
  return row->field;
}

std::vector<std::string> Tag_SchemeKeys(std::string_view name) {
  if (name.empty()) return {};
  if (name == kDatabaseField) return CustomKeys(kDatabaseTagName);
  if (name == "DATE") name = "YEAR";
  for (const auto& [field, keys] : kFields) {
    if (field.name == name) return {keys.begin(), keys.end()};
  }
  return CustomKeys(name);
}

std::optional<std::string> Tag_GetSchemeKey(std::string_view name, int index) {
  return ElementAt<std::string>(Tag_SchemeKeys(name), index);
}

std::optional<std::string_view> Tag_FieldForKey(std::string_view key) {
  for (const FieldRow& row : kFields) {
    const auto keys = Tag_SchemeKeys(row.field.name);
    if (std::ranges::find(keys, key) != keys.end()) return row.field.name;
  }
  return std::nullopt;
}

std::optional<std::string_view> Tag_GetFieldValue(std::string_view name, const TagList& list) {
  auto keys = Tag_SchemeKeys(name);
  if (name.find(':') != name.npos) keys.emplace_back(name);
  for (const std::string& key : keys) {
    const std::string_view value = TagList_Value(list, key);
    if (Tag_IsReadableValue(value)) return value;
  }
  return std::nullopt;
}

std::optional<std::string_view> Tag_GetWritableScheme(std::string_view extension, int index) {
  if (extension.starts_with('.')) extension.remove_prefix(1);
  const auto matches = [&](const char* known) { return EqualsNoCase(known, extension); };
  for (const auto& [extensions, schemes] : kFileTypes) {
    if (std::ranges::any_of(extensions, matches))
      return ElementAt<std::string_view>(schemes, index);
  }
  return std::nullopt;
}
