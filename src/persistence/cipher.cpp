/*
 * Turns text into Base64 of its DES-CBC encryption and back, and makes and checks texts signed
 * with MD5 digests. Both cipher directions take their key from cipher_key and use it as IV too, so
 * a change there makes texts already stored unreadable. The cipher pair reports failure as an
 * empty text, while checkMd5Hash and UnBase64String let errors out as exceptions.
 */
#include "persistence/cipher.h"

#include <exception>

#include "platform/crypto.h"
#include "platform/error.h"
#include "platform/log.h"
#include "platform/utf8.h"

namespace dns {
namespace {

constexpr int attempts = 5;

// Characters 2 to 9 of the key string, each as its ASCII byte ('?' for a character outside ASCII).
platform::des_block cipher_key(const std::string& sKey) {
    const std::vector<char32_t> chars = platform::utf8_decode(sKey);
    // The last character used is at index 2 + 7 = 9, hence at least 10. "abcdefghijkl" gives the
    // key "cdefghij".
    if (chars.size() < 10) throw game_error("key string shorter than 10 characters");
    platform::des_block key{};
    for (size_t i = 0; i < key.size(); ++i) {
        const char32_t c = chars[2 + i];
        key[i] = c < 0x80 ? static_cast<std::uint8_t>(c) : '?';
    }
    return key;
}

}  // namespace

std::string EncryptDES(const std::string& pToEncrypt, const std::string& sKey) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        try {
            const platform::des_block key = cipher_key(sKey);
            return platform::base64_encode(platform::des_cbc_encrypt(key, key, platform::as_bytes(pToEncrypt)));
        } catch (const std::exception&) {
            // Dropped silently; the caller sees the empty text after the last attempt.
        }
    }
    return "";
}

std::string DecryptDES(const std::string& pToDecrypt, const std::string& sKey) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        try {
            const platform::des_block key = cipher_key(sKey);
            // The reverse order of EncryptDES: Base64 comes off first, then the cipher.
            const platform::byte_buffer cipher = platform::base64_decode(pToDecrypt);
            // A wrong key can still end in valid padding; the text handed on stays valid UTF-8.
            return platform::utf8_repaired(platform::to_text(platform::des_cbc_decrypt(key, key, cipher)));
        } catch (const std::exception& e) {
            platform::log("DecryptDES", e.what());
        }
    }
    return "";
}

std::string md5get(platform::byte_view bytes) { return platform::md5_hex(bytes); }

std::string Md5Sum(const std::string& strToEncrypt) { return md5get(platform::as_bytes(strToEncrypt)); }

std::string GetMd5Hash(const std::string& input, const std::string& key) {
    // The key's digest is part of what the outer digest covers; an empty input still gives 64
    // characters.
    const std::string signed_text = Md5Sum(key) + input;
    return Md5Sum(signed_text) + signed_text;
}

bool checkMd5Hash(const std::string& input, const std::string& key) {
    if (platform::utf8_length(input) < 32) throw game_error("signed text shorter than 32 characters");
    const std::string head = platform::utf8_substr(input, 0, 32);
    const std::string rest = platform::utf8_substr(input, 32);
    // Compared before the second length test, so a 40-character text with a wrong head returns
    // false instead of throwing.
    if (head != Md5Sum(rest)) return false;
    if (platform::utf8_length(rest) < 32) throw game_error("signed text shorter than 64 characters");
    return platform::utf8_substr(rest, 0, 32) == Md5Sum(key);
}

std::string ToBase64String(const std::string& value) {
    if (value.empty()) return "";
    return platform::base64_encode(platform::as_bytes(value));
}

std::string UnBase64String(const std::string& value) {
    if (value.empty()) return "";
    return platform::utf8_repaired(platform::to_text(platform::base64_decode(value)));
}

}  // namespace dns
