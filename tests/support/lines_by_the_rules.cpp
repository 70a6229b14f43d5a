#include "tests/support/lines_by_the_rules.h"

#include <algorithm>
#include <limits>

namespace test {
namespace {

constexpr std::string_view kQuotes = "\"'`";
constexpr uint64_t kUnsignedMax = std::numeric_limits<uint32_t>::max();
constexpr uint64_t kSignedLimit = uint64_t{1} << 31;  // The magnitude of the smallest int32.

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

char LowerCase(char c) {
  return IsUpperCaseLetter(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string OnOneLine(std::string_view text) {
  std::string line(text);
  std::ranges::replace(line, '\r', ' ');
  std::ranges::replace(line, '\n', ' ');
  return line;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return std::numeric_limits<int>::max();
}

// The digits that start `text`, up to `limit`; none when there are more.
std::optional<uint64_t> LeadingDigits(std::string_view text, int base, uint64_t limit) {
  uint64_t value = 0;
  for (const char c : text) {
    const int digit = DigitValue(c);
    if (digit >= base) break;
    value = value * base + digit;
    if (value > limit) return std::nullopt;
  }
  return value;
}

// As the C library's strtoul, with an unsigned long of 32 bits: white space and a sign may come
// first, a minus sign negates, and too large a number gives the largest.
uint32_t CUnsignedConversion(std::string_view text, int base) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  if (base == 16 && (text.starts_with("0x") || text.starts_with("0X"))) text.remove_prefix(2);
  const std::optional<uint64_t> value = LeadingDigits(text, base, kUnsignedMax);
  if (!value) return static_cast<uint32_t>(kUnsignedMax);
  return static_cast<uint32_t>(negative ? 0 - *value : *value);
}

}  // namespace

void FoundRecord::SetField(char letter, std::string_view text) {
  const size_t field = kFieldLetters.find(LowerCase(letter));
  if (field == std::string_view::npos) return;
  fields[field] = OnOneLine(text);
  edited[field] = IsUpperCaseLetter(letter);
}

void FoundRecord::SetUserValue(std::string_view key, std::string_view text, bool flag) {
  userValues.insert_or_assign(std::string(key), std::pair(OnOneLine(text), flag));
}

std::string Describe(const FoundFile& file) {
  std::string record;
  const auto add = [&record](std::string_view item) {
    record.append(record.empty() ? "" : " ").append(item);
  };
  if (file.record) {
    if (file.record->flags != 0) add("flags=" + std::to_string(file.record->flags));
    for (size_t i = 0; i < kFieldLetters.size(); ++i) {
      const char letter = kFieldLetters[i];
      if (!file.record->fields[i]) continue;
      add(std::string(1, file.record->edited[i] ? static_cast<char>(letter - 'a' + 'A') : letter) +
          "=" + *file.record->fields[i]);
    }
    for (const auto& [key, value] : file.record->userValues)
      add("user:" + key + (value.second ? "*=" : "=") + value.first);
  }
  return file.name + " " + std::to_string(file.size) + " " + std::to_string(file.time) + ": " +
         (record.empty() ? "none" : record);
}

std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

std::optional<std::vector<std::string>> SplitLine(std::string_view line) {
  line = line.substr(0, line.find('\0'));
  std::vector<std::string> tokens;
  size_t at = 0;
  const auto skipBlanks = [&] {
    while (at < line.size() && IsBlank(line[at])) ++at;
  };
  for (skipBlanks(); at < line.size(); skipBlanks()) {
    const char first = line[at];
    if (kQuotes.find(first) != std::string_view::npos) {
      const size_t close = line.find(first, at + 1);
      if (close == std::string_view::npos) return std::nullopt;
      tokens.emplace_back(line.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      const size_t end = std::min(line.find_first_of(" \t", at), line.size());
      tokens.emplace_back(line.substr(at, end - at));
      at = end;
    }
  }
  return tokens;
}

uint32_t UnsignedNumber(std::string_view token) {
  if (token.starts_with('-')) token.remove_prefix(1);
  const bool hexadecimal = token.starts_with("0x") || token.starts_with("0X");
  return CUnsignedConversion(token, hexadecimal ? 16 : 10);
}

int32_t SignedNumber(std::string_view token) {
  if (!token.starts_with('-')) return static_cast<int32_t>(UnsignedNumber(token));
  const std::optional<uint64_t> magnitude = LeadingDigits(token.substr(1), 10, kSignedLimit);
  return static_cast<int32_t>(-static_cast<int64_t>(magnitude.value_or(kSignedLimit)));
}

bool IsUpperCaseLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return LowerCase(x) == LowerCase(y); });
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::lexicographical_compare(a, b, [](char x, char y) {
    return static_cast<unsigned char>(LowerCase(x)) < static_cast<unsigned char>(LowerCase(y));
  });
}

}  // namespace test
