/*
 * Turns a date format written with wildcards into a strftime pattern. One pass from left to right
 * takes the longest wildcard at the front of what remains, or else a single literal character.
 */
#include "explorer/dialogs/date_pattern.h"

#include <algorithm>

#include "foundation/ascii.h"

namespace {

constexpr size_t kShortestMatch = 3;

struct WildcardMatch {
  size_t length = 0;
  const char* pattern = nullptr;
};

// The longest match at the front of the text; of equally long ones, the first in the table.
WildcardMatch Explorer_MatchDateWildcard(std::string_view text) {
  WildcardMatch best;
  for (const DateWildcard& row : gDateWildcards) {
    const std::string_view wildcard = row.wildcard;
    const auto end = std::ranges::mismatch(
        wildcard, text, [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
    const auto length = static_cast<size_t>(end.in1 - wildcard.begin());
    // "$monthn" matches seven characters of "$monthname" and six of "$month", so the month's name
    // wins. The strict comparison keeps the earlier row on a tie: "$da" gives "$date".
    if (length >= kShortestMatch && length > best.length) best = {length, row.pattern};
  }
  return best;
}

void Explorer_AppendDateLiteral(std::string& pattern, char character) {
  // strftime reads a lone percent sign as the start of a conversion, so a literal one is doubled.
  pattern.append(character == '%' ? 2 : 1, character);
}

}  // namespace

std::string Explorer_ConvertDateFormat(std::string_view format) {
  std::string pattern;
  while (!format.empty()) {
    if (const WildcardMatch match = Explorer_MatchDateWildcard(format); match.pattern) {
      pattern += match.pattern;
      format.remove_prefix(match.length);
    } else {
      Explorer_AppendDateLiteral(pattern, format.front());
      format.remove_prefix(1);
    }
  }
  return pattern;
}
