/*
 * Builds zlib streams from parts: a header, raw deflate blocks that end on a byte boundary, and a
 * fixed ending with the checksum. Because the blocks are raw and aligned, pieces compressed apart
 * can be joined by copying bytes, which serves both the parallel path and appending. An older
 * stream must pass appendable first; its ending is then cut off, new blocks follow, and a checksum
 * combined from the old and new parts closes it.
 */
#include "platform/compress_append.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "platform/error.h"

namespace platform {
namespace {

// Larger inputs than zlib's counters take are fed in pieces.
constexpr size_t max_piece = 1u << 30;
// An empty final block of fixed codes: the end of every appendable stream, before its checksum.
constexpr std::array<std::uint8_t, 2> final_block{0x03, 0x00};
// What a sync flush ends with: an empty stored block, byte aligned.
constexpr std::array<std::uint8_t, 4> sync_mark{0x00, 0x00, 0xff, 0xff};
constexpr size_t end_size = final_block.size() + 4;  // the final block and the checksum

void fail(z_stream& stream, int code) {
    const std::string why = stream.msg ? std::string(stream.msg) : "zlib error " + std::to_string(code);
    deflateEnd(&stream);
    throw game_error("compress: " + why);
}

// Appends to out the raw deflate blocks of input, ended by a sync flush; window is the text before it.
void deflate_blocks(byte_view window, byte_view input, int level, byte_buffer& out) {
    z_stream stream{};
    // Negative window bits ask for raw deflate with a 32 KiB window and neither header nor
    // checksum, which are written once for the whole stream.
    int code = deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) fail(stream, code);
    if (!window.empty()) {
        if (window.size() > deflate_window) window = window.last(deflate_window);
        code = deflateSetDictionary(&stream, window.data(), static_cast<uInt>(window.size()));
        if (code != Z_OK) fail(stream, code);
    }
    size_t consumed = 0;
    size_t produced = out.size();
    out.resize(produced + deflateBound(&stream, static_cast<uLong>(std::min(input.size(), max_piece))) + 16);
    do {
        const size_t piece = std::min(input.size() - consumed, max_piece);
        stream.next_in = const_cast<Bytef*>(input.data() + consumed);
        stream.avail_in = static_cast<uInt>(piece);
        // The sync flush ends the blocks on a byte boundary without marking a final block, so more
        // can follow.
        const int flush = consumed + piece == input.size() ? Z_SYNC_FLUSH : Z_NO_FLUSH;
        do {
            if (produced == out.size()) out.resize(out.size() * 2 + 64);
            const size_t room = std::min(out.size() - produced, max_piece);
            stream.next_out = out.data() + produced;
            stream.avail_out = static_cast<uInt>(room);
            code = deflate(&stream, flush);
            produced += room - stream.avail_out;
            if (code == Z_STREAM_ERROR) fail(stream, code);
        } while (stream.avail_out == 0 || stream.avail_in > 0);
        consumed += piece;
    } while (consumed < input.size());
    deflateEnd(&stream);
    out.resize(produced);
}

// Callers start from adler32(0, nullptr, 0), which is 1, so empty input gives 1. The length is a
// size_t, so no splitting into pieces is needed.
uLong checksum(uLong start, byte_view bytes) { return adler32_z(start, bytes.data(), bytes.size()); }

void end_stream(byte_buffer& out, uLong sum) {
    out.insert(out.end(), final_block.begin(), final_block.end());
    // Highest byte first, as zlib streams require: a sum of 0x01020304 is written 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(sum >> shift));
}

uLong stored_checksum(byte_view stream) {
    uLong sum = 0;
    // The stream must hold at least 4 bytes, or the start index wraps; append_compressed makes
    // sure of it through appendable.
    for (size_t i = stream.size() - 4; i < stream.size(); ++i) sum = (sum << 8) | stream[i];
    return sum;
}

// The zlib header: 32 KiB window, no dictionary, the level hint zlib itself writes.
byte_buffer stream_header(int level) {
    const int hint = level == Z_DEFAULT_COMPRESSION || level == 6 ? 2 : level < 2 ? 0 : level < 6 ? 1 : 3;
    // The two header bytes read as one number must divide by 31. At level 9 the hint is 3 and the
    // number 0x78c0, which leaves 5, so 26 is added and the second byte becomes 0xda. The outer
    // remainder adds 0 when the number divides already.
    const unsigned header = (0x78u << 8) | (static_cast<unsigned>(hint) << 6);
    return byte_buffer{0x78, static_cast<std::uint8_t>((header + (31 - header % 31) % 31) & 0xff)};
}

}  // namespace

