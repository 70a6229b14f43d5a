#include "library/search_filter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "foundation/line_tokenizer.h"

namespace {

constexpr TokenRules kSearchRules{.allowBackquote = false, .allowOpenQuote = true};

enum class MatchState : uint8_t {
  Open,       // No term has decided the current alternative yet.
  False,      // The current alternative has failed.
  True,       // The current alternative holds so far.
  Satisfied,  // An earlier alternative holds, and with it the group.
};

// The value of an expression while its tokens go by.
class Evaluation {
 public:
  bool IsInGroup() const { return depth_ > 0; }
  // Whether terms can change nothing at this point.
  bool IsDecided() const { return state_ == MatchState::False || state_ == MatchState::Satisfied; }

  void Not() { negated_ = !negated_; }

  void Term(bool found) { Become(found != negated_); }

  void Or() {
    const bool holds = state_ == MatchState::True || state_ == MatchState::Satisfied;
    state_ = holds ? MatchState::Satisfied : MatchState::Open;
    negated_ = false;
  }

  void OpenGroup() {
    if (depth_ < groups_.size()) groups_[depth_++] = {state_, IsDecided(), negated_};
    state_ = IsDecided() ? MatchState::Satisfied : MatchState::Open;
    negated_ = false;
  }

  void CloseGroup() { LeaveGroup(state_ != MatchState::False); }

  // A group that is still being typed holds only once a term in it does.
  bool Finish() {
    while (IsInGroup()) LeaveGroup(state_ == MatchState::True || state_ == MatchState::Satisfied);
    return state_ != MatchState::False;
  }

 private:
  static constexpr size_t kMaxGroups = 1023;

  struct Group {
    MatchState outerState;
    bool skipped;
    bool negated;
  };

  void Become(bool value) {
    state_ = value ? MatchState::True : MatchState::False;
    negated_ = false;
  }

  void LeaveGroup(bool value) {
    const Group group = groups_[--depth_];
    Become(value != group.negated);
    if (group.skipped) state_ = group.outerState;
  }

  MatchState state_ = MatchState::Open;
  bool negated_ = false;
  size_t depth_ = 0;
  std::array<Group, kMaxGroups> groups_;  // Left unset: this is made once for every entry.
};

template <typename Texts>
bool IsFoundInAny(const SearchTerm& term, const Texts& texts) {
  for (const auto& text : texts) {
    if (term.IsFoundIn(text)) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<SearchFilter> SearchFilter::Parse(std::string_view text) {
  std::string line(text);
  YVK_LineTokenizer tokenizer;
  tokenizer.Parse(line.data(), kSearchRules);
  if (tokenizer.GetNumTokens() == 0) return nullptr;

  auto filter = std::make_unique<SearchFilter>();
  for (int i = 0; i < tokenizer.GetNumTokens(); ++i) {
    const char* const token = tokenizer.GetToken(i);
    // The tokenizer overwrites closing quotes, so only an opening one can precede a token.
    const bool quoted = token != line.data() && (token[-1] == '"' || token[-1] == '\'');
    const TokenKind kind = quoted ? TokenKind::Term : KindOf(token);
    filter->tokens_.push_back({kind, SearchTerm(token, quoted)});
    filter->onlyTerms_ &= kind == TokenKind::Term;
  }
  return filter;
}

SearchFilter::TokenKind SearchFilter::KindOf(std::string_view token) {
  if (token == "NOT") return TokenKind::Not;
  if (token == "AND") return TokenKind::And;
  if (token == "OR") return TokenKind::Or;
  if (token == "(") return TokenKind::Open;
  if (token == ")") return TokenKind::Close;
  return TokenKind::Term;
}

bool SearchFilter::Match(std::span<const std::string_view> texts) const {
  return Evaluate([texts](const SearchTerm& term) { return IsFoundInAny(term, texts); });
}

bool SearchFilter::Match(const SearchedTexts& texts) const {
  const std::span<const TextRun> runs = texts.Runs();
  return Evaluate([runs](const SearchTerm& term) { return IsFoundInAny(term, runs); });
}

template <typename IsFound>
bool SearchFilter::Evaluate(IsFound isFound) const {
  if (onlyTerms_) {
    return std::ranges::all_of(
        tokens_, [&](const Token& token) { return token.term.IsEmpty() || isFound(token.term); });
  }
  Evaluation value;
  for (const auto& [kind, term] : tokens_) {
    if (kind == TokenKind::Open) {
      value.OpenGroup();
    } else if (kind == TokenKind::Close && value.IsInGroup()) {
      value.CloseGroup();
    } else if (kind == TokenKind::Or) {
      value.Or();
    } else if (value.IsDecided() || kind == TokenKind::And || term.IsEmpty()) {
      continue;
    } else if (kind == TokenKind::Not) {
      value.Not();
    } else {  // A term, or a ")" that closes nothing and is searched for.
      value.Term(isFound(term));
    }
  }
  return value.Finish();
}

bool Search_MatchText(std::string_view text, const SearchFilter* filter) {
  return !filter || filter->Match({&text, 1});
}
