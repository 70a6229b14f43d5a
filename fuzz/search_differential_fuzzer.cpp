// Finds a search term in a text both through the matcher's wide candidate scan and by trying every
// byte of the text, and requires the same answer; then does the same with the text read as a run
// of texts parted by NULs, as a record's fields are searched, against each of those texts alone.
// The input chooses the term, its quotes and the text from pieces that exercise folding, word
// boundaries and broken UTF-8, or gives the text's bytes outright.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/ascii.h"
#include "fuzz/require.h"
#include "library/search_fold.h"
#include "library/search_term.h"

namespace {

constexpr std::string_view kPieces[] = {
    // ASCII, the markers of a term, the byte that parts values and the one that parts texts.
    "a",
    "b",
    "e",
    "s",
    "n",
    "A",
    "B",
    "E",
    "S",
    "N",
    "x",
    "1",
    " ",
    "  ",
    "\t",
    "_",
    "-",
    "'",
    "^",
    "$",
    "\x01",
    {"", 1},
    "(",
    ")",
    // Letters with accents, in both cases and decomposed, and those that fold across lead bytes.
    "\u00E9",
    "\u00C9",
    "e\u0301",
    "\u0301",
    "\u00DF",
    "\u00F8",
    "\u00D8",
    "\u01C5",
    "\u017F",
    "\u0219",
    "\u00B5",
    "\u0131",
    "\u00E6",
    "\u00C6",
    "\u0130",
    // Greek, Cyrillic and Armenian across case.
    "\u03A3",
    "\u03C3",
    "\u03C2",
    "\u0391",
    "\u03B1",
    "\u0390",
    "\u0345",
    "\u03D0",
    "\u041C",
    "\u043C",
    "\u0401",
    "\u0451",
    "\u04C0",
    "\u0483",
    "\u0531",
    "\u0561",
    // Quotes, separators and characters of three and four bytes.
    "\u2018",
    "\u2019",
    "\u201C",
    "\u00B7",
    "\u00A0",
    "\u2014",
    "\u20AC",
    "\u4E2D",
    "\U0001F600",
    // Broken UTF-8: lone lead and continuation bytes, overlong leads, cut-off sequences.
    "\xC3",
    "\xA9",
    "\xB1",
    "\x91",
    "\xCE",
    "\xC0",
    "\xC1",
    "\xE2\x80",
    "\xFF",
    "\xCD\xAF"};

// Reads the input as a series of choices; 0 once it is used up.
class Choices {
 public:
  explicit Choices(std::string_view input) : input_(input) {}

  bool Empty() const { return input_.empty(); }
  uint8_t Next() {
    if (input_.empty()) return 0;
    const auto byte = static_cast<uint8_t>(input_.front());
    input_.remove_prefix(1);
    return byte;
  }
  std::string_view Rest() { return std::exchange(input_, {}); }

  // Up to `most` pieces.
  std::string Pieces(size_t most) {
    std::string text;
    for (size_t count = Next() % (most + 1); count > 0 && !Empty(); --count) {
      text += kPieces[Next() % std::size(kPieces)];
    }
    return text;
  }

 private:
  std::string_view input_;
};

// Whether some character with this lead byte folds to one that begins with `first`.
bool LeadFoldsTo(uint8_t lead, uint8_t first) {
  if (!Search_IsPairLead(lead)) return false;
  for (int second = 0x80; second <= 0xBF; ++second) {
    if (Search_FoldPair({lead, static_cast<uint8_t>(second)}).lead == first) return true;
  }
  return false;
}

// Where a term that begins with `first` can begin: at that byte, at the capital of a letter, and at
// a character whose fold begins with it.
bool CanBegin(uint8_t byte, uint8_t first) {
  return byte == first || (IsAsciiLower(first) && byte == AsciiUpper(first)) ||
         LeadFoldsTo(byte, first);
}

bool IsFoundByTryingEveryByte(const SearchTerm& term, std::string_view text) {
  for (size_t at = 0; at < text.size(); ++at) {
    if (CanBegin(static_cast<uint8_t>(text[at]), term.FirstByte()) && term.MatchesAt(text, at)) {
      return true;
    }
  }
  return false;
}

bool IsFoundInAnyPart(const SearchTerm& term, std::string_view run) {
  for (size_t begin = 0; begin <= run.size();) {
    const size_t end = std::min(run.find('\0', begin), run.size());
    if (IsFoundByTryingEveryByte(term, run.substr(begin, end - begin))) return true;
    begin = end + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Choices choices({reinterpret_cast<const char*>(data), size});
  const uint8_t shape = choices.Next();
  const bool quoted = shape & 1;
  // A term comes from a text that ends at its first NUL.
  std::string typed = choices.Pieces(6);
  std::erase(typed, '\0');
  // Long texts reach the scan's full blocks as well as its tail.
  const std::string text = shape & 2 ? std::string(choices.Rest()) : choices.Pieces(80);

  const SearchTerm term(typed, quoted);
  if (term.IsEmpty()) return 0;
  Require(term.IsFoundIn(text) == IsFoundByTryingEveryByte(term, text));
  Require(term.IsFoundIn(TextRun{text, true}) == IsFoundInAnyPart(term, text));
  return 0;
}
