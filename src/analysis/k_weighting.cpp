#include "analysis/k_weighting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/try_resize.h"
#include "foundation/decibels.h"

namespace {

// The analogue shelf and high-pass whose bilinear transforms at 48 kHz are the two stages that the
// standard tabulates. Designed from these, every other rate gets the same response.
constexpr double kShelfHertz = 1681.974450955533;
constexpr double kShelfDecibels = 3.999843853973347;
constexpr double kShelfQ = 0.7071752369554196;
constexpr double kShelfBandExponent = 0.4996667741545416;
constexpr double kHighPassHertz = 38.13547087602444;
constexpr double kHighPassQ = 0.5003270373238773;

constexpr int kHighestRate = 1'536'000;

constexpr int kSurroundChannelCount = 6;
constexpr int kLfeChannel = 3;

// Two channels side by side in one vector register, an even one and then an odd one, so that the
// bank filters both at the cost of one. Arithmetic works lane by lane, and a scalar operand counts
// for both lanes.
using ChannelPair = double __attribute__((vector_size(2 * sizeof(double))));
using PairState = std::array<ChannelPair, 4>;

using Quadratic = std::array<double, 3>;

struct Stage {
  Quadratic numerator;
  Quadratic denominator;
};

// The bilinear transform of high s^2 + band s / q + 1, where k is the prewarped frequency, scaled
// as the transform of s^2 + s / q + 1 must be to start with 1, so that it can be a denominator.
Quadratic Bilinear(double k, double q, double high = 1.0, double band = 1.0) {
  const double scale = 1.0 + k / q + k * k;
  return {(high + band * k / q + k * k) / scale, 2.0 * (k * k - high) / scale,
          (high - band * k / q + k * k) / scale};
}

Stage Shelf(double sampleRate) {
  const double k = std::tan(std::numbers::pi * kShelfHertz / sampleRate);
  const double high = YVK_DBToAmplitude(kShelfDecibels);
  return {Bilinear(k, kShelfQ, high, std::pow(high, kShelfBandExponent)), Bilinear(k, kShelfQ)};
}

Stage HighPass(double sampleRate) {
  const double k = std::tan(std::numbers::pi * kHighPassHertz / sampleRate);
  return {{1.0, -2.0, 1.0}, Bilinear(k, kHighPassQ)};
}

std::array<double, 5> Multiply(const Quadratic& left, const Quadratic& right) {
  std::array<double, 5> product{};
  for (size_t i = 0; i < left.size(); ++i) {
    for (size_t j = 0; j < right.size(); ++j) product[i + j] += left[i] * right[j];
  }
  return product;
}

KWeightingCoefficients CoefficientsAt(double sampleRate) {
  const Stage shelf = Shelf(sampleRate);
  const Stage highPass = HighPass(sampleRate);
  return {.a = Multiply(shelf.denominator, highPass.denominator),
          .b = Multiply(shelf.numerator, highPass.numerator)};
}

// One sample through the filter, for a channel or a pair of them.
template <class Value>
inline Value Advance(const KWeightingCoefficients& filter, std::array<Value, 4>& state,
                     Value sample) {
  const auto& [a, b] = filter;
  const auto [w1, w2, w3, w4] = state;
  // The newest value comes last, so that the rest need not wait for the previous sample.
  const Value w0 = UsableSample(sample) - a[4] * w4 - a[3] * w3 - a[2] * w2 - a[1] * w1;
  state = {w0, w1, w2, w3};
  return b[4] * w4 + b[3] * w3 + b[2] * w2 + b[1] * w1 + b[0] * w0;
}

// In silence the filter's state decays towards zero and would end among the denormal numbers,
// which are many times slower to compute with: the silence after a signal would be the slowest
// thing to measure. So every so many frames the state is flushed: what has fallen below a bound far
// under anything that a level can show, and far above the denormals, is set to zero.
constexpr double kNegligibleState = 1e-50;
constexpr int kFramesBetweenFlushes = 1024;

void FlushDenormals(KWeightingState& state) {
  for (double& value : state) {
    if (std::abs(value) < kNegligibleState) value = 0.0;
  }
}

PairState Join(const KWeightingState& even, const KWeightingState& odd) {
  PairState pair;
  for (size_t i = 0; i < pair.size(); ++i) pair[i] = ChannelPair{even[i], odd[i]};
  return pair;
}

void Split(const PairState& pair, KWeightingState& even, KWeightingState& odd) {
  for (size_t i = 0; i < pair.size(); ++i) {
    even[i] = pair[i][0];
    odd[i] = pair[i][1];
  }
}

ChannelPair PairWeights(int evenChannel, int channelCount) {
  const int oddChannel = evenChannel + 1;
  return ChannelPair{ChannelWeight(evenChannel, channelCount),
                     oddChannel < channelCount ? ChannelWeight(oddChannel, channelCount) : 0.0};
}

}  // namespace

