#pragma once

#include <string>
#include <string_view>
#include <vector>

// Calls `read` with every truncation of the bytes, and with extreme sizes written over every
// offset. Each variant is a block of its exact size, so that a sanitizer sees any read behind it.
template <class Reader>
void ForEachDamagedCopy(std::string_view bytes, Reader read) {
  const auto readExactly = [&](std::string_view variant) {
    const std::vector<char> block(variant.begin(), variant.end());
    read(std::string_view(block.data(), block.size()));
  };
  constexpr std::string_view kSizes[] = {
      "\xFF\xFF\xFF\xFF", "\x7F\xFF\xFF\xFF", "\xFF\xFF\xFF\x7F", {"\0\0\0\0", 4}};
  for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
    readExactly(bytes.substr(0, offset));
    for (const std::string_view size : kSizes) {
      readExactly(std::string(bytes).replace(offset, size.size(), size));
    }
  }
}
