// A bounds-checked cursor over bytes that came from a file.
//
// A read that would pass the end gives nothing and leaves the cursor where it was. The reader
// does not own the bytes, and the views it hands out point into them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

using ByteSpan = std::span<const std::uint8_t>;

inline ByteSpan AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteSpan bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class ByteReader {
 public:
  explicit ByteReader(ByteSpan bytes) : bytes_(bytes) {}
  explicit ByteReader(std::string_view bytes) : bytes_(AsBytes(bytes)) {}

  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }
  bool AtEnd() const { return Remaining() == 0; }
  // The unread bytes; does not move the cursor.
  ByteSpan Rest() const { return bytes_.subspan(position_); }

  // Counts are 64 bits wide so that a size from a file is never truncated on its way here.
  bool Skip(std::uint64_t count) { return Take(count).has_value(); }

  bool Seek(std::uint64_t position) {
    if (position > bytes_.size()) return false;
    position_ = static_cast<std::size_t>(position);
    return true;
  }

  std::optional<ByteSpan> Peek(std::uint64_t count) const {
    if (count > Remaining()) return std::nullopt;
    return Rest().first(static_cast<std::size_t>(count));
  }

  std::optional<ByteSpan> Take(std::uint64_t count) {
    const auto taken = Peek(count);
    if (taken) position_ += taken->size();
    return taken;
  }

  ByteSpan TakeRest() { return *Take(Remaining()); }

  std::optional<std::string_view> TakeText(std::uint64_t count) {
    const auto taken = Take(count);
    if (!taken) return std::nullopt;
    return AsText(*taken);
  }

  // The text before the next zero byte, which is consumed too.
  std::optional<std::string_view> TakeTerminatedText() {
    const std::string_view rest = AsText(Rest());
    const std::size_t length = rest.find('\0');
    if (length == rest.npos) return std::nullopt;
    position_ += length + 1;
    return rest.substr(0, length);
  }

  // Consumes `signature` if it comes next.
  bool SkipIf(std::string_view signature) {
    return AsText(Rest()).starts_with(signature) && Skip(signature.size());
  }

  std::optional<std::uint8_t> ReadU8() { return Read<std::uint8_t, 1, Order::Big>(); }
  std::optional<std::uint16_t> ReadU16LE() { return Read<std::uint16_t, 2, Order::Little>(); }
  std::optional<std::uint16_t> ReadU16BE() { return Read<std::uint16_t, 2, Order::Big>(); }
  std::optional<std::uint32_t> ReadU24LE() { return Read<std::uint32_t, 3, Order::Little>(); }
  std::optional<std::uint32_t> ReadU24BE() { return Read<std::uint32_t, 3, Order::Big>(); }
  std::optional<std::uint32_t> ReadU32LE() { return Read<std::uint32_t, 4, Order::Little>(); }
  std::optional<std::uint32_t> ReadU32BE() { return Read<std::uint32_t, 4, Order::Big>(); }
  std::optional<std::uint64_t> ReadU64LE() { return Read<std::uint64_t, 8, Order::Little>(); }
  std::optional<std::uint64_t> ReadU64BE() { return Read<std::uint64_t, 8, Order::Big>(); }

 private:
  enum class Order { Little, Big };

  template <class Number, std::size_t kWidth, Order kOrder>
  std::optional<Number> Read() {
    const auto bytes = Take(kWidth);
    if (!bytes) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < kWidth; ++i) {
      value = value << 8 | (*bytes)[kOrder == Order::Big ? i : kWidth - 1 - i];
    }
    return static_cast<Number>(value);
  }

  ByteSpan bytes_;
  std::size_t position_ = 0;
};
