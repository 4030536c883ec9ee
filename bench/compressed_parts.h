#pragma once
// The compressed files of the current save set in the harness's data folder (held in memory): the living persons,
// the faces and the numbered files, by their names with the leading "/" ("/zpersons_log3.sa").
#include <zlib.h>

#include <array>
#include <string>
#include <vector>

#include "persistence/save_set.h"
#include "platform/files.h"

namespace bench {

inline bool is_compressed_part(const std::string& name) {
    if (name == "/persons_value1.sa" || name == "/persons_face1.sa") return true;
    for (const std::string& family : {save_set::dead_family, save_set::log_family}) {
        if (!name.starts_with(family) || !name.ends_with(save_set::current)) continue;
        const std::string index = name.substr(family.size(), name.size() - family.size() - save_set::current.size());
        if (!index.empty() && index.find_first_not_of("0123456789") == std::string::npos) return true;
    }
    return false;
}

inline std::vector<std::string> compressed_parts(const platform::memory_file_store& files) {
    std::vector<std::string> out;
    for (const std::string& stored : files.names()) {
        const std::string name = stored.starts_with("/") ? stored : "/" + stored;  // the store lists names bare
        if (is_compressed_part(name)) out.push_back(name);
    }
    return out;
}

// The size of a compressed file as text, inflated through a small buffer so the measure holds no copy of it; -1
// when the stream does not inflate whole.
inline long long inflated_size(const platform::byte_buffer& bytes) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return -1;
    std::array<Bytef, 1 << 16> out;
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    long long total = 0;
    int code = Z_OK;
    while (code == Z_OK) {
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        code = inflate(&stream, Z_NO_FLUSH);
        total += static_cast<long long>(out.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    return code == Z_STREAM_END ? total : -1;
}

}  // namespace bench
