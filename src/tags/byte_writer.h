// Laying down the bytes of a tag. A writer builds its whole block in a string and only then hands
// it over, so a failure leaves the caller's buffer as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/heap_buffer.h"

// The low `width` bytes of a number.
std::string LittleEndian(std::uint64_t number, std::size_t width = 4);
std::string BigEndian(std::uint64_t number, std::size_t width = 4);

// The text followed by at least one zero byte, to an even size of at least `minimumSize`.
std::string TerminatedToEvenSize(std::string text, std::size_t minimumSize = 0);

// Returns the number of bytes appended: the whole block, or 0 when the buffer cannot grow.
int Tag_AppendBlock(YVK_HeapBuffer& output, std::string_view block);
