/*
 * Runs the XML parser on small documents and checks the tree, the collected text and the exact
 * error reports. Parse() returns an empty optional on success and otherwise a message with line
 * and column, so EXPECT_FALSE on it expects success. The last test derives from the parser to
 * supply its input in pieces.
 */
#include "tags/xml_parser.h"

#include <gtest/gtest.h>

#include <utility>

using namespace std::string_view_literals;

namespace {

TEST(XmlParser, BuildsTheTreeAndTheProlog) {
  // The sv suffix keeps the zero byte, which ends the document, so the junk behind it is not
  // parsed. The upper-case XML is an ordinary processing instruction, not a declaration.
  yvk_xml_parser parser(
      " <?xml version='1.0'?><?XML a='b'?><!DOCTYPE a SYSTEM \"x\"><!-- c -->\n"
      "<a z='&lt;>' y=\"&quot;'\"> <b.1/> <c>t</c ></a>\0<junk"sv);
  ASSERT_EQ(parser.Parse(), std::nullopt);
  EXPECT_EQ(*parser.Declaration()->GetAttribute("version"), "1.0");
  EXPECT_EQ(parser.ProcessingInstructions().at(0).name, "XML");
  EXPECT_EQ(parser.DoctypeTokens(), (std::vector<std::string>{"a", "SYSTEM", "\"x\""}));

  const yvk_xml_element& root = parser.Root().value();
  EXPECT_EQ(std::pair(root.position.line, root.position.column), std::pair(2, 1));
  EXPECT_EQ(*root.GetAttribute("z"), "<>");
  EXPECT_EQ(*root.GetAttribute("y"), "\"'");
  ASSERT_EQ(root.GetChildCount(), 2);
  EXPECT_EQ(root.GetChild(0)->name, "b.1");
  // closed is true for an element with an end tag of its own and false for the short form.
  EXPECT_TRUE(!root.GetChild(0)->closed && root.GetChild(1)->closed);
  EXPECT_FALSE(root.GetChild(2) || root.GetChild(-1) || root.GetAttribute("Z"));
}

TEST(XmlParser, CollectsAnElementsText) {
  // White space before the first text is dropped, but character references and CDATA keep theirs.
  // References beyond U+10FFFF become underscores. The backslash keeps two question marks and >
  // from forming a trigraph.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"<a>  x  </a>", "x  "},
      {"<a> <b/> <c/> </a>", ""},
      {"<a>x<b/> y</a>", "x y"},
      {"<a>x<!-- c - d --><?p ?\?>y</a>", "xy"},
      {"<a><![CDATA[ <b>&amp; ]]]><![CDATA[]]></a>", " <b>&amp; ]"},
      {"<a>&#32;&#65;&#x41;&#x1F600;&#x200000;&#99999999999;é</a>", " AA😀__é"},
  };
  for (const auto& [document, text] : cases) {
    yvk_xml_parser parser(document);
    ASSERT_EQ(parser.Parse(), std::nullopt) << document;
    EXPECT_EQ(parser.Root()->text, text);
  }
}

TEST(XmlParser, ReportsTheFirstErrorWithItsPosition) {
  // Inside an element a zero byte counts as the end of the file. A byte order mark is not skipped,
  // and a hexadecimal reference needs a lower-case x. &#0; is an error, unlike a number that is
  // too large. The XML declaration may follow white space but not a comment.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"< a/>", "expected token after <: unexpected whitespace at 1:2"},
      {"<a>", "unterminated block: unexpected end of file at 1:3"},
      {"<a>\0</a>"sv, "unterminated block: unexpected end of file at 1:4"},
      {"\xEF\xBB\xBF<a/>", "expected < tag at 1:4"},
      {"<a>\n</b>", "mismatched </ tag name at 2:4"},
      {"<a></ a>", "mismatched </ tag name: unexpected whitespace at 1:6"},
      {"<a></", "mismatched </ tag name: unexpected end of file at 1:5"},
      {"<a>x &foo; y</a>", "unknown entity in element body at 1:10"},
      {"<a>&#0;</a>", "unknown entity in element body at 1:7"},
      {"<a>&#X41;</a>", "unknown entity in element body at 1:9"},
      {"<a b='1' b='2'/>", "unterminated element: attribute specified more than once at 1:11"},
      {"<a b='<'/>", "unterminated element: illegal '<' character in quoted string at 1:7"},
      {"<a b='1", "unterminated element: attribute value missing trailing quote at 1:7"},
      {"<a b=1/>", "unterminated element: attribute value must be quoted string at 1:7"},
      {"<a/ >", "expected > following / to end element: unexpected whitespace at 1:4"},
      {"<a/><b/>", "multiple top level elements at 1:7"},
      {"<1/>", "element name must not begin with .- or number at 1:3"},
      {"</a>", "unexpected </ at root level at 1:3"},
      {"<!-- a -- b -->", "-- not allowed in comment: unexpected whitespace at 1:10"},
      {"<!-- a", "unterminated comment at 1:6"},
      {"<a><![CDATA[x]]", "unterminated <![CDATA[ at 1:15"},
      {"<!-- c --><?xml?><a/>", "<?xml must begin document at 1:16"},
      {"<!DOCTYPE a><!DOCTYPE b>", "<!DOCTYPE already specified at 1:22"},
  };
  for (const auto& [document, report] : cases) EXPECT_EQ(yvk_xml_parser(document).Parse(), report);
}

TEST(XmlParser, RefusesNestingThatWouldExhaustTheStack) {
  const auto nested = [](int depth) {
    std::string opening, closing;
    for (int i = 0; i < depth; ++i) opening += "<a>", closing += "</a>";
    return opening + closing;
  };
  // A depth of exactly kMaxDepth is still accepted; the far deeper document must yield an error
  // instead of a crash.
  EXPECT_FALSE(yvk_xml_parser(nested(yvk_xml_parser::kMaxDepth)).Parse());
  EXPECT_TRUE(yvk_xml_parser(nested(200'000)).Parse());
}

TEST(XmlParser, TakesInputInPiecesAndRepeatedAttributesOnRequest) {
  // The pieces meet inside a name: b and c make bc, so the element has z and two bc, 3 attributes,
  // and GetAttribute gives the first bc. std::exchange hands out rest once and then an empty view,
  // which ends the input.
  struct PiecewiseParser : yvk_xml_parser {
    PiecewiseParser() : yvk_xml_parser("<a z='1' b", XmlAttributes::InDocumentOrder) {}
    std::string_view FetchInput() override { return std::exchange(rest, {}); }
    std::string_view rest = "c='2' bc='3'/>";
  } parser;
  ASSERT_EQ(parser.Parse(), std::nullopt);
  EXPECT_EQ(parser.Root()->attributes.GetSize(), 3);
  EXPECT_EQ(*parser.Root()->GetAttribute("z"), "1");
  EXPECT_EQ(*parser.Root()->GetAttribute("bc"), "2");
}

}  // namespace
