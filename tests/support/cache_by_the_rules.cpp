/*
 * Checks the header's version, then hands each line that splits to one CacheReading, which
 * remembers the file that later field and user lines belong to. The first character of a line
 * picks its handler, and a handler may end the reading without losing what was gathered before.
 * The files are sorted by name and freed of duplicates only at the end, so current_ can index them
 * in text order until then.
 */
#include "tests/support/cache_by_the_rules.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace test {
namespace {

constexpr int kMajorVersion = 1;
// A version is the major number times this plus the minor one: 10018 splits into 1 and 18.
constexpr int kVersionsPerMajor = 10000;
constexpr int kMinorVersion = 18;
// The kind, the name, the low and high halves of the size, and the time.
constexpr size_t kFileLineTokens = 5;
constexpr size_t kShortestRecordLine = 3;

// As atoi reads the number behind the C: blanks and a sign may come first.
int HeaderVersion(std::string_view header) {
  header.remove_prefix(1);
  while (!header.empty() && (header.front() == ' ' || header.front() == '\t')) {
    header.remove_prefix(1);
  }
  const bool negative = header.starts_with('-');
  if (negative || header.starts_with('+')) header.remove_prefix(1);
  int64_t value = 0;
  for (const char c : header) {
    if (c < '0' || c > '9') break;
    // Held at the largest int after each digit, so the product cannot overflow however many digits
    // follow.
    value = std::min<int64_t>(value * 10 + (c - '0'), std::numeric_limits<int>::max());
  }
  return static_cast<int>(negative ? -value : value);
}

class CacheReading {
 public:
  explicit CacheReading(int minorVersion) : editsOnly_(minorVersion != kMinorVersion) {}

  // False where the reading ends.
  bool Take(const std::vector<std::string>& tokens) {
    // An empty first token reads as '\0' here and is skipped as an unknown kind. The caller never
    // passes an empty vector.
    switch (tokens[0][0]) {
      case 'F':
        TakeFile(tokens);
        return true;
      case 'D':
        if (!current_) return false;
        TakeFields(tokens);
        return true;
      case 'U':
        if (!current_) return false;
        TakeUserValue(tokens);
        return true;
      default:
        return true;
    }
  }

  // The stable sort keeps files of equal names in text order, and unique keeps the first of them,
  // so the earliest file line wins. It moves the files out, so it is the last call on a reading.
  std::vector<FoundFile> Files() && {
    std::ranges::stable_sort(files_, LessIgnoringCase, &FoundFile::name);
    const auto [first, last] = std::ranges::unique(files_, EqualsIgnoringCase, &FoundFile::name);
    files_.erase(first, last);
    return std::move(files_);
  }

 private:
  FoundFile& Current() { return files_[*current_]; }

  void TakeFile(const std::vector<std::string>& tokens) {
    // Reset before the length check, or the fields behind a short file line would go to the file
    // before it.
    current_.reset();
    if (tokens.size() < kFileLineTokens) return;
    FoundFile& file = files_.emplace_back();
    file.name = tokens[1];
    // A low half of 5 and a high half of 1 give 4294967301. The widening must come before the
    // shift.
    file.size = uint64_t{UnsignedNumber(tokens[3])} << 32 | UnsignedNumber(tokens[2]);
    file.time = UnsignedNumber(tokens[4]);
    // The sixth token is optional; when it is missing or 0, the file line alone asks for no
    // record.
    if (tokens.size() > kFileLineTokens && SignedNumber(tokens[5]) != 0)
      file.Record().flags = SignedNumber(tokens[5]);
    current_ = files_.size() - 1;
  }

  void TakeFields(const std::vector<std::string>& tokens) {
    if (tokens.size() < kShortestRecordLine) return;
    // Letters and texts alternate from token 1; a last letter without a text is ignored.
    for (size_t i = 1; i + 1 < tokens.size(); i += 2) {
      if (tokens[i].size() != 1) continue;
      FoundRecord& record = Current().Record();
      const char letter = tokens[i][0];
      // Under any minor version but 18, only upper-case letters are taken.
      if (!editsOnly_ || IsUpperCaseLetter(letter)) record.SetField(letter, tokens[i + 1]);
    }
  }

  void TakeUserValue(const std::vector<std::string>& tokens) {
    if (tokens.size() < kShortestRecordLine) return;
    const bool flag = tokens.size() > kShortestRecordLine && SignedNumber(tokens[3]) != 0;
    Current().Record().SetUserValue(tokens[1], tokens[2], flag);
  }

  const bool editsOnly_;
  std::vector<FoundFile> files_;
  std::optional<size_t> current_;
};

}  // namespace

std::vector<FoundFile> ReadCacheByTheRules(std::string_view text) {
  const std::vector<std::string_view> lines = LinesOf(text);
  if (lines.empty() || !lines[0].starts_with('C')) return {};
  const int version = HeaderVersion(lines[0]);
  if (version / kVersionsPerMajor != kMajorVersion) return {};

  CacheReading reading(version % kVersionsPerMajor);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::optional<std::vector<std::string>> tokens = SplitLine(lines[i]);
    if (tokens && !tokens->empty() && !reading.Take(*tokens)) break;
  }
  // After an early end this still returns the files found up to there.
  return std::move(reading).Files();
}

}  // namespace test
