/*
 * Runs timed work frame by frame: scheduling calls put records into the loop's shared state, and
 * run_frame moves the frame number and the time on, picks the records that are due and runs them.
 * A coroutine enters through start, and its co_await puts its handle into the same wait list as
 * plain callbacks, so both follow one order. The steady clock at the end supplies frame lengths
 * for run_frame.
 */
#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <variant>

#include "platform/error.h"
#include "platform/log.h"

namespace platform {

namespace {

// Negative or not-a-number lengths count as 0.
double non_negative(double seconds) { return seconds > 0.0 ? seconds : 0.0; }

// Waits compare times with a little slack: frame lengths summed in floating point drift by far less than this.
constexpr double time_slack = 1e-9;

// Head of a chain linked by previous_: the destructor hands the place back, so loops must end in
// reverse order of construction.
frame_loop* current_loop = nullptr;

void log_failure(const char* what_kind, const std::exception& e) {
    log("frame", std::string(what_kind) + " failed: " + e.what());
}

}  // namespace

// --- routine -----------------------------------------------------------------------------------------------------

void routine::promise_type::unhandled_exception() {
    // Rethrowing recovers the exception's type. The coroutine then reaches its final suspend, so
    // resume_routine finds it done and frees it.
    try {
        throw;
    } catch (const std::exception& e) {
        log_failure("routine", e);
    } catch (...) {
        log("frame", "routine failed");
    }
}

routine& routine::operator=(routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

routine::~routine() {
    if (handle_) handle_.destroy();
}

// --- frame loop --------------------------------------------------------------------------------------------------

struct frame_loop::task {
    task_id id = 0;
    std::uint64_t order = 0;    // scheduling order: due work runs in it
    long long due_frame = 0;    // the first frame it may run in
    double due_time = 0.0;      // and the time that frame must have reached
    std::function<void()> fn;   // a callback, or
    routine::handle coroutine;  // a routine to resume
};

struct frame_loop::state {
    struct updater {
        task_id id;
        frame_phase phase;
        std::function<void(double)> fn;
    };
    std::vector<updater> updaters;
    std::vector<task> waits;
    std::vector<task> end_of_frame;
    std::vector<routine::handle> routines;  // every routine started and not yet finished
    routine::handle running;                // the routine being resumed now
    bool running_cancelled = false;         // it cancelled itself: destroy it once it suspends
    task_id next_id = 1;
    std::uint64_t next_order = 1;
};

frame_loop::frame_loop() : state_(std::make_unique<state>()), previous_(current_loop) { current_loop = this; }

frame_loop::~frame_loop() {
    for (auto h : state_->routines) h.destroy();
    if (current_loop == this) current_loop = previous_;
}

frame_loop& frame_loop::current() {
    if (!current_loop) throw game_error("no frame loop is running");
    return *current_loop;
}

frame_loop* frame_loop::current_or_null() { return current_loop; }

frame_loop::task_id frame_loop::every_frame(std::function<void(double)> fn, frame_phase phase) {
    const task_id id = state_->next_id++;
    state_->updaters.push_back({id, phase, std::move(fn)});
    return id;
}

frame_loop::task_id frame_loop::after_frames(int frames, std::function<void()> fn) {
    const task_id id = state_->next_id++;
    // In frame 10, a count of 3 gives due frame 13, and 0 or less gives 11. Due time 0.0 is met in
    // any frame.
    state_->waits.push_back({id, state_->next_order++, frame_ + std::max(frames, 1), 0.0, std::move(fn), {}});
    return id;
}

frame_loop::task_id frame_loop::after_seconds(double seconds, std::function<void()> fn) {
    const task_id id = state_->next_id++;
    // At time 2.0, a wait of 0.5 is due at 2.5. The due frame keeps a 0-second wait out of the
    // current frame.
    state_->waits.push_back({id, state_->next_order++, frame_ + 1, time_ + non_negative(seconds), std::move(fn), {}});
    return id;
}

frame_loop::task_id frame_loop::at_end_of_frame(std::function<void()> fn) {
    const task_id id = state_->next_id++;
    state_->end_of_frame.push_back({id, state_->next_order++, 0, 0.0, std::move(fn), {}});
    return id;
}

frame_loop::task_id frame_loop::start(routine r) {
    routine::handle h = r.release();
    if (!h) return 0;
    const task_id id = state_->next_id++;
    // This precedes the first resume because a wait reads loop and id from the promise, and a
    // routine that finishes at once is unlisted and destroyed in resume_routine; its id is then no
    // longer pending.
    h.promise().loop = this;
    h.promise().id = id;
    state_->routines.push_back(h);
    resume_routine(h);
    return id;
}

void frame_loop::resume_routine(routine::handle h) {
    auto& s = *state_;
    s.running = h;
    s.running_cancelled = false;
    h.resume();
    s.running = {};
    // The final suspend keeps a finished coroutine's frame alive until it is destroyed here. A
    // routine that cancelled itself ran on to its next co_await and may have queued a new wait,
    // which must go too or it would hold a dead handle.
    if (s.running_cancelled || h.done()) {
        std::erase(s.routines, h);
        std::erase_if(s.waits, [h](const task& t) { return t.coroutine == h; });
        h.destroy();
    }
    s.running_cancelled = false;
}

void frame_loop::resume_after_frames(routine::handle h, int frames) {
    // The wait carries the routine's own id, so cancelling the routine also removes its wait.
    state_->waits.push_back({h.promise().id, state_->next_order++, frame_ + std::max(frames, 1), 0.0, {}, h});
}

void frame_loop::resume_after_seconds(routine::handle h, double seconds) {
    state_->waits.push_back(
        {h.promise().id, state_->next_order++, frame_ + 1, time_ + non_negative(seconds), {}, h});
}

void frame_loop::cancel(task_id id) {
    std::erase_if(state_->updaters, [id](const state::updater& u) { return u.id == id; });
    std::erase_if(state_->waits, [id](const task& t) { return t.id == id; });
    std::erase_if(state_->end_of_frame, [id](const task& t) { return t.id == id; });
    auto& rs = state_->routines;
    for (auto it = rs.begin(); it != rs.end(); ++it) {
        if (it->promise().id == id) {
            if (*it == state_->running) {
                // Cancelled from inside itself: it is destroyed as soon as it suspends.
                state_->running_cancelled = true;
            } else {
                // The handle is copied because erase invalidates the iterator, hence also the
                // break. It leaves the list before destroy, which runs the destructors of the
                // routine's locals, and those may call into the loop.
                routine::handle h = *it;
                rs.erase(it);
                h.destroy();
            }
            break;
        }
    }
}

bool frame_loop::is_pending(task_id id) const {
    const auto& s = *state_;
    auto same = [id](const auto& x) { return x.id == id; };
    return std::any_of(s.updaters.begin(), s.updaters.end(), same) ||
           std::any_of(s.waits.begin(), s.waits.end(), same) ||
           std::any_of(s.end_of_frame.begin(), s.end_of_frame.end(), same) ||
           std::any_of(s.routines.begin(), s.routines.end(), [id](routine::handle h) { return h.promise().id == id; });
}

double frame_loop::seconds_until_due() const {
    const auto& s = *state_;
    if (!s.end_of_frame.empty()) return 0.0;
    double soonest = std::numeric_limits<double>::infinity();
    // At time 2.0, a wait due at 2.5 gives 0.5. Frame waits have due time 0.0, so they clamp to 0.
    for (const task& t : s.waits) soonest = std::min(soonest, std::max(0.0, t.due_time - time_));
    return soonest;
}

void frame_loop::run_frame(double dt) {
    if (in_frame_) throw game_error("run_frame called inside a frame");
    in_frame_ = true;
    ++frame_;
    delta_ = non_negative(dt);
    time_ += delta_;
    auto& s = *state_;

    auto run_phase = [&](frame_phase phase) {
        // Ids, not positions: an update may add or cancel updaters.
        std::vector<task_id> ids;
        // An updater added to this phase while it runs is not among the ids and starts in the next
        // frame; one added for a later phase still runs in this one.
        for (auto& u : s.updaters)
            if (u.phase == phase) ids.push_back(u.id);
        for (task_id id : ids) {
            auto it = std::find_if(s.updaters.begin(), s.updaters.end(), [id](const auto& u) { return u.id == id; });
            if (it == s.updaters.end()) continue;
            // Adding an updater can also move the vector's storage, which would destroy a function
            // called in place.
            auto fn = it->fn;  // the updater may cancel itself
            try {
                fn(delta_);
            } catch (const std::exception& e) {
                log_failure("update", e);
            }
        }
    };

    run_phase(frame_phase::update);

    // Due waits, in scheduling order; what they schedule runs in a later frame.
    std::vector<task> due;
    // Due waits are moved out first, because a callback may append to waits. Without the slack,
    // sixty frames of 1/60 could sum to just under 1.0 and a one-second wait would slip by a
    // frame.
    for (auto it = s.waits.begin(); it != s.waits.end();) {
        if (it->due_frame <= frame_ && time_ + time_slack >= it->due_time) {
            due.push_back(std::move(*it));
            it = s.waits.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const task& a, const task& b) { return a.order < b.order; });
    for (auto& t : due) {
        if (t.coroutine) {
            // It may have been cancelled by work that ran before it in this frame.
            auto it = std::find(s.routines.begin(), s.routines.end(), t.coroutine);
            if (it == s.routines.end()) continue;
            resume_routine(t.coroutine);
        } else if (t.fn) {
            try {
                t.fn();
            } catch (const std::exception& e) {
                log_failure("wait", e);
            }
        }
    }

    run_phase(frame_phase::late_update);
    run_phase(frame_phase::end_of_frame);

    // One-shot end-of-frame work, including what it schedules for this same frame.
    while (!s.end_of_frame.empty()) {
        std::vector<task> batch;
        // The swap leaves an empty list for callbacks to add to while the batch is walked. A
        // callback that schedules itself again here each time would keep the frame from ending.
        batch.swap(s.end_of_frame);
        for (auto& t : batch) {
            try {
                t.fn();
            } catch (const std::exception& e) {
                log_failure("end of frame", e);
            }
        }
    }
    in_frame_ = false;
}

void frame_loop::step_frames(int frames, double frame_seconds) {
    for (int i = 0; i < frames; ++i) run_frame(frame_seconds);
}

void frame_loop::advance_seconds(double seconds, double frame_seconds) {
    // The negated test also refuses not-a-number; a length of 0 would leave the loop below without
    // progress.
    if (!(frame_seconds > 0.0)) throw game_error("advance_seconds needs a positive frame length");
    double left = seconds;
    while (left > time_slack) {
        // For 0.25 seconds in frames of 0.1 the lengths are 0.1, 0.1 and 0.05. The slack lets the
        // last frame absorb a rounding remainder instead of leaving a tiny extra frame.
        const double dt = left > frame_seconds + time_slack ? frame_seconds : left;
        run_frame(dt);
        left -= dt;
    }
}

// --- real clock --------------------------------------------------------------------------------------------------

namespace {
long long steady_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

real_clock::real_clock() : origin_ns_(steady_ns()) {}

double real_clock::now() const { return static_cast<double>(steady_ns() - origin_ns_) * 1e-9; }

double real_clock::tick() { return tick(max_frame_seconds); }

double real_clock::tick(double cap) {
    const double t = now();
    const double dt = std::min(t - last_, cap);
    // The full time is stored, so what the cap cuts off is dropped: with a cap of 0.25, a 3-second
    // stall returns 0.25 and the next tick counts from the end of the stall.
    last_ = t;
    return std::max(dt, 0.0);
}

}  // namespace platform
