/*
 * Routes each log line to the active capture or, failing that, to stderr when echo is on and no
 * silence is active. Captures form a stack linked through previous_. One mutex covers the active
 * pointer, the set-aside lines and the printing; the owner merges those lines when it logs or
 * reads.
 */
#include "platform/log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <mutex>

#include "platform/error.h"

namespace platform {
namespace {
log_capture* active_capture = nullptr;
// Read by every thread that logs; set by the main thread.
std::atomic<int> silences{0};
std::atomic<bool> echo{false};
// The save's worker logs too; its lines and the main thread's are kept whole and in order.
std::mutex& log_mutex() {
    // Built on first use, so a log call from another file's static initializer finds it ready.
    static std::mutex m;
    return m;
}
}  // namespace

void echo_log(bool on) { echo = on; }

bool log_asked_by_environment() {
    const char* v = std::getenv("VYR_LOG");
    return v && *v && std::string_view(v) != "0";
}

// A count, not a flag: overlapping silences end only when the last one is destroyed.
log_silence::log_silence() { ++silences; }
log_silence::~log_silence() { --silences; }

void log(const std::string& tag, const std::string& text) {
    const std::string line = tag.empty() ? text : tag + ": " + text;
    std::lock_guard lock(log_mutex());
    if (active_capture) {
        // The owner may be walking the reference lines() gave it, and a push from here could
        // reallocate that vector.
        if (std::this_thread::get_id() != active_capture->owner_) {
            active_capture->others_lines_.push_back(line);
            return;
        }
        // Lines set aside came earlier, so they go in first to keep the order.
        active_capture->take_others_lines();
        active_capture->lines_.push_back(line);
        return;
    }
    if (silences > 0 || !echo) return;
    std::fprintf(stderr, "%s\n", line.c_str());
}

log_capture::log_capture() : owner_(std::this_thread::get_id()) {
    std::lock_guard lock(log_mutex());
    previous_ = active_capture;
    active_capture = this;
}
log_capture::~log_capture() {
    std::lock_guard lock(log_mutex());
    // Captures must end in the reverse order of their opening, or this restores the wrong one.
    active_capture = previous_;
}

void log_capture::check_owner() const {
    if (std::this_thread::get_id() != owner_) throw game_error("log capture read off the thread that opened it");
}

void log_capture::take_others_lines() const {
    for (std::string& line : others_lines_) lines_.push_back(std::move(line));
    others_lines_.clear();
}

const std::vector<std::string>& log_capture::lines() const {
    check_owner();
    std::lock_guard lock(log_mutex());
    take_others_lines();
    return lines_;
}

bool log_capture::contains(const std::string& fragment) const {
    // lines() takes the mutex itself; holding it here as well would deadlock.
    for (const auto& l : lines())
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

void log_capture::clear() {
    check_owner();
    std::lock_guard lock(log_mutex());
    others_lines_.clear();
    lines_.clear();
}

}  // namespace platform
