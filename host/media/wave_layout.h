// Where the fixed chunks of a WAV file keep their tags.
#pragma once

#include <cstddef>
#include <string_view>

namespace host {

struct BextField {
  std::string_view key;
  std::size_t offset;
  std::size_t size;
};

inline constexpr BextField kBextTextFields[] = {
    {"BWF:Description", 0, 256},          {"BWF:Originator", 256, 32},
    {"BWF:OriginatorReference", 288, 32}, {"BWF:OriginationDate", 320, 10},
    {"BWF:OriginationTime", 330, 8},
};
inline constexpr std::size_t kBextTimeReferenceOffset = 338;
// The coding history follows.
inline constexpr std::size_t kBextFixedSize = 602;

inline constexpr std::string_view kAcidTempoKey = "ACID:BPM";
inline constexpr std::size_t kAcidTempoOffset = 20;

}  // namespace host
