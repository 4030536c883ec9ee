/*
 * Turns a byte range into one zlib stream and back through zlib's streaming calls, growing the
 * output as it fills. Both directions keep running counts of bytes consumed and produced, and set
 * zlib's output pointer from them before each call, so a reallocated buffer does no harm. On
 * failure the zlib stream is ended and a game_error is thrown.
 */
#include "platform/compress.h"

#include <zlib.h>

#include <algorithm>
#include <string>

#include "platform/error.h"

namespace platform {
namespace {

// Larger inputs than zlib's counters take are fed in pieces.
constexpr size_t max_piece = 1u << 30;

std::string zlib_text(const z_stream& stream, int code) {
    return stream.msg ? std::string(stream.msg) : "zlib error " + std::to_string(code);
}

}  // namespace

byte_buffer compress(byte_view input, int level) {
    z_stream stream{};
    int code = deflateInit(&stream, level);
    if (code != Z_OK) throw game_error("compress: " + zlib_text(stream, code));
    byte_buffer output(deflateBound(&stream, static_cast<uLong>(input.size() < max_piece ? input.size() : max_piece)));
    size_t consumed = 0, produced = 0;
    do {
        const size_t piece = input.size() - consumed < max_piece ? input.size() - consumed : max_piece;
        stream.next_in = const_cast<Bytef*>(input.data() + consumed);
        stream.avail_in = static_cast<uInt>(piece);
        // Z_FINISH goes with the last piece alone: 2.5 GiB is fed as 1, 1 and 0.5 GiB. Empty input
        // is a last piece of 0 bytes, which is why both loops test at the end.
        const int flush = consumed + piece == input.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            // The bound was computed for at most one piece, so longer input can fill the buffer.
            if (produced == output.size()) output.resize(output.size() * 2 + 64);
            const size_t room = output.size() - produced < max_piece ? output.size() - produced : max_piece;
            stream.next_out = output.data() + produced;
            stream.avail_out = static_cast<uInt>(room);
            // A full output buffer may mean that zlib still holds data back, so the same flush is
            // repeated until room is left over and, for the last piece, the stream has ended.
            code = deflate(&stream, flush);
            produced += room - stream.avail_out;
            if (code == Z_STREAM_ERROR) {
                deflateEnd(&stream);
                throw game_error("compress: " + zlib_text(stream, code));
            }
        } while (stream.avail_out == 0 || (flush == Z_FINISH && code != Z_STREAM_END));
        consumed += piece;
    } while (consumed < input.size());
    deflateEnd(&stream);
    output.resize(produced);
    return output;
}

namespace {

// Inflates into any contiguous buffer of bytes: the save's readers take text, so theirs is a string and the
// text is not copied again.
template <typename Buffer>
Buffer inflate_all(byte_view input, size_t max_output) {
    if (input.empty()) throw game_error("decompress: empty input");
    z_stream stream{};
    int code = inflateInit(&stream);
    if (code != Z_OK) throw game_error("decompress: " + zlib_text(stream, code));
    Buffer output;
    // One byte above the limit tells an exact fit from an overflow: with a limit of 1000 the
    // buffer may reach 1001, and filling that last byte means failure.
    output.resize(std::min(input.size() * 4 + 256, max_output + 1));
    size_t consumed = 0, produced = 0;
    auto fail = [&](const std::string& why) {
        inflateEnd(&stream);
        throw game_error("decompress: " + why);
    };
    for (;;) {
        if (stream.avail_in == 0 && consumed < input.size()) {
            const size_t piece = input.size() - consumed < max_piece ? input.size() - consumed : max_piece;
            stream.next_in = const_cast<Bytef*>(input.data() + consumed);
            stream.avail_in = static_cast<uInt>(piece);
            consumed += piece;
        }
        if (produced == output.size()) {
            if (output.size() > max_output) fail("output too large");
            output.resize(std::min(output.size() * 2, max_output + 1));
        }
        const size_t room = output.size() - produced < max_piece ? output.size() - produced : max_piece;
        stream.next_out = reinterpret_cast<Bytef*>(output.data()) + produced;
        stream.avail_out = static_cast<uInt>(room);
        code = inflate(&stream, Z_NO_FLUSH);
        produced += room - stream.avail_out;
        if (code == Z_STREAM_END) break;
        // Z_BUF_ERROR is not in this list because it can mean just a full buffer or a used-up
        // piece, which the next round puts right.
        if (code == Z_NEED_DICT || code == Z_DATA_ERROR || code == Z_MEM_ERROR || code == Z_STREAM_ERROR)
            fail(zlib_text(stream, code));
        // No progress possible: the stream stops before its end.
        if (code == Z_BUF_ERROR && stream.avail_in == 0 && consumed == input.size()) fail("truncated input");
    }
    if (produced > max_output) fail("output too large");
    // Bytes inflate left unread after the end count together with pieces not yet fed. The throw
    // below does not use fail, since the stream has been ended by then.
    const bool trailing = stream.avail_in > 0 || consumed < input.size();
    inflateEnd(&stream);
    if (trailing) throw game_error("decompress: data after the end of the stream");
    output.resize(produced);
    return output;
}

}  // namespace

byte_buffer decompress(byte_view input, size_t max_output) { return inflate_all<byte_buffer>(input, max_output); }

std::string decompress_text(byte_view input, size_t max_output) {
    return inflate_all<std::string>(input, max_output);
}

}  // namespace platform
