#include "explorer/commands/preview_moves.h"

#include <gtest/gtest.h>

namespace {

void ExpectRange(FractionRange range, double start, double end) {
  EXPECT_NEAR(range.start, start, 1e-12);
  EXPECT_NEAR(range.end, end, 1e-12);
}

TEST(PreviewMoves, ZoomStaysWithinTheFile) {
  ExpectRange(Explorer_ZoomedView(kWholeFile, 0.5, 0.5), 0.25, 0.75);
  ExpectRange(Explorer_ZoomedView(kWholeFile, 0.1, 0.5), 0.0, 0.5);
  ExpectRange(Explorer_ZoomedView(kWholeFile, 0.9, 0.5), 0.5, 1.0);
  ExpectRange(Explorer_ZoomedView({0.2, 0.9}, 0.3, 2.0), 0.0, 1.0);
  ExpectRange(Explorer_ZoomedView({0.5, 0.512}, 0.5, 0.5), 0.495, 0.505);
  ExpectRange(Explorer_ViewOfSelection({0.2, 0.4}), 0.19, 0.41);
  ExpectRange(Explorer_ViewOfSelection({0.01, 0.99}), 0.0, 1.0);
}

TEST(PreviewMoves, StepsCountFromTheStartOfTheSelection) {
  constexpr FractionRange kOneSecond{0.5, 0.6};
  EXPECT_DOUBLE_EQ(Explorer_SteppedPosition(0.0, 1, 10.0, kOneSecond, 400), 0.125);
  EXPECT_EQ(Explorer_SteppedPosition(0.1, -1, 10.0, kOneSecond, 400), 0.0);
  EXPECT_NEAR(Explorer_SteppedPosition(0.95, 1, 10.0, kOneSecond, 400), 1.0, 1e-12);
  EXPECT_EQ(Explorer_SteppedPosition(0.0, 1, 10.0, kWholeFile, 0), 10.0) << "a view of no width";
  EXPECT_EQ(Explorer_SteppedPosition(0.0, 1, 0.0, kWholeFile, 400), 0.0) << "nothing loaded";
}

}  // namespace
