/*
 * Holds the save cipher to fixed outputs, to its own inverse and to its failure behaviour, then
 * checks the MD5, signed-text and Base64 helpers declared beside it. DecryptDES answers a failure
 * with an empty text and five log lines, which a log_capture counts. checkMd5Hash and
 * UnBase64String throw game_error instead when a text is too short to cut up or is not valid
 * Base64.
 */
#include "persistence/cipher.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/log.h"

namespace {

const std::string vector_key = "xxabcdefghyy";  // characters 2 to 9 are "abcdefgh"
const std::string install_id = "6f9619ff-8b86-d011-b42d-00c04fc964ff";

TEST(SaveCipher, MatchesTheReferenceVector) {
    struct row { const char* plain; const char* cipher; };
    for (const row r : {row{"", "PFyl5R99D4o="}, row{"hello", "DGOaHDNuRm8="}}) {
        for (const std::string& key : {vector_key, std::string("01abcdefgh")}) {
            EXPECT_EQ(dns::EncryptDES(r.plain, key), r.cipher) << key;
            EXPECT_EQ(dns::DecryptDES(r.cipher, key), r.plain) << key;
        }
    }
}

TEST(SaveCipher, RoundTripsEveryTextUnderAnInstallId) {
    // The last text needs its explicit length of 3, because a plain literal would end at the zero
    // byte.
    for (const std::string& text : {std::string(""), std::string("12345678"), std::string("{\"re\":[\"provpopu1\",\"rm\"]}"),
                                   std::string("皇帝赐婚，天下大赦。😀"), std::string(3000, 'z'), std::string("a\0b", 3)}) {
        const std::string cipher = dns::EncryptDES(text, install_id);
        ASSERT_FALSE(cipher.empty());
        EXPECT_EQ(cipher.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(dns::DecryptDES(cipher, install_id), text);
    }
    const std::string empty = dns::EncryptDES("", install_id);
    // Padding fills a whole block even for no text: 8 bytes give 12 Base64 characters, the last
    // one '='.
    EXPECT_EQ(empty.size(), 12u);
    EXPECT_EQ(empty.back(), '=');
}

TEST(SaveCipher, OnlyCharactersTwoToNineKeyTheCipherAndOthersBecomeQuestionMarks) {
    EXPECT_EQ(dns::EncryptDES("hello", "QQabcdefgh"), dns::EncryptDES("hello", "zzabcdefghANYTHING"));
    // The non-ASCII character counts as one character, not as its three UTF-8 bytes; otherwise the
    // letters after it would shift within the key.
    EXPECT_EQ(dns::EncryptDES("hello", "xx?bcdefgh"), dns::EncryptDES("hello", "xx帝bcdefgh"));
    EXPECT_NE(dns::EncryptDES("hello", "xx?bcdefgh"), dns::EncryptDES("hello", vector_key));
}

TEST(SaveCipher, AShortKeyFailsSilentlyWhenEncipheringAndFiveTimesAloudWhenDeciphering) {
    platform::log_capture log;
    // Nine characters leave only seven from index 2 on, one short of the eight needed.
    EXPECT_EQ(dns::EncryptDES("hello", "xxabcdefg"), "");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(dns::DecryptDES("DGOaHDNuRm8=", "xxabcdefg"), "");
    EXPECT_EQ(log.lines().size(), 5u);
    for (const auto& line : log.lines()) EXPECT_EQ(line, log.lines().front()) << "the same work fails the same way";
}

TEST(SaveCipher, UnreadableCipherTextReadsAsEmptyAfterFiveLoggedAttempts) {
    const std::string stored = dns::EncryptDES("{\"re\":[1,2,3]}", install_id);
    // The 14-byte text pads to 16 bytes, so its Base64 ends in "=="; "AAAA" there makes 18 bytes,
    // no longer whole blocks.
    const std::string damaged = stored.substr(0, stored.size() - 4) + "AAAA";
    for (const std::string& bad : {std::string("not base64!"), std::string("DGOaHDNuRm8"), std::string("AAAAAAA="), damaged}) {
        platform::log_capture log;
        EXPECT_EQ(dns::DecryptDES(bad, install_id), "") << bad;
        EXPECT_EQ(log.lines().size(), 5u) << bad;
    }
    // Another installation's identifier never gives the stored text back.
    const std::string other = dns::DecryptDES(stored, "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    // Only inequality is checked, since a wrong key can by chance leave valid padding and give a
    // non-empty text.
    EXPECT_NE(other, "{\"re\":[1,2,3]}");
}

TEST(SaveCipher, DigestsAreLowercaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(dns::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(dns::Md5Sum("皇帝"), "bf2c13bc1154e3d2e7df848cbc8be73d");
    const platform::byte_buffer bytes{'a', 'b', 'c'};
    EXPECT_EQ(dns::md5get(bytes), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(SaveCipher, SignedTextsCheckOnlyWithTheirKey) {
    for (const std::string& input : {std::string(""), std::string("fish=10"), std::string("赐鱼十条")}) {
        const std::string signed_text = dns::GetMd5Hash(input, "key1");
        // Layout: 32 digits over all that follows, then the key's 32-digit digest, then the input.
        EXPECT_EQ(signed_text, dns::Md5Sum(dns::Md5Sum("key1") + input) + dns::Md5Sum("key1") + input);
        EXPECT_TRUE(dns::checkMd5Hash(signed_text, "key1")) << input;
        EXPECT_FALSE(dns::checkMd5Hash(signed_text, "key2")) << input;
        EXPECT_FALSE(dns::checkMd5Hash(signed_text + "x", "key1")) << input;
    }
    EXPECT_THROW(dns::checkMd5Hash(std::string(31, 'a'), "k"), game_error);
    EXPECT_FALSE(dns::checkMd5Hash(std::string(40, 'a'), "k")) << "a failed first comparison needs no more";
    const std::string short_rest = "abc";
    // The first digest matches here, so the check goes on to the key's digest and finds 3
    // characters where it needs 32.
    EXPECT_THROW(dns::checkMd5Hash(dns::Md5Sum(short_rest) + short_rest, "k"), game_error);
}

TEST(SaveCipher, Base64TextsRoundTripAndRefuseDamage) {
    EXPECT_EQ(dns::ToBase64String("皇帝"), "55qH5bid");
    EXPECT_EQ(dns::UnBase64String("55qH5bid"), "皇帝");
    EXPECT_EQ(dns::ToBase64String(""), "");
    EXPECT_EQ(dns::UnBase64String(""), "");
    EXPECT_THROW(dns::UnBase64String("55qH5bi"), game_error);
}

}  // namespace
