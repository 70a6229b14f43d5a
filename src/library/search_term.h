// One word or phrase of a search expression, and finding it in a text. The term is folded once;
// the text is folded while it is compared.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The places where a folded term can begin, judged by two bytes so that few are tried in vain.
class CandidateBytes {
 public:
  explicit CandidateBytes(std::string_view foldedTerm);

  // Without a branch: one on the first byte alone would be mispredicted at every common letter.
  bool Admit(uint8_t first, uint8_t second) const { return int{first_[first]} & second_[second]; }

 private:
  std::array<bool, 256> first_{};
  std::array<bool, 256> second_{};
};

class SearchTerm {
 public:
  // `typed` is the token without its quotes. "^" and "$" tie it to the start and the end of a text;
  // a blank at either end, or quotes around a single word, tie it to word boundaries.
  SearchTerm(std::string_view typed, bool quoted);

  bool IsEmpty() const { return pattern_.folded.empty(); }
  bool IsFoundIn(std::string_view text) const;

 private:
  enum class Boundary { None, Text, Word };
  struct Pattern {
    std::string folded;
    Boundary start = Boundary::None;
    Boundary end = Boundary::None;
  };

  static Pattern ParsePattern(std::string_view folded, bool quoted);
  bool MatchesAt(std::string_view text, size_t at) const;
  bool StartsWell(std::string_view text, size_t at) const;
  bool EndsWell(std::string_view text, size_t at) const;

  Pattern pattern_;
  CandidateBytes candidates_;
};

// The first such place at or after `from`; the text's size when there is none.
size_t Search_FindCandidate(std::string_view text, size_t from, const CandidateBytes& candidates);

// How many bytes at the start of `text` match the folded term; none on a mismatch.
std::optional<size_t> Search_CompareFolded(std::string_view text, std::string_view foldedTerm);
