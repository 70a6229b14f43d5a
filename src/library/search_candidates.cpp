#include "library/search_candidates.h"

#include <algorithm>
#include <bit>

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

  // Bit i is set when place i of a block may be admitted, given the block's bytes and the bytes
  // that follow each of them.
  uint32_t Places(__m128i here, __m128i next) const {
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

  // The block at `block`, which reads the byte after it too.
  uint32_t PlacesAt(const char* block) const {
    return Places(LoadBlock(block), LoadBlock(block + 1));
  }

  // The last kBlock bytes of a text, after which the next byte counts as 0.
  uint32_t PlacesOfLast(const char* block) const {
    const __m128i here = LoadBlock(block);
    return Places(here, _mm_srli_si128(here, 1));
  }

 private:
  static __m128i Load(const CandidateBytes::Lanes& lanes) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes.data()));
  }
  static __m128i LoadBlock(const char* block) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
  }

  __m128i first_, firstCase_, leadLow_, leadSpan_, second_, secondCase_;
  uint32_t anySecond_;
};

// The first of `places`, counted from `at`, that the exact test admits; npos when there is none.
size_t FirstAdmitted(std::string_view text, size_t at, uint32_t places,
                     const CandidateBytes& candidates) {
  for (; places != 0; places &= places - 1) {
    const size_t place = at + std::countr_zero(places);
    if (candidates.Admit(text[place], Search_ByteAt(text, place + 1))) return place;
  }
  return std::string_view::npos;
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
  size_t at = from;
#if defined(__SSE2__)
  if (text.size() >= kBlock) {
    const WideScan scan(candidates.Wide());
    for (; at + kBlock < text.size(); at += kBlock) {
      const size_t place = FirstAdmitted(text, at, scan.PlacesAt(&text[at]), candidates);
      if (place != std::string_view::npos) return place;
    }
    // The last block overlaps the one before; its places before `at` were tried.
    const size_t last = text.size() - kBlock;
    if (at < text.size()) {
      const uint32_t places = scan.PlacesOfLast(&text[last]) >> (at - last) << (at - last);
      const size_t place = FirstAdmitted(text, last, places, candidates);
      if (place != std::string_view::npos) return place;
    }
    return text.size();
  }
#endif
  // A short text, byte by byte.
  for (; at < text.size(); ++at) {
    if (candidates.Admit(text[at], Search_ByteAt(text, at + 1))) return at;
  }
  return text.size();
}