bool KWeightingFilter::SupportsRate(int sampleRate) {
  return sampleRate > 2.0 * kShelfHertz && sampleRate <= kHighestRate;
}

void KWeightingFilter::Design(double sampleRate) {
  coefficients_ = CoefficientsAt(sampleRate);
  state_ = {};
}

double KWeightingFilter::Process(double sample) {
  return Advance(coefficients_, state_, sample);
}

double ChannelWeight(int channel, int channelCount) {
  if (channelCount < kSurroundChannelCount || channel < kLfeChannel) return 1.0;
  return channel == kLfeChannel ? 0.0 : std::numbers::sqrt2;
}

bool KWeightingBank::Prepare(int channelCount, int sampleRate) {
  states_.clear();
  if (channelCount < 1 || !KWeightingFilter::SupportsRate(sampleRate)) return false;
  if (!TryResize(states_, channelCount)) return false;
  coefficients_ = CoefficientsAt(sampleRate);
  return true;
}

void KWeightingBank::Release() {
  ReleaseMemory(states_);
}

// A last channel without a partner runs in both halves of the pair.
template <class Consumer>
inline void KWeightingBank::FilterPair(const SampleBlock& block, int evenChannel, int firstFrame,
                                       int frames, Consumer consume) {
  const int oddChannel = std::min(evenChannel + 1, block.channelCount - 1);
  KWeightingState& even = states_[evenChannel];
  KWeightingState& odd = states_[oddChannel];
  // A copy, which no write through `consume` can change, so that it stays in registers.
  const KWeightingCoefficients filter = coefficients_;

  const int endFrame = firstFrame + frames;
  for (int frame = firstFrame; frame < endFrame;) {
    FlushDenormals(even);
    FlushDenormals(odd);
    PairState state = Join(even, odd);
    const int stop = frame + std::min(kFramesBetweenFlushes, endFrame - frame);
    for (; frame < stop; ++frame) {
      const ChannelPair samples = {*block.At(evenChannel, frame), *block.At(oddChannel, frame)};
      consume(Advance(filter, state, samples));
    }
    Split(state, even, odd);
  }
}

EnergyPair KWeightingBank::Energy(const SampleBlock& block, int firstFrame, int frames) {
  ChannelPair energy{};
  for (int channel = 0; channel < block.channelCount; channel += 2) {
    ChannelPair squares{};
    FilterPair(block, channel, firstFrame, frames,
               [&](ChannelPair filtered) { squares += filtered * filtered; });
    const ChannelPair weights = PairWeights(channel, block.channelCount);
    energy += squares * weights * weights;
  }
  return {energy[0], energy[1]};
}

void KWeightingBank::Weight(const SampleBlock& block, double* output) {
  for (int channel = 0; channel < block.channelCount; channel += 2) {
    const ChannelPair weights = PairWeights(channel, block.channelCount);
    const bool hasPartner = channel + 1 < block.channelCount;
    size_t index = channel;
    FilterPair(block, channel, 0, block.frames, [&](ChannelPair filtered) {
      const ChannelPair weighted = filtered * weights;
      output[index] = weighted[0];
      if (hasPartner) output[index + 1] = weighted[1];
      index += block.channelCount;
    });
  }
}
