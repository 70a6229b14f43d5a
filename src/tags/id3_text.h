// The text fields of ID3 frames, in their four encodings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/byte_reader.h"

// A file may hold any other value too; such text decodes to nothing.
enum class ID3Encoding : std::uint8_t { Latin1, Utf16WithMark, Utf16BigEndian, Utf8 };

// Appends the field's text up to its terminator as UTF-8, and returns the number of bytes before
// that terminator. Latin-1 text that is valid UTF-8 is taken to be UTF-8, as many programs write
// it.
std::size_t ID3_DecodeText(ID3Encoding encoding, ByteSpan field, std::string& text);
std::string ID3_DecodeText(ID3Encoding encoding, ByteSpan field);

// The text at the cursor, which moves behind its terminator; nothing when there is no terminator.
std::optional<std::string> ID3_TakeTerminatedText(ID3Encoding encoding, ByteReader& in);

// Reads the byte that opens a frame with text.
ID3Encoding ID3_TakeEncoding(ByteReader& in);
