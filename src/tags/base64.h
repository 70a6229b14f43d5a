// Base64 text for the binary blocks, such as pictures, that travel in a tag list.
#pragma once

#include <string>

#include "foundation/byte_reader.h"

// RFC 4648: the standard alphabet, '=' padding and no line breaks.
std::string Base64_Encode(ByteSpan bytes);
