#pragma once
// Cipher and digest primitives on nettle: DES-CBC with PKCS#7 padding, MD5 and standard Base64.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace platform {

using des_block = std::array<std::uint8_t, 8>;

// A weak DES key is refused (game_error), as the usual engines do.
byte_buffer des_cbc_encrypt(const des_block& key, const des_block& iv, byte_view plain);
// Cipher text that is not whole blocks or whose padding is wrong (wrong key, damaged text) is a game_error.
byte_buffer des_cbc_decrypt(const des_block& key, const des_block& iv, byte_view cipher);

using md5_bytes = std::array<std::uint8_t, 16>;
md5_bytes md5(byte_view bytes);
// 32 lowercase hex digits.
std::string md5_hex(byte_view bytes);

// RFC 4648 alphabet with "=" padding and no line breaks.
std::string base64_encode(byte_view bytes);
// Text outside the alphabet, a length that is not a multiple of 4 or misplaced padding is a game_error.
byte_buffer base64_decode(std::string_view text);

}  // namespace platform
