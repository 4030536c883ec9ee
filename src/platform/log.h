#pragma once
// The platform log: tagged debug lines, kept quiet unless asked for (echo_log, the game's --log option or the
// environment variable VYR_LOG), then written to stderr. Tests capture the lines to check what a step reported.
#include <string>
#include <thread>
#include <vector>

namespace platform {

void log(const std::string& tag, const std::string& text);
// Lines go to stderr only while this is on (off at the start).
void echo_log(bool on);
// True when the environment asks for the log: VYR_LOG set and neither empty nor "0".
bool log_asked_by_environment();

// While a silence is active, lines are dropped (benchmarks, whose loops would print a line per iteration).
// A capture opened inside it still keeps its lines.
class log_silence {
public:
    log_silence();
    ~log_silence();
    log_silence(const log_silence&) = delete;
    log_silence& operator=(const log_silence&) = delete;
};

// While a capture is active, lines are kept (and not printed) so tests can read them. It is read on the thread
// that opened it; lines from other threads (the save's worker) wait aside until that thread next logs or reads,
// so the lines it holds never change under it while a worker logs. Reading it from another thread is a
// game_error.
class log_capture {
public:
    log_capture();
    ~log_capture();
    log_capture(const log_capture&) = delete;
    log_capture& operator=(const log_capture&) = delete;
    const std::vector<std::string>& lines() const;
    bool contains(const std::string& fragment) const;
    void clear();

private:
    friend void log(const std::string&, const std::string&);
    // With the log's lock held, on the owner's thread: the other threads' lines join the owner's.
    void take_others_lines() const;
    void check_owner() const;

    mutable std::vector<std::string> lines_;        // touched on the owner's thread only
    mutable std::vector<std::string> others_lines_;  // under the log's lock
    std::thread::id owner_;
    log_capture* previous_;
};

}  // namespace platform
