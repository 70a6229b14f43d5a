/*
 * Checks the iXML reader and writer on literal documents and on each other's output. The reader
 * turns element paths into keys; the writer groups records under their elements, escapes text,
 * repairs names and pads the result. Since BWF fields pass through their own group, one record may
 * come back under other keys.
 */
#include "tags/ixml.h"

#include <gtest/gtest.h>

#include "tags/time_reference.h"
#include "tests/tags/tag_samples.h"

namespace {

TEST(Ixml, ReadsElementPathsAsKeys) {
  // What stands before the root is skipped, and the root's case does not matter. ASWG in capitals
  // has a prefix of its own, while aswg is an ordinary element. A repeated path gets a number from
  // the second on.
  EXPECT_EQ(ReadWith(IXML_Read,
                     "\xEF\xBB\xBFjunk<bwfxml>stray<PROJECT>Demo</PROJECT>"
                     "<ASWG><project>P</project></ASWG><aswg><x>y</x></aswg>"
                     "<TRACK><NAME>L</NAME></TRACK><TRACK><NAME>R</NAME></TRACK></bwfxml>"),
            (Records{{"IXML:PROJECT", "Demo"},
                     {"ASWG:project", "P"},
                     {"IXML:aswg:x", "y"},
                     {"IXML:TRACK:NAME", "L"},
                     {"IXML:TRACK:NAME:2", "R"}}));
  // Any root will do, but 20 bytes are read and 19 are not.
  EXPECT_EQ(ReadWith(IXML_Read, "<a><b>123456</b></a>"), (Records{{"IXML:a:b", "123456"}}));
  EXPECT_EQ(ReadWith(IXML_Read, "<a><b>12345</b></a>"), Records{});
  // An element left open discards even the complete one before it.
  EXPECT_EQ(ReadWith(IXML_Read, "<BWFXML><NOTE>a</NOTE><NOTE>"), Records{});
}

TEST(Ixml, ReadsBackEveryDocumentThatItWrites) {
  const Records cases[] = {
      {{"IXML:BWF_TIME_REFERENCE",
        "\xD7\xCC\xCC\xCC"
        "30"}},
      {{"BWF:TimeReference", "0"}},
      {{"IXML:NOTE", "a"}},
  };
  // Tests just that the reader accepts the document, not which values it returns.
  for (const Records& records : cases) {
    TagList list;
    EXPECT_TRUE(IXML_Read(AsBytes(Written(IXML_BuildChunk, records, 0)), list))
        << testing::PrintToString(records);
  }
}

TEST(Ixml, WritesGroupsInListOrder) {
  const std::string document =
      R"(<?xml version="1.0" encoding="UTF-8"?><BWFXML><ASWG><project>P</project></ASWG><BEXT>)"
      "<BWF_DESCRIPTION>D</BWF_DESCRIPTION><BWF_ORIGINATION_TIME>10:20:00</BWF_ORIGINATION_TIME>"
      "<BWF_TIME_REFERENCE_HIGH>0</BWF_TIME_REFERENCE_HIGH>"
      "<BWF_TIME_REFERENCE_LOW>48000</BWF_TIME_REFERENCE_LOW></BEXT><NOTE>a&lt;b</NOTE>"
      "<USER><MOOD>calm</MOOD></USER></BWFXML>";
  const Records records = {
      {"ASWG:project", "P"},          {"BWF:Description", "D"}, {"BWF:OriginationTime", "10:20"},
      {"BWF:TimeReference", "48000"}, {"IXML:NOTE", "a<b"},     {"IXML:USER:MOOD", "calm"}};
  EXPECT_EQ(Written(IXML_BuildChunk, records, 0),
            document + std::string(2 - document.size() % 2, '\0'));
  // The minimum is rounded up to an even size.
  EXPECT_EQ(Written(IXML_BuildChunk, records, 1023).size(), 1024u);
  // No record here can be written, so the minimum size does not bring forth an empty document.
  EXPECT_EQ(Written(IXML_BuildChunk,
                    {{"BWF:CodingHistory", "x"}, {"IXML:ASWG:a", "x"}, {"IXML:A", ""}}, 64),
            "");
}

TEST(Ixml, NoKeyMakesTheDocumentUnreadable) {
  // Characters that a name may not contain become underscores, a leading digit gets one before it,
  // and an empty name is left out. Outside USER the second colon is no path either: A:B becomes
  // A_B.
  const Records records = {{"IXML:USER:My Field", "1"},
                           {"IXML:USER:a/b&\"", "2"},
                           {"IXML:USER:808", "3"},
                           {"IXML:USER:", "4"},
                           {"IXML:A:B", "5"}};
  EXPECT_EQ(ReadWith(IXML_Read, Written(IXML_BuildChunk, records, 0)),
            (Records{{"IXML:USER:My_Field", "1"},
                     {"IXML:USER:a_b__", "2"},
                     {"IXML:USER:_808", "3"},
                     {"IXML:A_B", "5"}}));
}

TEST(Ixml, WritesALateTimeReferenceUnsigned) {
  // 7294967296 is 1 * 4294967296 + 3000000000, and that low half is too large for a signed 32-bit
  // number.
  EXPECT_EQ(ReadWith(IXML_Read, Written(IXML_BuildChunk, {{"BWF:TimeReference", "7294967296"}}, 0)),
            (Records{{std::string(kIxmlTimeReferenceHighKey), "1"},
                     {std::string(kIxmlTimeReferenceLowKey), "3000000000"}}));
}

}  // namespace
