/*
 * Checks the XMP reader and packet builder through string-keyed records. The read tests wrap small
 * fragments in a minimal RDF shell and compare the whole result, so a surplus record fails as
 * surely as a lost one. The last test feeds built output back to the reader.
 */
#include "tags/xmp.h"

#include <gtest/gtest.h>

#include "tests/tags/tag_samples.h"

namespace {

// The prefixes are never declared with xmlns, so these tests need a reader that accepts undeclared
// ones.
Records ReadDescription(const std::string& attributes, const std::string& content) {
  return ReadWith(XMP_Read,
                  "<x><rdf:Description " + attributes + '>' + content + "</rdf:Description></x>");
}

std::string Track(const std::string& type, const std::string& rate, const std::string& markers) {
  return "<rdf:li rdf:parseType='Resource'><xmpDM:trackType>" + type +
         "</xmpDM:trackType><xmpDM:frameRate>" + rate +
         "</xmpDM:frameRate><xmpDM:markers><rdf:Seq>" + markers +
         "</rdf:Seq></xmpDM:markers></rdf:li>";
}

TEST(Xmp, ReadsAttributesElementsAndListItems) {
  // The timestamp is 48048 × 1/48000 s = 1.001 s, stored as 1001 ms; the zero denominator must
  // yield no record.
  EXPECT_EQ(ReadDescription(
                "xmpDM:artist='A' xmp:other='x' dc:empty=''",
                "<xmpDM:artist>B</xmpDM:artist>"
                "<DC:Title><rdf:Alt><rdf:li>one</rdf:li><rdf:li>two</rdf:li></rdf:Alt></DC:Title>"
                "<xmpDM:relativeTimestamp xmpDM:value='48048' xmpDM:scale='1/48000'/>"
                "<xmpDM:relativeTimestamp xmpDM:value='5' xmpDM:scale='1/0'/>"),
            (Records{{"XMP:dm/artist", "A"},
                     {"XMP:dm/artist:2", "B"},
                     {"XMP:dc/Title", "one"},
                     {"XMP:dc/Title:2", "two"},
                     {"XMP:dm/relativeTimestamp", "1001"}}));
}

TEST(Xmp, ReadsTheMarkersOfCueTracksOnly) {
  const std::string marker =
      "<m><xmpDM:startTime>48000</xmpDM:startTime><xmpDM:duration>24000</xmpDM:duration></m>";
  // Only the third track counts: type and "f" rate must both match. Its empty marker takes no
  // number, and 48000 and 72000 frames at 48000 per second give 1000000 and 1500000 µs.
  EXPECT_EQ(ReadDescription("", "<xmpDM:Tracks><rdf:Bag>" + Track("cue", "f48000", marker) +
                                    Track("Cue", "48000", marker) +
                                    Track("Cue", "f48000", "<m/>" + marker) +
                                    "</rdf:Bag></xmpDM:Tracks>"),
            (Records{{"XMP:MARK000", "1000000:1500000:Marker 1"}}));
}

TEST(Xmp, WhatIsWrittenReadsBackUnderTheSameKeys) {
  Records records = {{"XMP:dc/title", "R&B <live>"},
                     {"XMP:dc/title:2", "other"},
                     {"XMP:dc/language", "x\" injected=\"1"},
                     {"XMP:dm/artist", "\"A\"\tB\r\nC"},
                     {"XMP:dm/logComment", std::string(5000, 'x')},
                     {"XMP:dm/relativeTimestamp", "1001"},
                     {"XMP:MARK000", "0:0:A:B&"},
                     {"XMP:MARK001", "5:9:C"},
                     {"XMP:dc/subject", "1"}};
  // Going past 9 exposes ordering by text, where ":10" sorts before ":2".
  for (int i = 2; i <= 11; ++i) records["XMP:dc/subject:" + std::to_string(i)] = std::to_string(i);

  Records withUnwritable = records;
  // MARK003 has a valid range but must vanish too, since it follows the rejected MARK002.
  withUnwritable.insert({{"XMP:dc/bad name", "x"},
                         {"XMP:dc/", "x"},
                         {"XMP:dm/markers", "x"},
                         {"XMP:MARK002", "9:5:backwards"},
                         {"XMP:MARK003", "1:2:after the end"}});
  const std::string packet = Written(XMP_BuildPacket, withUnwritable);
  EXPECT_EQ(ReadWith(XMP_Read, packet), records);
  // Pins the byte offset, so any change in length before this attribute fails here.
  EXPECT_EQ(packet.find(" dc:language="), 270u);
  EXPECT_TRUE(packet.size() % 2 == 0 && packet.ends_with('\0'));
  EXPECT_EQ(Written(XMP_BuildPacket, {{"ID3:TIT2", "x"}}), "");
}

}  // namespace
