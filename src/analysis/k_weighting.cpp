#include "analysis/k_weighting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/try_resize.h"
#include "foundation/decibels.h"

namespace {

constexpr double kShelfHertz = 1681.974450955533;
constexpr double kShelfDecibels = 3.999843853973347;
constexpr double kShelfQ = 0.7071752369554196;
constexpr double kShelfBandExponent = 0.4996667741545416;
constexpr double kHighPassHertz = 38.13547087602444;
constexpr double kHighPassQ = 0.5003270373238773;
constexpr int kHighestRate = 1'536'000;

constexpr int kSurroundChannelCount = 6;
constexpr int kLfeChannel = 3;

// In silence the state decays into denormal numbers, which are many times slower to compute with.
// It is cleared long before that, far below anything that a level can show.
constexpr double kNegligibleState = 1e-50;
constexpr int kFramesBetweenClearing = 1024;

using Quadratic = std::array<double, 3>;

struct Stage {
  Quadratic numerator;
  Quadratic denominator;
};

// The bilinear transform of high s^2 + band s / q + 1, where k is the prewarped frequency.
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

double WithoutNegligible(double state) {
  return std::abs(state) < kNegligibleState ? 0.0 : state;
}

SamplePair PairWeights(int evenChannel, int channelCount) {
  const int oddChannel = evenChannel + 1;
  return SamplePair{ChannelWeight(evenChannel, channelCount),
                    oddChannel < channelCount ? ChannelWeight(oddChannel, channelCount) : 0.0};
}

}  // namespace

bool KWeightingFilter::SupportsRate(int sampleRate) {
  return sampleRate > 2.0 * kShelfHertz && sampleRate <= kHighestRate;
}

void KWeightingFilter::Design(double sampleRate) {
  const Stage shelf = Shelf(sampleRate);
  const Stage highPass = HighPass(sampleRate);
  a_ = Multiply(shelf.denominator, highPass.denominator);
  b_ = Multiply(shelf.numerator, highPass.numerator);
  delays_ = {};
}

template <class Value>
inline Value KWeightingFilter::Advance(std::array<Value, 4>& delays, Value sample) const {
  const auto [w1, w2, w3, w4] = delays;
  // The newest value comes last, so that the rest need not wait for the previous sample.
  const Value w0 = UsableSample(sample) - a_[4] * w4 - a_[3] * w3 - a_[2] * w2 - a_[1] * w1;
  delays = {w0, w1, w2, w3};
  return b_[4] * w4 + b_[3] * w3 + b_[2] * w2 + b_[1] * w1 + b_[0] * w0;
}

double KWeightingFilter::Process(double sample) {
  return Advance(delays_, sample);
}

double ChannelWeight(int channel, int channelCount) {
  if (channelCount < kSurroundChannelCount || channel < kLfeChannel) return 1.0;
  return channel == kLfeChannel ? 0.0 : std::numbers::sqrt2;
}

bool KWeightingBank::Prepare(int channelCount, int sampleRate) {
  filters_.clear();
  if (channelCount < 1 || !KWeightingFilter::SupportsRate(sampleRate)) return false;
  if (!TryResize(filters_, channelCount)) return false;
  for (KWeightingFilter& filter : filters_) filter.Design(sampleRate);
  return true;
}

void KWeightingBank::Release() {
  ReleaseMemory(filters_);
}

// A last channel without a partner runs in both halves of the pair.
template <class Consumer>
inline void KWeightingBank::FilterPair(const SampleBlock& block, int evenChannel, int firstFrame,
                                       int frames, Consumer consume) {
  const int oddChannel = std::min(evenChannel + 1, block.channelCount - 1);
  const KWeightingFilter filter = filters_[evenChannel];
  auto& even = filters_[evenChannel].delays_;
  auto& odd = filters_[oddChannel].delays_;
  const auto both = [&](int i) {
    return SamplePair{WithoutNegligible(even[i]), WithoutNegligible(odd[i])};
  };

  const int endFrame = firstFrame + frames;
  for (int frame = firstFrame; frame < endFrame;) {
    std::array<SamplePair, 4> delays = {both(0), both(1), both(2), both(3)};
    const int stop = frame + std::min(kFramesBetweenClearing, endFrame - frame);
    for (; frame < stop; ++frame) {
      const SamplePair samples = {*block.At(evenChannel, frame), *block.At(oddChannel, frame)};
      consume(filter.Advance(delays, samples));
    }
    even = {delays[0][0], delays[1][0], delays[2][0], delays[3][0]};
    odd = {delays[0][1], delays[1][1], delays[2][1], delays[3][1]};
  }
}

SamplePair KWeightingBank::Energy(const SampleBlock& block, int firstFrame, int frames) {
  SamplePair energy{};
  for (int channel = 0; channel < block.channelCount; channel += 2) {
    SamplePair squares{};
    FilterPair(block, channel, firstFrame, frames,
               [&](SamplePair filtered) { squares += filtered * filtered; });
    const SamplePair weights = PairWeights(channel, block.channelCount);
    energy += squares * weights * weights;
  }
  return energy;
}

void KWeightingBank::Weight(const SampleBlock& block, double* output) {
  for (int channel = 0; channel < block.channelCount; channel += 2) {
    const SamplePair weights = PairWeights(channel, block.channelCount);
    const bool hasPartner = channel + 1 < block.channelCount;
    size_t index = channel;
    FilterPair(block, channel, 0, block.frames, [&](SamplePair filtered) {
      const SamplePair weighted = filtered * weights;
      output[index] = weighted[0];
      if (hasPartner) output[index + 1] = weighted[1];
      index += block.channelCount;
    });
  }
}
