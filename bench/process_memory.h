#pragma once
// The memory this process holds, as the system counts it.
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

// A "VmHWM:   1234 kB" line of /proc/self/status, in kB; -1 where the system has none.
inline long status_kb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

}  // namespace bench
