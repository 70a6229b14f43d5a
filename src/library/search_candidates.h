// Where in a text a folded search term can begin, found sixteen bytes at a time. Only these places
// are compared with the term, so that a search's pass over the texts costs about as much as reading
// them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class CandidateBytes {
 public:
  explicit CandidateBytes(std::string_view foldedTerm);

  // A place is judged by its byte and the next one (0 at the text's end), so that few are tried
  // in vain. Without a branch: one on the first byte alone would be mispredicted at every common
  // letter.
  bool Admit(uint8_t first, uint8_t second) const { return int{first_[first]} & second_[second]; }

  static constexpr size_t kBlock = 16;
  using Lanes = std::array<uint8_t, kBlock>;
  // What a wide comparison of one block tests, as a first pass that admits at least every place
  // that `Admit` does: the byte, or it with the case bit set when it is a letter; the lead bytes
  // from which a character folds to it, as one range; and the same for the next byte, with any byte
  // from 0x80 up, where a character with a fold goes on. Each byte fills a block, to be loaded as
  // it stands.
  struct WideTest {
    alignas(kBlock) Lanes first{};
    alignas(kBlock) Lanes firstCase{};
    alignas(kBlock) Lanes leadLow{};
    alignas(kBlock) Lanes leadSpan{};
    alignas(kBlock) Lanes second{};
    alignas(kBlock) Lanes secondCase{};
    uint32_t anySecond = 0;  // Every place of a block, for a term of one byte.
  };
  const WideTest& Wide() const { return wide_; }

 private:
  std::array<bool, 256> first_{};
  std::array<bool, 256> second_{};
  WideTest wide_;
};

// The first place at or after `from` that `candidates` admit; the text's size when there is none.
size_t Search_FindCandidate(std::string_view text, size_t from, const CandidateBytes& candidates);
