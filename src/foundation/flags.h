// A word of named bits. `Enum` lists the bits; the word is stored and persisted as one int32, so
// bits without a name survive a round trip through the settings.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

template <typename Enum>
requires std::is_enum_v<Enum>
class Flags {
 public:
  constexpr Flags() = default;

  // Implicit, so that one bit or a braced list of bits can stand for a word.
  template <std::same_as<Enum>... More>
  constexpr Flags(Enum bit, More... more)
      : bits_((static_cast<int32_t>(bit) | ... | static_cast<int32_t>(more))) {}

  static constexpr Flags FromBits(int32_t bits) {
    Flags flags;
    flags.bits_ = bits;
    return flags;
  }

  constexpr int32_t Bits() const { return bits_; }
  // The word itself, for tables that serve words of several types.
  constexpr int32_t& Word() { return bits_; }

  constexpr bool Has(Flags all) const { return (bits_ & all.bits_) == all.bits_; }
  constexpr bool HasAny(Flags any) const { return (bits_ & any.bits_) != 0; }

  constexpr void Set(Flags flags, bool on = true) {
    bits_ = on ? bits_ | flags.bits_ : bits_ & ~flags.bits_;
  }
  constexpr void Clear(Flags flags) { Set(flags, false); }
  constexpr void Toggle(Flags flags) { bits_ ^= flags.bits_; }

  // Several bits that together hold one value of `Value`, whose `Mask` names those bits.
  template <typename Value>
  constexpr Value Field() const {
    return static_cast<Value>(bits_ & static_cast<int32_t>(Value::Mask));
  }
  template <typename Value>
  constexpr void SetField(Value value) {
    bits_ = (bits_ & ~static_cast<int32_t>(Value::Mask)) | static_cast<int32_t>(value);
  }

  friend constexpr Flags operator|(Flags a, Flags b) { return FromBits(a.bits_ | b.bits_); }
  friend constexpr bool operator==(Flags, Flags) = default;

 private:
  int32_t bits_ = 0;
};
