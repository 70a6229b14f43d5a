// One word or phrase of a search expression, and finding it in a text.
#pragma once

#include <string>
#include <string_view>

class SearchTerm {
 public:
  // `typed` is the token without its quotes. "^" and "$" tie it to the start and the end of a text;
  // a blank at either end, or quotes around a single word, tie it to word boundaries.
  SearchTerm(std::string_view typed, bool quoted);

  bool IsEmpty() const { return folded_.empty(); }
  bool IsFoundIn(std::string_view text) const;

 private:
  enum class Boundary { None, Text, Word };

  bool StartsWell(std::string_view text, size_t at) const;
  bool EndsWell(std::string_view text, size_t at) const;

  std::string folded_;
  Boundary start_ = Boundary::None;
  Boundary end_ = Boundary::None;
};
