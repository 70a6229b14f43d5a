/*
 * Feeds the filter a single impulse and checks the first two output samples against the
 * coefficients of its two stages.
 */
#include "analysis/k_weighting.h"

#include <gtest/gtest.h>

namespace {

TEST(KWeightingFilter, MatchesTheStandardsCoefficientsAt48kHz) {
  KWeightingFilter filter;
  filter.Design(48000.0);
  constexpr double kFirst = 1.53512485958697;
  EXPECT_NEAR(filter.Process(1.0), kFirst, 1e-12);
  // The second sample is the first stage's own second coefficient plus the first output times the
  // sum of both feedback terms and the -2 of the second stage.
  EXPECT_NEAR(filter.Process(0.0),
              -2.69169618940638 + kFirst * (1.69065929318241 + 1.99004745483398 - 2.0), 1e-12);
}

}  // namespace
