/*
 * Compares the MD5 and base64 functions with known results and runs DES-CBC there and back.
 * Malformed base64, damaged ciphertext and an unfit DES key must end in game_error rather than in
 * wrong output.
 */
#include "platform/crypto.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace {
using platform::as_bytes;

TEST(Crypto, Md5MatchesTheReferenceDigests) {
    struct row { const char* text; const char* digest; };
    for (const row r : {row{"", "d41d8cd98f00b204e9800998ecf8427e"}, row{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                        row{"皇帝", "bf2c13bc1154e3d2e7df848cbc8be73d"}})
        EXPECT_EQ(platform::md5_hex(as_bytes(r.text)), r.digest) << r.text;
}

TEST(Crypto, Base64FollowsTheStandardAlphabetAndRefusesAnythingElse) {
    struct row { const char* plain; const char* encoded; };
    // The lengths run through all three padding cases. The last row reaches the two symbols that
    // are neither letter nor digit: bytes fb ff split into the six-bit values 62, 63 and 60,
    // giving +, / and 8.
    for (const row r : {row{"", ""}, row{"f", "Zg=="}, row{"fo", "Zm8="}, row{"foo", "Zm9v"}, row{"foob", "Zm9vYg=="},
                        row{"fooba", "Zm9vYmE="}, row{"foobar", "Zm9vYmFy"}, row{"\xfb\xff", "+/8="}}) {
        EXPECT_EQ(platform::base64_encode(as_bytes(r.plain)), r.encoded);
        EXPECT_EQ(platform::to_text(platform::base64_decode(r.encoded)), r.plain);
    }
    // Covers missing, misplaced and surplus padding, whitespace, a foreign character and two
    // encoded texts joined together.
    for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zm9v YmFy", "Zm9v\nYmFy", "Zg==Zg==", "Zm9*", "=Zg=", "Z=g="})
        EXPECT_THROW(platform::base64_decode(bad), game_error) << bad;
}

TEST(Crypto, DesCbcPadsToWholeBlocksAndChecksThePaddingOnTheWayBack) {
    const platform::des_block key{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    for (size_t length : {0u, 1u, 7u, 8u, 9u, 64u}) {
        const std::string plain(length, 'q');
        const auto cipher = platform::des_cbc_encrypt(key, key, as_bytes(plain));
        // Padding adds one to eight bytes, so 7 bytes become 8, while 8 already need a second
        // block and become 16.
        EXPECT_EQ(cipher.size(), (length / 8 + 1) * 8) << length;
        EXPECT_EQ(platform::to_text(platform::des_cbc_decrypt(key, key, cipher)), plain);
    }
    // The chain starts at the IV: another IV changes the first block.
    const platform::des_block other_iv{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_NE(platform::des_cbc_encrypt(key, key, as_bytes("hello")), platform::des_cbc_encrypt(key, other_iv, as_bytes("hello")));

    auto cipher = platform::des_cbc_encrypt(key, key, as_bytes("hello"));
    EXPECT_THROW(platform::des_cbc_decrypt(key, key, {cipher.data(), 7}), game_error);
    // Even an empty text encrypts to one block, so empty ciphertext cannot be genuine.
    EXPECT_THROW(platform::des_cbc_decrypt(key, key, {}), game_error);
    cipher.back() ^= 0x40;
    EXPECT_THROW(platform::des_cbc_decrypt(key, key, cipher), game_error) << "damaged last block";

    // Under a key of eight 0x01 bytes, DES encryption and decryption are the same operation, so
    // the key is refused.
    const platform::des_block weak{1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_THROW(platform::des_cbc_encrypt(weak, weak, as_bytes("x")), game_error);
}

}  // namespace