byte_buffer compress_appendable(byte_view input, int level) {
    byte_buffer out = stream_header(level);
    deflate_blocks({}, input, level, out);
    end_stream(out, checksum(adler32(0, nullptr, 0), input));
    return out;
}

namespace {

// Appends to out the raw deflate blocks of input in up to `threads` chunks at once, each primed with the 32 KiB
// before it (the given window for the first) and ended by a sync flush, so they join into one stream.
void deflate_chunks(byte_view window, byte_view input, int level, int threads, byte_buffer& out) {
    // For 200 KiB and 8 threads the size allows 3 lanes, and a lane takes up to 68267 bytes,
    // rounded up so that none are left over.
    const size_t lanes = std::max<size_t>(
        1, std::min<size_t>(static_cast<size_t>(std::max(threads, 1)), input.size() / parallel_min_chunk));
    if (lanes == 1) {
        deflate_blocks(window, input, level, out);
        return;
    }
    const size_t chunk = (input.size() + lanes - 1) / lanes;
    std::vector<byte_buffer> blocks(lanes);
    std::vector<std::exception_ptr> errors(lanes);
    auto work = [&](size_t k) {
        try {
            const size_t start = k * chunk;
            const size_t end = std::min(input.size(), start + chunk);
            // The text before a chunk comes from the input itself, so no lane waits for another; a
            // reader has already decoded it when the chunk refers back to it.
            const size_t primed = std::min(start, deflate_window);
            const byte_view before = k == 0 ? window : input.subspan(start - primed, primed);
            deflate_blocks(before, input.subspan(start, end - start), level, blocks[k]);
        } catch (...) {
            // An exception leaving a thread would end the program, so it is kept in the lane's own
            // slot and rethrown after the joins, when no helper still uses these locals.
            errors[k] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(lanes - 1);
    for (size_t k = 1; k < lanes; ++k) helpers.emplace_back(work, k);
    work(0);
    for (auto& t : helpers) t.join();
    for (const auto& e : errors)
        if (e) std::rethrow_exception(e);
    size_t total = out.size() + end_size;
    for (const auto& b : blocks) total += b.size();
    out.reserve(total);
    for (const auto& b : blocks) out.insert(out.end(), b.begin(), b.end());
}

}  // namespace

byte_buffer compress_parallel(byte_view input, int level, int threads) {
    byte_buffer out = stream_header(level);
    deflate_chunks({}, input, level, threads, out);
    end_stream(out, checksum(adler32(0, nullptr, 0), input));
    return out;
}

namespace {

int save_threads() {
    const unsigned cores = std::thread::hardware_concurrency();
    // The core count is 0 when unknown, which becomes 1; 16 cores become 8.
    return static_cast<int>(std::clamp(cores, 1u, 8u));
}

}  // namespace

int compress_threads() {
    static const int threads = save_threads();
    return threads;
}

bool appendable(byte_view stream) {
    // The smallest accepted size is 13 bytes: 2 of header, 1 before the mark, 4 of mark and 6 of
    // ending.
    if (stream.size() < 2 + sync_mark.size() + 1 + end_size) return false;
    const unsigned header = (static_cast<unsigned>(stream[0]) << 8) | stream[1];
    if ((stream[0] & 0x0f) != Z_DEFLATED || (stream[1] & 0x20) != 0 || header % 31 != 0) return false;
    const byte_view tail = stream.subspan(stream.size() - end_size - sync_mark.size(), sync_mark.size() + 2);
    return std::equal(sync_mark.begin(), sync_mark.end(), tail.begin()) &&
           std::equal(final_block.begin(), final_block.end(), tail.begin() + sync_mark.size());
}

byte_buffer append_compressed(byte_view stream, byte_view window, byte_view input, int level, int threads) {
    if (!appendable(stream)) throw game_error("compress: the stream cannot be extended");
    byte_buffer out(stream.begin(), stream.end() - static_cast<std::ptrdiff_t>(end_size));
    deflate_chunks(window, input, level, threads, out);
    // Combining needs the length of the new part but not the old text, so the stream does not have
    // to be inflated.
    const uLong sum = adler32_combine(stored_checksum(stream), checksum(adler32(0, nullptr, 0), input),
                                      static_cast<z_off_t>(input.size()));
    end_stream(out, sum);
    return out;
}

std::uint32_t crc32_of(byte_view bytes) { return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size())); }

}  // namespace platform
