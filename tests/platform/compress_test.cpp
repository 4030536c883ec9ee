/*
 * Packs texts with compress and unpacks them with decompress, comparing the packed bytes with
 * zlib's own one-shot output. Damaged, shortened or extended streams must throw game_error, so a
 * caller can tell a broken file from an empty one.
 */
#include "platform/compress.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "platform/error.h"

namespace {
using platform::byte_buffer;

// A person file in miniature: repetitive JSON with Chinese names.
std::string sample_text(int persons) {
    std::string text = "{\"re\":[";
    // Multiplying by 7919 scatters the names, 0, 919, 838 and so on, so neighbouring records are
    // alike but not equal.
    for (int i = 0; i < persons; ++i)
        text += "\"{\\\"id\\\":" + std::to_string(i) + ",\\\"name\\\":\\\"王" + std::to_string(i * 7919 % 1000) + "\\\"}\",";
    return text + "]}";
}

TEST(Compress, RoundTripsAnythingIncludingNothing) {
    // The last text gives its length because it starts with a zero byte, where a plain C string
    // would end.
    for (const std::string& text : {std::string(), std::string("x"), sample_text(3), sample_text(20000),
                                    std::string("\0\x01\xff", 3)}) {
        const byte_buffer packed = platform::compress(platform::as_bytes(text));
        EXPECT_FALSE(packed.empty()) << "even empty input makes a stream";
        EXPECT_EQ(platform::to_text(platform::decompress(packed)), text);
    }
}

TEST(Compress, WritesZlibStreamsAtLevelNine) {
    const std::string text = sample_text(2000);
    const byte_buffer packed = platform::compress(platform::as_bytes(text));
    EXPECT_LT(packed.size(), text.size() / 4);

    // Same bytes as zlib's own one-shot level 9, so any zlib reader opens our files.
    uLongf length = compressBound(text.size());
    // The buffer has zlib's worst-case size; compress2 then stores the real length, and the buffer
    // is cut to it before comparing.
    byte_buffer reference(length);
    ASSERT_EQ(compress2(reference.data(), &length, reinterpret_cast<const Bytef*>(text.data()), text.size(), 9), Z_OK);
    reference.resize(length);
    EXPECT_EQ(packed, reference);
}

TEST(Compress, CorruptOrTruncatedInputIsAnErrorNeverAnEmptySuccess) {
    const byte_buffer packed = platform::compress(platform::as_bytes(sample_text(50)));
    // Tries every proper prefix, from no bytes at all to a stream lacking just its last byte.
    for (size_t cut = 0; cut < packed.size(); ++cut) {
        const byte_buffer truncated(packed.begin(), packed.begin() + static_cast<long>(cut));
        EXPECT_THROW(platform::decompress(truncated), game_error) << "cut at " << cut;
    }
    byte_buffer flipped = packed;
    flipped[packed.size() / 2] ^= 0x55;
    EXPECT_THROW(platform::decompress(flipped), game_error) << "checksum or data error";

    byte_buffer trailing = packed;
    trailing.push_back('x');
    EXPECT_THROW(platform::decompress(trailing), game_error);

    const std::string plain = "[1,2,3],[4,5,6],";
    EXPECT_THROW(platform::decompress(platform::as_bytes(plain)), game_error) << "an uncompressed file";
}

}  // namespace
