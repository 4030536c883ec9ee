#pragma once
// Raw byte buffers as the file store, the compressor and the cipher pass them around.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using byte_buffer = std::vector<std::uint8_t>;
using byte_view = std::span<const std::uint8_t>;

inline byte_buffer to_bytes(std::string_view text) { return byte_buffer(text.begin(), text.end()); }
inline std::string to_text(byte_view bytes) { return std::string(bytes.begin(), bytes.end()); }
inline byte_view as_bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace platform
