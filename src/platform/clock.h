#pragma once
// The frame loop and the clock: everything in the game happens on one thread, one frame after another.
//
// A frame runs, in order: the per-frame updates (phase `update`), the waits that are due (callbacks and routines
// resumed after N frames or N seconds, in the order they were scheduled), the late updates (phase `late_update`:
// layout), then the end-of-frame work (phase `end_of_frame`: views destroyed during the frame go away).
//
// The game drives the loop with a real_clock (one run_frame per presented frame); tests drive it with the virtual
// clock (step_frames, advance_seconds) and never sleep. A wait of n frames resumes in the n-th frame that starts
// after it was scheduled (at least the next one); a wait of s seconds resumes in the first later frame whose time
// has reached the scheduling time + s.
//
// Routines are C++ coroutines that wait with `co_await platform::wait_frames(n)` / `wait_seconds(s)` /
// `next_frame()`; `start` runs one up to its first wait at once. An exception escaping a callback or a routine is
// written to the platform log (tag "frame") and ends only that piece of work.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class frame_loop;

enum class frame_phase { update, late_update, end_of_frame };

// A coroutine driven by the frame loop. Create by calling a function returning `routine`; hand it to
// frame_loop::start, which owns it from then on.
class routine {
public:
    struct promise_type {
        frame_loop* loop = nullptr;
        std::uint64_t id = 0;
        routine get_return_object() { return routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using handle = std::coroutine_handle<promise_type>;

    routine(routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    routine& operator=(routine&& other) noexcept;
    routine(const routine&) = delete;
    routine& operator=(const routine&) = delete;
    ~routine();

private:
    friend class frame_loop;
    explicit routine(handle h) : handle_(h) {}
    handle release() { auto h = handle_; handle_ = {}; return h; }
    handle handle_;
};

class frame_loop {
public:
    using task_id = std::uint64_t;
    static constexpr double default_frame_seconds = 1.0 / 60.0;

    frame_loop();
    ~frame_loop();
    frame_loop(const frame_loop&) = delete;
    frame_loop& operator=(const frame_loop&) = delete;

    // The loop constructed last and still alive (the game has one); game_error when there is none.
    static frame_loop& current();
    static frame_loop* current_or_null();

    // --- scheduling (ids stay valid until the work ends or is cancelled) ---
    // Called every frame with the frame's length in seconds, in registration order within its phase.
    task_id every_frame(std::function<void(double dt)> fn, frame_phase phase = frame_phase::update);
    task_id after_frames(int frames, std::function<void()> fn);
    task_id after_seconds(double seconds, std::function<void()> fn);
    // Once, at the end of the frame under way (or of the next frame when called between frames).
    task_id at_end_of_frame(std::function<void()> fn);
    // Runs the routine up to its first wait now; its id cancels it.
    task_id start(routine r);
    void cancel(task_id id);
    bool is_pending(task_id id) const;
    // Loop seconds until the next wait or end-of-frame call is due: 0 when one is due at the next frame (frame
    // waits too), infinity when none is pending. Every-frame work is not counted.
    double seconds_until_due() const;

    // --- running ---
    // One frame of `dt` seconds.
    void run_frame(double dt);
    bool in_frame() const { return in_frame_; }
    long long frame_count() const { return frame_; }  // frames started so far
    double time() const { return time_; }              // seconds since the loop began
    double delta_time() const { return delta_; }       // length of the frame under way (or the last one)

    // --- the virtual clock (tests) ---
    void step_frames(int frames, double frame_seconds = default_frame_seconds);
    // Runs frames of `frame_seconds` until exactly `seconds` have passed (the last frame may be shorter).
    void advance_seconds(double seconds, double frame_seconds = default_frame_seconds);

    // Used by the wait awaitables; not for screens.
    void resume_after_frames(routine::handle h, int frames);
    void resume_after_seconds(routine::handle h, double seconds);

private:
    struct task;
    struct state;
    void resume_routine(routine::handle h);
    std::unique_ptr<state> state_;
    long long frame_ = 0;
    double time_ = 0.0;
    double delta_ = 0.0;
    bool in_frame_ = false;
    frame_loop* previous_ = nullptr;
};

// --- awaitables for routines ---

struct wait_frames {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(routine::handle h) const { h.promise().loop->resume_after_frames(h, frames); }
    void await_resume() const noexcept {}
};

inline wait_frames next_frame() { return wait_frames{1}; }

struct wait_seconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(routine::handle h) const { h.promise().loop->resume_after_seconds(h, seconds); }
    void await_resume() const noexcept {}
};

// The real clock of the game: seconds from a steady clock, and the length of each frame for run_frame.
class real_clock {
public:
    // A frame longer than this (a stall, a debugger stop) counts as this long, so waits do not all fire at once.
    static constexpr double max_frame_seconds = 0.25;
    real_clock();
    double now() const;  // seconds since construction
    // Seconds since the previous tick (or construction), capped at max_frame_seconds, or at `cap` (the window
    // loop after a wait of its own choosing, whose length is real game time).
    double tick();
    double tick(double cap);

private:
    double last_ = 0.0;
    long long origin_ns_ = 0;
};

}  // namespace platform
