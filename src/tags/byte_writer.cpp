/*
 * Builds numbers and padded text as byte strings and appends finished blocks to a heap buffer.
 */
#include "tags/byte_writer.h"

#include <algorithm>

std::string LittleEndian(std::uint64_t number, std::size_t width) {
  std::string bytes;
  for (; bytes.size() < width; number >>= 8) bytes += static_cast<char>(number);
  return bytes;
}

std::string BigEndian(std::uint64_t number, std::size_t width) {
  std::string bytes = LittleEndian(number, width);
  std::ranges::reverse(bytes);
  return bytes;
}

std::string TerminatedToEvenSize(std::string text, std::size_t minimumSize) {
  const std::size_t size = std::max(text.size() + 1, minimumSize);
  // The added bytes are zeros: "ab" needs 3 bytes and grows to 4, while "abc" needs exactly 4.
  text.resize(size + size % 2);
  return text;
}

int Tag_AppendBlock(YVK_HeapBuffer& output, std::string_view block) {
  const int oldSize = output.GetSize();
  // The sum is made in 64 bits, so a large block cannot overflow int before TryResize judges it.
  if (block.empty() || !output.TryResize(oldSize + static_cast<std::int64_t>(block.size())))
    return 0;
  std::ranges::copy(block, output.Get() + oldSize);
  return output.GetSize() - oldSize;
}
