// A parsed search expression: words, quoted phrases, NOT, AND, OR and parentheses. AND binds
// tighter than OR and is implied between terms. Matching ignores case and accents and allocates
// nothing.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "library/search_term.h"
#include "library/searched_run.h"

class SearchFilter {
 public:
  // Null when the text holds no token.
  static std::unique_ptr<SearchFilter> Parse(std::string_view text);

  // A term holds when any of the texts contains it.
  bool Match(std::span<const std::string_view> texts) const;
  bool Match(const SearchedTexts& texts) const;

 private:
  enum class TokenKind { Term, Not, And, Or, Open, Close };
  struct Token {
    TokenKind kind;
    SearchTerm term;
  };

  static TokenKind KindOf(std::string_view token);
  // `isFound` tells whether a term is in the texts.
  template <typename IsFound>
  bool Evaluate(IsFound isFound) const;

  std::vector<Token> tokens_;
  // Only terms, which must all be found: the usual search, which needs no evaluation of its logic.
  bool onlyTerms_ = true;
};

// A null filter matches everything.
bool Search_MatchText(std::string_view text, const SearchFilter* filter);
