#pragma once
// One file of a save set damaged for the fuzzing runs: its bytes, or (for a compressed file, most of the time)
// the text inside it recompressed, so the readers past the decompression are reached too.
#include <string>

#include "long/fuzz_mutator.h"
#include "persistence/save_set.h"
#include "platform/files.h"

inline bool compressed_save_file(const std::string& name) {
    return name.find("persons_value1") != std::string::npos || name.find("persons_face1") != std::string::npos ||
           name.find("zdeadpersons") != std::string::npos || name.find("zpersons_log") != std::string::npos;
}

// The damaged contents of file name, whose good bytes are bytes.
inline std::string damaged_save_file(fuzz_mutator& m, const platform::file_store& files, const std::string& name,
                                     const platform::byte_buffer& bytes) {
    if (compressed_save_file(name) && m.chance(60)) {
        const std::string text = save_set::read_compressed_text(files, name);
        return platform::to_text(save_set::compress_text(m.mutate(text)));
    }
    return m.mutate(platform::to_text(bytes));
}
