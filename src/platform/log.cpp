#include "platform/log.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <mutex>

namespace platform {
namespace {
log_capture* active_capture = nullptr;
int silences = 0;
bool echo = false;
// The save's worker logs too; its lines and the main thread's are kept whole and in order.
std::mutex& log_mutex() {
    static std::mutex m;
    return m;
}
}  // namespace

void echo_log(bool on) { echo = on; }

bool log_asked_by_environment() {
    const char* v = std::getenv("VYR_LOG");
    return v && *v && std::string_view(v) != "0";
}

log_silence::log_silence() { ++silences; }
log_silence::~log_silence() { --silences; }

void log(const std::string& tag, const std::string& text) {
    const std::string line = tag.empty() ? text : tag + ": " + text;
    std::lock_guard lock(log_mutex());
    if (active_capture) {
        active_capture->lines_.push_back(line);
        return;
    }
    if (silences > 0 || !echo) return;
    std::fprintf(stderr, "%s\n", line.c_str());
}

log_capture::log_capture() {
    std::lock_guard lock(log_mutex());
    previous_ = active_capture;
    active_capture = this;
}
log_capture::~log_capture() {
    std::lock_guard lock(log_mutex());
    active_capture = previous_;
}

bool log_capture::contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace platform
