#pragma once
// The save cipher and the digests: the keyed-store parts of a save set are DES-CBC under the per-install
// identifier, the account password travels as its MD5 digest.
#include <string>

#include "platform/bytes.h"

namespace dns {

// The key is characters 2 to 9 of sKey (as ASCII), used as DES key and IV. Five attempts; the empty text when
// all fail (a key string under 10 characters, an engine error). Never throws.
std::string EncryptDES(const std::string& pToEncrypt, const std::string& sKey);
// Five attempts, each failure written to the platform log; the empty text when all fail (short key string,
// text that is not Base64, wrong key or damaged text). Never throws.
std::string DecryptDES(const std::string& pToDecrypt, const std::string& sKey);

// 32 lowercase hex digits of the MD5 of the text's UTF-8 bytes.
std::string Md5Sum(const std::string& strToEncrypt);
std::string md5get(platform::byte_view bytes);

// A text signed with a key: digest(digest(key) + input) + digest(key) + input.
std::string GetMd5Hash(const std::string& input, const std::string& key);
// Whether input is a text GetMd5Hash made with key. An input under 32 characters, or under 64 once its first
// 32 characters match, is a game_error.
bool checkMd5Hash(const std::string& input, const std::string& key);

// Base64 of the UTF-8 bytes; empty for empty.
std::string ToBase64String(const std::string& value);
// The text of the decoded bytes; empty for empty; text that is not Base64 is a game_error.
std::string UnBase64String(const std::string& value);

}  // namespace dns
