#include "platform/folder_worker.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace platform::folder_worker {
namespace {

struct worker_state {
    std::thread thread;
    std::atomic<bool> done{false};
    std::mutex gate_mutex;
    std::condition_variable gate_open;
    bool held = false;     // start new jobs behind the gate
    bool gate_shut = false;  // the running job waits until this is cleared
};

thread_local bool in_worker = false;

// Never destroyed: a test fixture or benchmark world torn down at exit still joins through it.
worker_state& state() {
    static worker_state* s = new worker_state;
    return *s;
}

}  // namespace

void start(std::function<void()> job) {
    // A program leaving while a job writes (a window closed, a benchmark or test binary ending) lets the job
    // finish before the statics it writes from are torn down: the folder keeps a whole set, nothing crashes.
    static std::once_flag at_exit;
    std::call_once(at_exit, [] { std::atexit([] { join(); }); });
    join();
    worker_state& s = state();
    s.done = false;
    {
        std::lock_guard lock(s.gate_mutex);
        s.gate_shut = s.held;
    }
    s.thread = std::thread([&s, job = std::move(job)] {
        in_worker = true;
        {
            std::unique_lock lock(s.gate_mutex);
            s.gate_open.wait(lock, [&s] { return !s.gate_shut; });
        }
        job();
        s.done = true;
    });
}

bool busy() { return state().thread.joinable(); }

bool finished() { return busy() && state().done.load(); }

bool on_worker() { return in_worker; }

void join() {
    worker_state& s = state();
    if (in_worker || !s.thread.joinable()) return;
    {
        std::lock_guard lock(s.gate_mutex);
        s.gate_shut = false;
    }
    s.gate_open.notify_all();
    s.thread.join();
}

void hold(bool on) {
    std::lock_guard lock(state().gate_mutex);
    state().held = on;
}

}  // namespace platform::folder_worker
