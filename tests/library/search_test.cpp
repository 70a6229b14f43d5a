/*
 * Runs search expressions against texts and checks which of them they find. An expression is
 * parsed into a filter, which is then matched against one plain text or against the texts
 * collected from a record. Tables of wanted and unwanted texts share one checking helper. The last
 * test also depends on two globals, the tag mask and the search flags, which decide what the next
 * collection takes in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/library_options.h"
#include "library/search_filter.h"
#include "library/search_fold.h"
#include "library/searched_texts.h"

namespace {

// The parsed filter is a temporary that lives until the end of the full expression, so the raw
// pointer stays valid for the whole match.
bool Matches(std::string_view expression, std::string_view text) {
  return Search_MatchText(text, SearchFilter::Parse(expression).get());
}

// The tables and the structured binding in Check both go by position, so the order of these fields
// matters.
struct TermCase {
  const char* expression;
  std::vector<const char*> found;
  std::vector<const char*> notFound;
};

void Check(const std::vector<TermCase>& cases) {
  for (const auto& [expression, found, notFound] : cases) {
    for (const char* text : found)
      EXPECT_TRUE(Matches(expression, text)) << expression << " in " << text;
    for (const char* text : notFound)
      EXPECT_FALSE(Matches(expression, text)) << expression << " in " << text;
  }
}

// A space just inside a double quote picks the side that needs a word edge: "drum " finds
// "bigdrum" but not "drums". A second space is literal, so "dr  " finds "adr x" but not "dr-x".
// Byte 1 parts texts, so ^drum also matches right after it. In ^$ the dollar sign is an ordinary
// character, which is why "$5" is found and an empty text is not.
TEST(Search, AnchorsAndWordBoundaries) {
  Check({
      {"drum", {"Big Drum Kit", "Bigdrumkit", "drdrum"}, {"dru", ""}},
      {"\"drum\"", {"Big drum kit", "drums drum", "a\u2014drum"}, {"Bigdrumkit", "drums"}},
      {"^drum", {"Drum kit", "a\1drum"}, {"Big drum"}},
      {"drum$", {"drum drum", "drum\1b"}, {"drum kit"}},
      {"^drum$", {"DRUM"}, {"drum drum"}},
      {"^$", {"$5"}, {"", "5$"}},
      {"'drum kit'", {"bigdrum kitx"}, {"kit drum"}},
      {"\"^drum kit", {"drum kitx"}, {"a drum kit"}},
      {"\"drum \"", {"drum s", "bigdrum"}, {"drums"}},
      {"\" drum\"", {"k drum", "drums"}, {"kdrum"}},
      {"\"dr  \"", {"adr x"}, {"a dr", "dr-x"}},
      {"\"  dr\"", {"a drum"}, {"dr", "a-dr"}},
      {"'x'", {"a_x", "a\u00B7x"}, {"a1x", "a\u00A0x"}},
      {"'#1'", {"a#1"}, {"#12"}},
      {"\"cafe\"", {"cafe\u0301 x"}, {"cafe\u0301x"}},
      {"`a` #x", {"`a` #x"}, {"a #x"}},
      {"(A)", {"(a)"}, {"a"}},
      {")", {"x)z"}, {"xyz"}},
      {"or \"OR\" Not", {"not or"}, {"not", "or"}},
  });
}

TEST(Search, IgnoresCaseAndAccents) {
  Check({
      {"\u00E9cole", {"ecole", "\u00C9COLE", "e\u0301cole"}, {"\u00E0cole"}},
      {"o", {"\u00D8", "x\u01A1"}, {"\u00E9", "x\xC3"}},
      {"\u00DF", {"stra\u00DFe"}, {"ss"}},
      {"\u041C\u0418\u0420", {"\u043C\u0438\u0440", "\u041C\u0438\u0420"}, {"\u043C\u0438"}},
      {"\u0440\u0430", {"\u0420\u0410"}, {"\u0421\u0410"}},
      {"\u03A3", {"\u03C2", "\u03A3"}, {"\u03C1"}},
      {"it\u2019s", {"it's", "it\u2018s"}, {"its"}},
      {"\"'em\"", {"get 'em"}, {"get \u2019em"}},
  });
  // The combining accent folds to nothing, while the lone lead byte at the end is kept as it is.
  EXPECT_EQ(Search_FoldText("Caf\u00C9 \u01C4\u0531 e\u0301\xC3"), "cafe \u01C6\u0561 e\xC3");
}

// The quick test for a term's possible starts must know every fold.
TEST(Search, FindsEveryTwoByteCharacterByItself) {
  // Lead bytes C2 to DF with second bytes 80 to BF cover U+0080 to U+07FF, the whole two-byte
  // range of UTF-8.
  for (int lead = 0xC2; lead <= 0xDF; ++lead) {
    for (int second = 0x80; second <= 0xBF; ++second) {
      const std::string character = {static_cast<char>(lead), static_cast<char>(second)};
      if (Search_FoldText(character).empty()) continue;  // A combining mark.
      // The leading "- " puts the character at byte 2, so a match needs the scan to find a start
      // beyond the beginning of the text.
      EXPECT_TRUE(Matches(character + "!", "- " + character + "!")) << character;
    }
  }
}

TEST(Search, OperatorsAndGroups) {
  // Terms side by side bind tighter than OR: "q x OR z" holds through z although q is absent.
  // Missing operands are tolerated, so "q OR" and a lone NOT hold.
  for (const char* holds : {"x y",          "q OR y",       "q x OR z", "x OR q q", "q OR",
                            "OR x",         "AND",          "NOT",      "NOT q",    "NOT NOT x",
                            "NOT ( q )",    "x ( q OR y )", "x ( )",    "( x OR",   "x OR ( q ) q",
                            "q ( x ) OR z", "NOT \"\" q",   "",         " \t",      "x \"\" y"}) {
    EXPECT_TRUE(Matches(holds, "xyz")) << holds;
  }
  // An open group without content differs from an empty closed one: "x (" fails, while "x ( )"
  // holds.
  for (const char* fails :
       {"x q", "\"\" q", "x AND q", "a OR zz", "q NOT", "NOT x", "x NOT ( q OR y )", "x (", "(",
        "( q OR", "q ( x OR y )", "( x OR q ) q", "NOT ( ( x ) y )"}) {
    EXPECT_FALSE(Matches(fails, "xyz")) << fails;
  }
}

TEST(Search, LongAndDeepExpressions) {
  std::string terms;
  std::string groups;
  for (int i = 0; i < 2000; ++i) {
    terms += "x ";
    groups += "( ";
  }
  EXPECT_TRUE(Matches(terms + "y", "xyz"));
  // Only the last of 2001 terms is absent, so the result is right only if evaluation reaches the
  // end.
  EXPECT_FALSE(Matches(terms + "q", "xyz"));
  // None of the 2000 groups is closed, yet the innermost term still decides.
  EXPECT_TRUE(Matches(groups + "x", "xyz"));
}

TEST(Search, LooksAtTheChosenTexts) {
  using Views = std::vector<std::string_view>;
  MediaInfoRecord record;
  record.SetField(MetadataField::Title, "title", false);
  record.SetField(MetadataField::Artist, "artist", false);
  // The empty album yields no text below, and neither do the sample rate or the user field's key.
  record.SetField(MetadataField::Album, "", true);
  record.SetField(MetadataField::CustomTags, "tags", false);
  record.SetField(MetadataField::SampleRate, "44100", false);
  record.SetUserField("key", "value", false);

  SearchedTexts texts;
  Search_CollectEntryStrings(texts, "name", &record);
  EXPECT_EQ(texts.Texts(), (Views{"name", "title", "artist", "tags", "value"}));
  // Fields that lie side by side in the record are still texts of their own.
  EXPECT_TRUE(SearchFilter::Parse("value ^title title$ ^artist tags$ NOT key")->Match(texts));
  EXPECT_FALSE(SearchFilter::Parse("'title artist'")->Match(texts));

  // A field left out parts the fields around it.
  gSearchTagMask = ~(1 << FieldIndex(MetadataField::Artist));
  // Collecting again replaces the texts of the first call instead of adding to them.
  Search_CollectEntryStrings(texts, "name", &record);
  EXPECT_EQ(texts.Texts(), (Views{"name", "title", "tags", "value"}));
  EXPECT_FALSE(SearchFilter::Parse("artist")->Match(texts));

  // Bit 0 is the title's. With user columns skipped and an empty name, the title is the one text
  // left.
  gSearchTagMask = 1;
  gSearchFlags.Set(Search::SkipUserColumns);
  Search_CollectEntryStrings(texts, {}, &record);
  EXPECT_EQ(texts.Texts(), Views{"title"});
}

}  // namespace
