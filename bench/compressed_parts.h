#pragma once
// The compressed files of the current save set in the harness's data folder (held in memory): the living persons,
// the faces and the numbered files, by their names with the leading "/" ("/zpersons_log3.sa").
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

}  // namespace bench
