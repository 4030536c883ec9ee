/*
 * Wraps nettle's DES-CBC, MD5 and Base64 for whole buffers in memory. Encryption pads and then
 * works in place, and decryption undoes both in reverse order, so a pair of calls with the same
 * key and iv gives back the input. Decoders throw game_error for input that does not fit the
 * expected form.
 */
#include "platform/crypto.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>

#include "platform/error.h"

namespace platform {
namespace {

des_ctx keyed(const des_block& key) {
    des_ctx ctx;
    if (!des_set_key(&ctx, key.data())) throw game_error("weak DES key");
    return ctx;
}

}  // namespace

byte_buffer des_cbc_encrypt(const des_block& key, const des_block& iv, byte_view plain) {
    const des_ctx ctx = keyed(key);
    // Padding is 1 to 8 bytes, each holding the count: 13 bytes get three bytes of 3, and 16 get
    // eight of 8, so the last byte tells decryption how much to remove.
    const size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
    byte_buffer buffer(plain.begin(), plain.end());
    buffer.insert(buffer.end(), pad, static_cast<std::uint8_t>(pad));
    // The cipher call overwrites its chaining value, so it works on a copy and the caller's iv
    // stays as given.
    des_block chain = iv;
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, chain.data(), buffer.size(),
                buffer.data(), buffer.data());
    return buffer;
}

byte_buffer des_cbc_decrypt(const des_block& key, const des_block& iv, byte_view cipher) {
    if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0)
        throw game_error("cipher text of " + std::to_string(cipher.size()) + " bytes is not whole blocks");
    const des_ctx ctx = keyed(key);
    byte_buffer buffer(cipher.begin(), cipher.end());
    des_block chain = iv;
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, chain.data(), buffer.size(),
                buffer.data(), buffer.data());
    const size_t pad = buffer.back();
    // The count is checked against the block size first, so the loop below stays inside the
    // buffer, which holds at least one block.
    if (pad == 0 || pad > DES_BLOCK_SIZE) throw game_error("padding is invalid");
    for (size_t i = buffer.size() - pad; i < buffer.size(); ++i)
        if (buffer[i] != pad) throw game_error("padding is invalid");
    buffer.resize(buffer.size() - pad);
    return buffer;
}

md5_bytes md5(byte_view bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), bytes.data());
    md5_bytes digest;
    nettle_md5_digest(&ctx, digest.size(), digest.data());
    return digest;
}

std::string md5_hex(byte_view bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    const md5_bytes digest = md5(bytes);
    std::string text;
    text.reserve(32);
    for (const std::uint8_t b : digest) {
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    return text;
}

std::string base64_encode(byte_view bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

byte_buffer base64_decode(std::string_view text) {
    if (text.size() % 4 != 0) throw game_error("not a Base64 text: length " + std::to_string(text.size()));
    // nettle skips white space and takes "=" anywhere in the last group; the standard form does neither.
    const size_t padding = text.size() - text.find_last_not_of('=') - 1;
    // For text made of = alone, find_last_not_of gives npos and the unsigned arithmetic makes
    // padding the whole length, so four = pass this loop and are refused after it. Empty text
    // gives 0.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                              c == '/';
        if (!alphabet && !(c == '=' && i >= text.size() - padding))
            throw game_error("not a Base64 text: character " + std::to_string(i));
    }
    if (padding > 2) throw game_error("not a Base64 text: padding");
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // This is an upper bound; length comes back as the real count, so QUI= takes room for 3 bytes
    // and yields 2.
    byte_buffer bytes(BASE64_DECODE_LENGTH(text.size()));
    size_t length = bytes.size();
    if (!base64_decode_update(&ctx, &length, bytes.data(), text.size(), text.data()) || !base64_decode_final(&ctx))
        throw game_error("not a Base64 text");
    bytes.resize(length);
    return bytes;
}

}  // namespace platform
