/*
 * Checks how a start position is read from tags as seconds and written back. Tag_GetTimeReference
 * reports a missing position as -1 and Tag_FindTimeReference as an empty optional; one table holds
 * the answers of both for the same records. Writing goes through the PREFPOS field, which takes
 * whole milliseconds.
 */
#include "tags/time_reference.h"

#include <gtest/gtest.h>

#include "tags/apply_fields.h"
#include "tests/tags/tag_samples.h"

namespace {

const std::string kHigh(kIxmlTimeReferenceHighKey);
const std::string kLow(kIxmlTimeReferenceLowKey);

TEST(TimeReference, TheTwoReadersDifferInOrderAndSyntax) {
  // The two iXML keys are halves of one count: high 375 is 375 * 2^32 samples, at 48000 Hz
  // 33554432 seconds. A negative low half is the same 32 bits read as signed: -1294967296 + 2^32 =
  // 3000000000.
  const struct {
    Records records;
    double got;
    std::optional<double> found;
  } cases[] = {
      {{}, -1, std::nullopt},
      {{{kHigh, "1"}}, -1, std::nullopt},
      {{{"BWF:TimeReference", ""}, {"ID3:TXXX:TIME_REFERENCE", "48000"}}, 1, 1},
      {{{"BWF:TimeReference", "96000x"}}, 0, 2},
      {{{kLow, "3000000000"}}, 62500, 62500},
      {{{kLow, "-1294967296"}, {kHigh, "0"}}, 62500, 62500},
      {{{kLow, "0"}, {kHigh, "375"}}, 33554432, 33554432},
      {{{kLow, "48000"}, {"VORBIS:TIME_REFERENCE", "96000"}}, 2, 1},
      {{{"XMP:dm/relativeTimestamp", "2500.5"}}, 0, 2.5005},
  };
  for (const auto& [records, got, found] : cases) {
    SCOPED_TRACE(testing::PrintToString(records));
    EXPECT_EQ(Tag_GetTimeReference(ListOf(records), 48000), got);
    EXPECT_EQ(Tag_FindTimeReference(ListOf(records), 48000), found);
  }
  const TagList both =
      ListOf({{"BWF:TimeReference", "96000"}, {"XMP:dm/relativeTimestamp", "1500"}});
  EXPECT_EQ(Tag_GetTimeReference(both, 0), 1.5);
  EXPECT_FALSE(Tag_FindTimeReference(both, 1));
}

TEST(TimeReference, ThePreferredPositionReplacesOrClearsAllKeys) {
  TagList list = ListOf({{kLow, "5"}, {kHigh, "5"}});
  // 1001 ms * 48 samples = 48048. The iXML halves are removed, so no old position contradicts the
  // new one.
  Tag_ApplyFields(ListOf({{"PREFPOS", "1001"}}), list, 48000);
  EXPECT_EQ(RecordsOf(list), (Records{{"BWF:TimeReference", "48048"},
                                      {"ID3:TXXX:TIME_REFERENCE", "48048"},
                                      {"VORBIS:TIME_REFERENCE", "48048"},
                                      {"XMP:dm/relativeTimestamp", "000001001"}}));
  Tag_ApplyFields(ListOf({{"PREFPOS", "1.5"}}), list, 48000);
  EXPECT_TRUE(list.IsEmpty());
}

TEST(TimeReference, NoMillisecondLosesASampleEvenLateInTheDay) {
  for (const std::int64_t first : {1, 86'000'000}) {
    for (std::int64_t ms = first; ms < first + 20'000; ++ms) {
      // A millisecond is 192 samples here. ms / 1000 is often inexact in binary, and truncating a
      // product just below the whole number would lose a sample. The last check shows that 1.9999
      // still gives 1.
      ASSERT_EQ(Tag_WholeUnits(static_cast<double>(ms) / 1000, 192000),
                static_cast<double>(ms * 192));
    }
  }
  EXPECT_EQ(Tag_WholeUnits(0.0019999, 1000), 1);
}

}  // namespace
