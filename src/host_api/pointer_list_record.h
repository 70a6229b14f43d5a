// How a list of pointers looks to the host. CalcMediaSrcLoudness receives its sources this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

template <typename T>
struct PointerListRecord {
  T** items = nullptr;
  int32_t capacityBytes = 0;
  int32_t sizeBytes = 0;
  int32_t granularity = 0;  // The step in which the list's owner grows it.

  // A record that borrows `pointers`.
  static PointerListRecord Over(std::span<T*> pointers) {
    const auto bytes = static_cast<int32_t>(pointers.size_bytes());
    return {pointers.data(), bytes, bytes};
  }

  std::span<T* const> Items() const { return {items, static_cast<size_t>(sizeBytes) / sizeof(T*)}; }
};

#if UINTPTR_MAX == UINT32_MAX
static_assert(sizeof(PointerListRecord<void>) == 16);
#else
static_assert(sizeof(PointerListRecord<void>) == 24 &&
              offsetof(PointerListRecord<void>, capacityBytes) == 8);
#endif
