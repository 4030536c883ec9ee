// Seeded fuzzing of the byte readers of a save: decompression, Base64, DES-CBC and the signed texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "long/fuzz_mutator.h"
#include "persistence/cipher.h"
#include "platform/compress.h"
#include "platform/crypto.h"
#include "platform/log.h"
#include "platform/utf8.h"

namespace {

// Feeds damaged copies of valid samples to the decompressor, the Base64 and DES readers and the
// signed-text check, to show that bad input ends in game_error, or in no exception at all for
// DecryptDES. Each test builds its samples with the matching writer or by hand, edits them with a
// fuzz_mutator of its own fixed seed, and hands the result to a reader inside an expect_ helper.
// What the readers return is mostly dropped.
constexpr int rounds = 3000;

std::string as_text(const platform::byte_buffer& bytes) { return platform::to_text(bytes); }

// Passed where the input is raw bytes; calls of mutate that leave it out splice JSON tokens
// instead.
const std::vector<std::string> byte_tokens{std::string(1, '\0'), "\xff\xff\xff\xff", "\x78\x9c", "\x78\xda",
                                           "\x01\x00\x00\xff\xff", std::string(64, 'A'), "="};

TEST(ByteReadersFuzz, DecompressRaisesGameErrorOnly) {
    std::vector<std::string> samples;
    for (const std::string& plain : {std::string(), std::string("{\"re\":[1,2,3]}"), std::string(100000, '\0'),
                                     std::string("一二三四五六七八九十") + std::string(3000, 'x')})
        samples.push_back(as_text(platform::compress(platform::as_bytes(plain))));
    samples.push_back(as_text(platform::compress(platform::as_bytes("level one"), 1)));

    fuzz_mutator m(11);
    auto check = [](const std::string& input) {
        expect_game_error_only(input, [](const std::string& in) { platform::decompress(platform::as_bytes(in)); });
    };
    for (int i = 0; i < rounds; ++i) {
        const std::string& sample = samples[m.below(samples.size())];
        check(m.mutate(sample, byte_tokens));
        // The same sample with something after the stream, or cut inside it.
        if (i % 10 == 0) check(sample + m.mutate("x", byte_tokens));
        // The cut keeps at least one byte and drops at least one: a sample of 10 bytes gives
        // lengths 1 to 9. The size check also keeps below from being called with 0, which would
        // divide by zero.
        if (i % 10 == 1 && sample.size() > 1) check(sample.substr(0, 1 + m.below(sample.size() - 1)));
    }
}

TEST(ByteReadersFuzz, Base64AndDesRaiseGameErrorOnly) {
    const platform::des_block key{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    std::vector<std::string> samples;
    for (const std::string& plain : {std::string(), std::string("hello"), std::string("{\"re\":[\"年\"]}"),
                                     std::string(40, 'z')})
        samples.push_back(platform::base64_encode(platform::des_cbc_encrypt(key, key, platform::as_bytes(plain))));

    fuzz_mutator m(12);
    for (int i = 0; i < rounds; ++i) {
        const std::string text = m.mutate(samples[m.below(samples.size())]);
        // A game_error from the decoder ends the lambda, so the cipher sees only text that still
        // decodes; the raw input further down reaches it without that filter.
        expect_game_error_only(text, [&](const std::string& t) {
            const platform::byte_buffer bytes = platform::base64_decode(t);
            platform::des_cbc_decrypt(key, key, bytes);
        });
        // Raw bytes straight into the cipher: any length, any padding.
        const std::string raw = m.mutate(std::string(8 * (1 + m.below(4)), 'q'), byte_tokens);
        expect_game_error_only(raw, [&](const std::string& r) { platform::des_cbc_decrypt(key, key, platform::as_bytes(r)); });
        expect_game_error_only(text, [](const std::string& t) { dns::UnBase64String(t); });
    }
}

// DecryptDES never throws: a failure is logged and answers the empty text. What it answers is valid UTF-8.
TEST(ByteReadersFuzz, DecryptDesNeverThrowsAndAnswersValidText) {
    const std::string sKey = "xxabcdefghyy";
    std::vector<std::string> samples;
    for (const char* plain : {"", "hello", "{\"re\":[\"皇帝\",\"年号\"]}", "0123456789abcdef"})
        samples.push_back(dns::EncryptDES(plain, sKey));
    const std::vector<std::string> keys{sKey, "", "short", "一二三四五六七八九十十一", "xx\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8yy"};

    platform::log_capture quiet;
    fuzz_mutator m(13);
    for (int i = 0; i < rounds / 3; ++i) {
        const std::string text = m.mutate(samples[m.below(samples.size())]);
        // Every fourth round draws from keys, which holds sKey too, so about one in five of those
        // draws still uses the right key.
        const std::string& k = i % 4 == 0 ? keys[m.below(keys.size())] : sKey;
        expect_no_exception(text, [&](const std::string& t) {
            const std::string plain = dns::DecryptDES(t, k);
            // Repair that changes nothing means the text was already valid; the empty answer of a
            // failure passes as well.
            EXPECT_EQ(platform::utf8_repaired(plain), plain) << shown_input(t);
        });
    }
}

// checkMd5Hash raises game_error on short input and answers false on any other damage.
TEST(ByteReadersFuzz, SignedTextRaisesGameErrorOnly) {
    // Only the first sample is signed with the key the check uses. The 31 letters fall one short
    // of the 32 hex digits of an MD5.
    const std::vector<std::string> samples{dns::GetMd5Hash("{\"re\":[1]}", "key"), dns::GetMd5Hash("", "钥匙"),
                                           std::string(31, 'a'), std::string(64, 'f')};
    fuzz_mutator m(14);
    for (int i = 0; i < rounds; ++i) {
        const std::string text = m.mutate(samples[m.below(samples.size())]);
        // The true or false answer is dropped: only the kind of exception is tested here.
        expect_game_error_only(text, [](const std::string& t) { dns::checkMd5Hash(t, "key"); });
    }
}

}  // namespace
