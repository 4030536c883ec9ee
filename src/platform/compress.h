#pragma once
// Buffer compression for the person, face and log files of the save: zlib streams, level 9 by default.
#include <cstddef>
#include <string>

#include "platform/bytes.h"

namespace platform {

// Never answers an empty buffer: even empty input gives a valid stream. A zlib failure is a game_error.
byte_buffer compress(byte_view input, int level = 9);

// Corrupt, truncated or trailing-garbage input is a game_error, never an empty or partial success; so is input
// that would inflate beyond max_output bytes (readers pass what their format can hold).
byte_buffer decompress(byte_view input, size_t max_output = size_t{1} << 32);
// The same, as text.
std::string decompress_text(byte_view input, size_t max_output = size_t{1} << 32);

}  // namespace platform
