#include "library/search_term.h"

#include <algorithm>

#include "foundation/ascii.h"
#include "library/search_fold.h"

namespace {

// Parts several values within one text; it is a boundary like the text's own ends.
constexpr uint8_t kValueBreak = 0x01;

// How far one matching character reaches in the text and in the term.
struct Advance {
  size_t text;
  size_t term;
};

// The lead byte before `second` matched as it stood.
std::optional<Advance> MatchSecondByte(BytePair pair, uint8_t wanted) {
  if (Search_FoldPair(pair) != BytePair{pair.lead, wanted}) return std::nullopt;
  return Advance{1, 1};
}

std::optional<Advance> MatchPair(BytePair pair, std::string_view term) {
  if (!Search_IsContinuation(pair.second)) return std::nullopt;
  const BytePair fold = Search_FoldPair(pair);
  if (fold.lead != Search_ByteAt(term, 0)) {
    return Search_IsCombiningMark(fold) ? std::optional(Advance{2, 0}) : std::nullopt;
  }
  if (fold.second == 0) return Advance{2, 1};
  return fold.second == Search_ByteAt(term, 1) ? std::optional(Advance{2, 2}) : std::nullopt;
}

// A character that is not an ASCII byte matching the term's next byte as it stands or in the other
// case, which the caller has tried.
std::optional<Advance> MatchOtherCharacter(std::string_view text, size_t at,
                                           std::string_view term) {
  if (at >= text.size()) return std::nullopt;
  const uint8_t byte = Search_ByteAt(text, at);
  if (Search_IsContinuation(byte) && at > 0) {
    return MatchSecondByte({Search_ByteAt(text, at - 1), byte}, Search_ByteAt(term, 0));
  }
  if (Search_IsPairLead(byte)) return MatchPair({byte, Search_ByteAt(text, at + 1)}, term);
  if (term.front() == '\'' && Search_IsCurlyApostrophe(text, at)) {
    return Advance{kCurlyApostropheSize, 1};
  }
  return std::nullopt;
}

constexpr size_t kNoMatch = std::string_view::npos;

// Search_CompareFolded without an optional, which costs a stall on every return.
size_t FoldedMatchSize(std::string_view text, std::string_view foldedTerm) {
  size_t at = 0;
  for (size_t term = 0; term < foldedTerm.size();) {
    // Most characters are ASCII, and match as they stand or in the other case.
    if (at < text.size() && AsciiLower(text[at]) == foldedTerm[term]) {
      ++at;
      ++term;
      continue;
    }
    const std::optional<Advance> advance = MatchOtherCharacter(text, at, foldedTerm.substr(term));
    if (!advance) return kNoMatch;
    at += advance->text;
    term += advance->term;
  }
  return at;
}

}  // namespace

std::optional<size_t> Search_CompareFolded(std::string_view text, std::string_view foldedTerm) {
  const size_t size = FoldedMatchSize(text, foldedTerm);
  return size != kNoMatch ? std::optional(size) : std::nullopt;
}

SearchTerm::SearchTerm(std::string_view typed, bool quoted)
    : pattern_(ParsePattern(Search_FoldText(typed), quoted)), candidates_(pattern_.folded) {}

// A marker counts only while something is left to search for; a doubled blank is a literal one.
SearchTerm::Pattern SearchTerm::ParsePattern(std::string_view folded, bool quoted) {
  Pattern pattern;
  std::string_view rest = folded;
  if (rest.size() > 1 && (rest.front() == '^' || rest.front() == ' ')) {
    if (rest.front() == '^')
      pattern.start = Boundary::Text;
    else if (rest[1] != ' ')
      pattern.start = Boundary::Word;
    rest.remove_prefix(1);
  }
  if (rest.size() > 1 && (rest.back() == '$' || rest.back() == ' ')) {
    if (rest.back() == '$')
      pattern.end = Boundary::Text;
    else if (!rest.ends_with("  "))
      pattern.end = Boundary::Word;
    rest.remove_suffix(1);
  }
  pattern.folded = rest;

  const bool isPlainWord = !rest.empty() && rest.size() == folded.size() &&
                           rest.find_first_of(" \t") == std::string_view::npos;
  if (quoted && isPlainWord) {
    const size_t lastCharacter = Search_StepBackToCharStart(rest, rest.size() - 1);
    if (!Search_IsSeparator(rest, 0)) pattern.start = Boundary::Word;
    if (!Search_IsSeparator(rest, lastCharacter)) pattern.end = Boundary::Word;
  }
  return pattern;
}

bool SearchTerm::IsFoundIn(std::string_view text) const {
  return IsFoundIn(text, TextEdges::OwnEnds);
}

bool SearchTerm::IsFoundIn(const TextRun& run) const {
  return IsFoundIn(run.bytes, run.nulSeparated ? TextEdges::AlsoNul : TextEdges::OwnEnds);
}

bool SearchTerm::MatchesAt(std::string_view text, size_t at) const {
  return MatchesAt(text, at, TextEdges::OwnEnds);
}

bool SearchTerm::IsFoundIn(std::string_view text, TextEdges edges) const {
  for (size_t at = 0; (at = Search_FindCandidate(text, at, candidates_)) < text.size(); ++at) {
    if (MatchesAt(text, at, edges)) return true;
  }
  return false;
}

// A comparison never reaches past a NUL, which no term holds.
bool SearchTerm::MatchesAt(std::string_view text, size_t at, TextEdges edges) const {
  // The comparison begins at `at` as at the start of a text, and looks at nothing before it.
  const size_t size = FoldedMatchSize(text.substr(at), pattern_.folded);
  return size != kNoMatch && StartsWell(text, at, edges) && EndsWell(text, at + size, edges);
}

bool SearchTerm::StartsWell(std::string_view text, size_t at, TextEdges edges) const {
  if (pattern_.start == Boundary::None || at == 0 || IsEdge(text[at - 1], edges)) return true;
  if (pattern_.start != Boundary::Word) return false;
  size_t before = Search_StepBackToCharStart(text, at - 1);
  // A text stops the step back at its first byte.
  if (edges == TextEdges::AlsoNul && text[before] == '\0') ++before;
  return Search_IsSeparator(text, before);
}

bool SearchTerm::EndsWell(std::string_view text, size_t at, TextEdges edges) const {
  if (pattern_.end == Boundary::None || at == text.size() || IsEdge(text[at], edges)) return true;
  return pattern_.end == Boundary::Word &&
         Search_IsSeparator(text, Search_SkipCombiningMarks(text, at));
}

bool SearchTerm::IsEdge(char byte, TextEdges edges) {
  return byte == kValueBreak || (edges == TextEdges::AlsoNul && byte == '\0');
}
