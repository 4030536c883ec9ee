#include "platform/compress_append.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/compress.h"
#include "platform/error.h"

namespace {
using platform::byte_buffer;

// A month of log records in miniature: int arrays, each followed by ",".
std::string records(int first, int count) {
    std::string text;
    for (int i = first; i < first + count; ++i)
        text += "[" + std::to_string(40000 + i % 1500) + ",12," + std::to_string(i % 12) + ",4" +
                std::to_string(i % 87) + "," + std::to_string(i * 7919 % 3000) + "],";
    return text;
}

std::string last_window(const std::string& text) {
    return text.size() > platform::deflate_window ? text.substr(text.size() - platform::deflate_window) : text;
}

// zlib's own reader, apart from ours.
std::string zlib_inflate(const byte_buffer& stream, size_t size) {
    std::string out(size, '\0');
    uLongf length = size;
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &length, stream.data(), stream.size()), Z_OK);
    out.resize(length);
    return out;
}

TEST(CompressAppend, AStreamExtendedMonthByMonthReadsAsTheWholeText) {
    // Pieces from nothing to longer than the window, so the dictionary is both partial and cut.
    const std::vector<std::string> pieces{"", "x,", records(0, 3), records(3, 4000), "", records(4003, 200),
                                          records(4203, 1)};
    std::string whole;
    byte_buffer stream = platform::compress_appendable(platform::as_bytes(whole));
    for (const auto& piece : pieces) {
        stream = platform::append_compressed(stream, platform::as_bytes(last_window(whole)), platform::as_bytes(piece));
        whole += piece;
        ASSERT_TRUE(platform::appendable(stream));
        ASSERT_EQ(platform::to_text(platform::decompress(stream)), whole);
    }
    EXPECT_EQ(zlib_inflate(stream, whole.size()), whole);
    // Compressed against the old text, the pieces cost about what one pass over the whole costs.
    const size_t one_pass = platform::compress(platform::as_bytes(whole)).size();
    EXPECT_LT(stream.size(), one_pass + one_pass / 50 + 16 * pieces.size());
}

TEST(CompressAppend, OnlyItsOwnStreamsAreExtended) {
    const std::string text = records(0, 500);
    const byte_buffer own = platform::compress_appendable(platform::as_bytes(text));
    EXPECT_EQ(zlib_inflate(own, text.size()), text);
    EXPECT_TRUE(platform::appendable(own));

    const byte_buffer one_shot = platform::compress(platform::as_bytes(text));
    EXPECT_FALSE(platform::appendable(one_shot)) << "a stream ended by one final block of data";
    EXPECT_THROW(platform::append_compressed(one_shot, platform::as_bytes(text), platform::as_bytes("x,")),
                 game_error);
    const byte_buffer cut(own.begin(), own.end() - 1);
    EXPECT_FALSE(platform::appendable(cut));
    EXPECT_FALSE(platform::appendable(byte_buffer{}));
}

}  // namespace

namespace {

TEST(CompressParallel, ChunksJoinIntoOneStreamAnyReaderOpensAndThatCanBeExtended) {
    const std::string text = records(0, 100000);  // over 2 MB: eight chunks of a quarter megabyte
    ASSERT_GT(text.size(), 8 * platform::parallel_min_chunk);
    const byte_buffer one_pass = platform::compress(platform::as_bytes(text), 9);
    for (int threads : {3, 8}) {
        SCOPED_TRACE(threads);
        const byte_buffer joined = platform::compress_parallel(platform::as_bytes(text), 9, threads);
        EXPECT_EQ(zlib_inflate(joined, text.size()), text);
        // Primed chunks lose almost nothing against one pass.
        EXPECT_LE(static_cast<double>(joined.size()), 1.01 * static_cast<double>(one_pass.size()));
        ASSERT_TRUE(platform::appendable(joined));
        const std::string more = records(100000, 50);
        const byte_buffer longer = platform::append_compressed(joined, platform::as_bytes(last_window(text)),
                                                               platform::as_bytes(more));
        EXPECT_EQ(zlib_inflate(longer, text.size() + more.size()), text + more);
    }
    // Small inputs take one pass, the same bytes as the appendable writer.
    const std::string small = records(0, 100);
    EXPECT_EQ(platform::compress_parallel(platform::as_bytes(small), 9, 8),
              platform::compress_appendable(platform::as_bytes(small)));
    EXPECT_EQ(zlib_inflate(platform::compress_parallel({}, 9, 8), 0), "");
}

}  // namespace
