// The random numbers behind the random order and the random pick. The C library's are too short to
// reach every row of a large list, and their state is shared with the host.
#pragma once

#include <chrono>
#include <random>

// Seeded from the clock on first use.
inline std::mt19937& Explorer_RandomGenerator() {
  static std::mt19937 generator(
      static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return generator;
}
