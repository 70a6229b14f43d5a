// One word or phrase of a search expression, and finding it in a text. The term is folded once;
// the text is folded while it is compared.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "library/search_candidates.h"
#include "library/searched_run.h"

class SearchTerm {
 public:
  // `typed` is the token without its quotes. "^" and "$" tie it to the start and the end of a text;
  // a blank at either end, or quotes around a single word, tie it to word boundaries.
  SearchTerm(std::string_view typed, bool quoted);

  bool IsEmpty() const { return pattern_.folded.empty(); }
  bool IsFoundIn(std::string_view text) const;
  // In any text of the run.
  bool IsFoundIn(const TextRun& run) const;

  // The folded term's first byte, which decides where it can begin; 0 for an empty term.
  uint8_t FirstByte() const { return pattern_.folded.empty() ? 0 : pattern_.folded[0]; }
  // Whether the term matches at `at` with its boundaries, whether or not it can begin there.
  bool MatchesAt(std::string_view text, size_t at) const;

 private:
  enum class Boundary { None, Text, Word };
  struct Pattern {
    std::string folded;
    Boundary start = Boundary::None;
    Boundary end = Boundary::None;
  };

  // Where a text ends: at its own ends and at each byte 0x01, or also at each NUL, in a run of
  // texts that each end in a NUL and hold none.
  enum class TextEdges { OwnEnds, AlsoNul };

  static Pattern ParsePattern(std::string_view folded, bool quoted);
  bool IsFoundIn(std::string_view text, TextEdges edges) const;
  bool MatchesAt(std::string_view text, size_t at, TextEdges edges) const;
  bool StartsWell(std::string_view text, size_t at, TextEdges edges) const;
  bool EndsWell(std::string_view text, size_t at, TextEdges edges) const;
  static bool IsEdge(char byte, TextEdges edges);

  Pattern pattern_;
  CandidateBytes candidates_;
};

// How many bytes at the start of `text` match the folded term; none on a mismatch.
std::optional<size_t> Search_CompareFolded(std::string_view text, std::string_view foldedTerm);
