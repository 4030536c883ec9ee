#pragma once
// zlib streams that can be extended without compressing again what they hold. Such a stream is a plain zlib
// stream (any zlib reader, platform::decompress among them, opens it): the header, deflate blocks each ended by
// a sync flush, an empty final block and the checksum. Extending it drops the final block and the checksum,
// adds the new bytes compressed against the last window of the old text (so they compress as well as in one
// pass), and ends the stream again.
//
//   byte_buffer s = platform::compress_appendable(platform::as_bytes(old_text));
//   s = platform::append_compressed(s, platform::as_bytes(tail_of(old_text)), platform::as_bytes(more));
//   platform::to_text(platform::decompress(s)) == old_text + more
#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"

namespace platform {

// What deflate looks back at: the text before new input that append_compressed needs (at most this much).
inline constexpr size_t deflate_window = 32768;

// input as an extendable zlib stream. A zlib failure is a game_error.
byte_buffer compress_appendable(byte_view input, int level = 9);
// Whether stream ends the way compress_appendable and append_compressed end theirs.
bool appendable(byte_view stream);
// stream (an appendable stream) with input added. window must be the last bytes the stream holds as text, up to
// deflate_window of them (fewer only when the text is shorter): a wrong window makes a stream that decodes to
// other text, so callers pass what they know the stream holds. A stream that is not appendable is a game_error.
// Large input is compressed in chunks on up to `threads` threads, as compress_parallel does.
byte_buffer append_compressed(byte_view stream, byte_view window, byte_view input, int level = 9, int threads = 1);
// input as an extendable zlib stream compressed in up to `threads` chunks at once: each chunk primed with the
// 32 KiB before it and ended by a sync flush, one checksum over the whole. Any zlib reader opens it; the size
// is within a fraction of a percent of one pass. Inputs below two chunks of parallel_min_chunk take one pass.
inline constexpr size_t parallel_min_chunk = size_t{64} << 10;
byte_buffer compress_parallel(byte_view input, int level, int threads);
// The threads the save compresses with: the cores there are, at most 8.
int compress_threads();
// The CRC-32 of bytes: how a caller knows a stream it wrote when it meets it again.
std::uint32_t crc32_of(byte_view bytes);

}  // namespace platform
