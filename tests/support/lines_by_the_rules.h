// What the readers by the rules share: a file's lines, their tokens and numbers, and what they
// find of one file.
//
// The cache and list readers beside this one read those files as another program or another build
// would, knowing nothing but the formats' reading rules and none of the module's code. Tests and
// fuzzers hand them what the module saves, and check that every file reads there as the module
// holds it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

// The letters of the metadata fields, in field order.
inline constexpr std::string_view kFieldLetters = "tabygcdpkusnrlivmoj";

struct FoundRecord {
  int32_t flags = 0;
  std::array<std::optional<std::string>, kFieldLetters.size()> fields;
  std::array<bool, kFieldLetters.size()> edited{};
  // By key, byte by byte: the text and whether the user entered it.
  std::map<std::string, std::pair<std::string, bool>> userValues;

  // An upper-case letter marks an edit; a letter that names no field changes nothing.
  void SetField(char letter, std::string_view text);
  void SetUserValue(std::string_view key, std::string_view text, bool flag);
};

struct FoundFile {
  std::string name;  // A list's files have their whole paths.
  uint64_t size = 0;
  uint32_t time = 0;
  std::optional<FoundRecord> record;

  FoundRecord& Record() { return record ? *record : record.emplace(); }
};

// "name size time: flags=1 t=read T=edited user:key=text user:key*=flagged", or "name size time:
// none" for a file without a record or with an empty one.
std::string Describe(const FoundFile& file);

// Without their line feeds and a carriage return before one; the last line may lack its feed.
std::vector<std::string_view> LinesOf(std::string_view text);

// Split at blanks and tabs. A token that starts with a double quote, a single quote or a backquote
// runs to the next such quote; none when that quote does not close. A NUL ends the line.
std::optional<std::vector<std::string>> SplitLine(std::string_view line);

// One leading minus sign is passed over; hexadecimal after "0x", decimal otherwise, read as the C
// library's unsigned conversion of 32 bits reads it.
uint32_t UnsignedNumber(std::string_view token);
// Decimal after a minus sign; otherwise the 32 bits of UnsignedNumber.
int32_t SignedNumber(std::string_view token);

bool IsUpperCaseLetter(char c);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool LessIgnoringCase(std::string_view a, std::string_view b);

}  // namespace test
