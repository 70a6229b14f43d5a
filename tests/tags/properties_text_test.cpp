/*
 * Feeds tag lists to the formatter and compares the text. Known fields come first under plain
 * names, then readable keys by scheme, then bare keys whose values are not shown, so ID3:TIT2
 * turns up twice. An empty list gives no text.
 */
#include "tags/properties_text.h"

#include <gtest/gtest.h>

#include "foundation/utf8.h"
#include "tests/tags/tag_samples.h"

namespace {

std::string TextOf(const Records& records) {
  YVK_String text;
  Tag_FormatPropertiesText(text, ListOf(records));
  return text.Get();
}

TEST(PropertiesText, ListsFieldsThenSchemesThenUnreadableKeys) {
  EXPECT_EQ(
      TextOf({{"APE:Cover", "[Binary data] 12"},
              {"ID3:TIT2", "Rain"},
              {"ID3:TPE1", "Band"},
              {"IXML:NOTE", "a\nb"},
              {"smed", ""}}),
      "Metadata:\r\n    Title: Rain\r\n    Artist: Band\r\n    Comment:\r\na\nb\r\n"
      "ID3 tags:\r\n    TIT2: Rain\r\n    TPE1: Band\r\n"
      "IXML tags:\r\n    NOTE:\r\na\nb\r\n"
      "Other file sections:\r\n    APE:Cover\r\n    smed (proprietary Soundminer metadata)\r\n");
  EXPECT_EQ(TextOf({}), "");
}

TEST(PropertiesText, ACutLineKeepsWholeCharactersAndItsEnd) {
  std::string value;
  while (value.size() < 5000) value += "é";
  const std::string text = TextOf({{"X:a", value}, {"X:b", "next"}});
  // The long value is cut, but between two-byte characters; half of one would make the text
  // invalid UTF-8.
  EXPECT_LT(text.size(), 4200u);
  EXPECT_EQ(YVK_HasUTF8(text), kMultiByteUTF8);
  EXPECT_TRUE(text.ends_with("é\r\n    b: next\r\n"));
}

}  // namespace
