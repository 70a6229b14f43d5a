#include "library/search_candidates.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "foundation/ascii.h"
#include "library/search_fold.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint8_t kFirstLead = 0xC2;
constexpr uint8_t kLastLead = 0xDF;

void AdmitBothCases(std::array<bool, 256>& bytes, uint8_t folded) {
  bytes[folded] = true;
  bytes[static_cast<uint8_t>(AsciiUpper(static_cast<char>(folded)))] = true;
}

// The bit that tells a lower-case letter from its capital, for a byte that is such a letter.
uint8_t CaseBitOf(uint8_t byte) {
  constexpr uint8_t kCaseBit = 0x20;
  return IsAsciiLower(static_cast<char>(byte)) ? kCaseBit : 0;
}

#if defined(__SSE2__)

constexpr size_t kBlock = CandidateBytes::kBlock;

// The wide test of one block of a text against a term's possible first two bytes.
class WideScan {
 public:
  explicit WideScan(const CandidateBytes::WideTest& test)
      : first_(Load(test.first)),
        firstCase_(Load(test.firstCase)),
        leadLow_(Load(test.leadLow)),
        leadSpan_(Load(test.leadSpan)),
        second_(Load(test.second)),
        secondCase_(Load(test.secondCase)),
        anySecond_(test.anySecond) {}

  // Bit i is set when place i of the block may be admitted. Reads kBlock + 1 bytes.
  uint32_t Places(const char* block) const {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 1));
    const __m128i first = _mm_cmpeq_epi8(_mm_or_si128(here, firstCase_), first_);
    // A byte lies in the range when it is no more than the span above its low end.
    const __m128i aboveLow = _mm_sub_epi8(here, leadLow_);
    const __m128i lead = _mm_cmpeq_epi8(_mm_subs_epu8(aboveLow, leadSpan_), _mm_setzero_si128());
    // The top bit of `next` itself admits the bytes from 0x80 up.
    const __m128i second =
        _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(next, secondCase_), second_), next);
    const uint32_t firstPlaces = _mm_movemask_epi8(_mm_or_si128(first, lead));
    return firstPlaces & (_mm_movemask_epi8(second) | anySecond_);
  }

 private:
  static __m128i Load(const CandidateBytes::Lanes& lanes) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes.data()));
  }

  __m128i first_, firstCase_, leadLow_, leadSpan_, second_, secondCase_;
  uint32_t anySecond_;
};

// The first place of `places` (bits from `at` on) that the exact test admits; npos when none does.
size_t FirstAdmitted(const char* bytes, uint32_t places, const CandidateBytes& candidates) {
  for (; places != 0; places &= places - 1) {
    const int place = std::countr_zero(places);
    if (candidates.Admit(bytes[place], bytes[place + 1])) return place;
  }
  return std::string_view::npos;
}

// Copies the 1 to kBlock bytes at the end of a text in a few fixed moves, which may overlap.
void CopyRest(char* to, const char* from, size_t size) {
  const auto copy = [&](auto unit) {
    constexpr size_t kUnit = sizeof unit;
    std::memcpy(&unit, from, kUnit);
    std::memcpy(to, &unit, kUnit);
    std::memcpy(&unit, from + size - kUnit, kUnit);
    std::memcpy(to + size - kUnit, &unit, kUnit);
  };
  if (size >= 8) {
    copy(uint64_t{});
  } else if (size >= 4) {
    copy(uint32_t{});
  } else {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
}

#endif

}  // namespace

CandidateBytes::CandidateBytes(std::string_view foldedTerm) {
  if (foldedTerm.empty()) return;

  const auto first = static_cast<uint8_t>(foldedTerm[0]);
  AdmitBothCases(first_, first);
  wide_.first.fill(first);
  wide_.firstCase.fill(CaseBitOf(first));
  // A text's character may fold to the term's first one from another lead byte.
  uint8_t lowLead = 0;
  uint8_t highLead = 0;
  for (int lead = kFirstLead; lead <= kLastLead; ++lead) {
    if (!Search_LeadFoldsTo(static_cast<uint8_t>(lead), first)) continue;
    first_[lead] = true;
    if (lowLead == 0) lowLead = static_cast<uint8_t>(lead);
    highLead = static_cast<uint8_t>(lead);
  }
  // Without such leads, a range of the byte alone adds nothing.
  wide_.leadLow.fill(lowLead != 0 ? lowLead : first);
  wide_.leadSpan.fill(static_cast<uint8_t>(highLead - lowLead));

  if (foldedTerm.size() == 1) {
    second_.fill(true);
    wide_.anySecond = (1u << kBlock) - 1;
    return;
  }
  const auto second = static_cast<uint8_t>(foldedTerm[1]);
  AdmitBothCases(second_, second);
  std::fill(second_.begin() + 0x80, second_.end(), true);
  wide_.second.fill(second);
  wide_.secondCase.fill(CaseBitOf(second));
}

size_t Search_FindCandidate(std::string_view text, size_t from, const CandidateBytes& candidates) {
  if (from >= text.size()) return text.size();
  size_t at = from;
#if defined(__SSE2__)
  const WideScan scan(candidates.Wide());
  // Each block also reads the byte after it.
  for (; at + kBlock < text.size(); at += kBlock) {
    const char* const block = text.data() + at;
    const size_t place = FirstAdmitted(block, scan.Places(block), candidates);
    if (place != std::string_view::npos) return at + place;
  }
  // The rest, followed by zeros, as the byte after a text's last one counts as 0.
  char rest[2 * kBlock] = {};
  const size_t restSize = text.size() - at;
  CopyRest(rest, text.data() + at, restSize);
  const uint32_t places = scan.Places(rest) & ((1u << restSize) - 1);
  const size_t place = FirstAdmitted(rest, places, candidates);
  return place != std::string_view::npos ? at + place : text.size();
#else
  const size_t last = text.size() - 1;
  for (; at < last; ++at) {
    if (candidates.Admit(text[at], text[at + 1])) return at;
  }
  return candidates.Admit(text[last], 0) ? last : text.size();
#endif
}
