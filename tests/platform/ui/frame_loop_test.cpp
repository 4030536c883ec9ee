/*
 * Drives a frame loop by hand and records in which frame each piece of work runs. Callbacks,
 * updaters and coroutine routines are handed to the loop, which runs them only as step_frames or
 * advance_seconds moves it on; a routine's first stretch is the exception and runs inside start.
 * Time is counted from the steps, so the expected frame numbers are exact. Only the last test uses
 * a real clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/log.h"

namespace {

using platform::frame_loop;

TEST(FrameLoop, WaitsByFramesAndSecondsResumeInTheRightFrames) {
    frame_loop loop;
    std::vector<std::pair<std::string, long long>> fired;
    // The returned callback keeps its own copy of the label, as the parameter is gone by the time
    // it runs, but refers to the list and the loop, which outlive it.
    auto note = [&](std::string what) { return [&fired, &loop, what] { fired.emplace_back(what, loop.frame_count()); }; };
    loop.after_seconds(1.0, note("1s"));
    loop.after_frames(30, note("30f"));
    loop.after_seconds(0.25, note("0.25s"));
    loop.after_frames(1, note("1f"));
    loop.after_seconds(0.0, note("0s"));
    loop.after_seconds(std::nan(""), note("nan"));  // a bad length waits no time rather than forever
    loop.advance_seconds(2.0);
    // At the default sixty frames a second, 0.25 s is frame 15 and 1 s is frame 60. Work due in
    // the same frame runs in the order it was scheduled, as the three entries of frame 1 show.
    const std::vector<std::pair<std::string, long long>> expected{
        {"1f", 1}, {"0s", 1}, {"nan", 1}, {"0.25s", 15}, {"30f", 30}, {"1s", 60}};
    EXPECT_EQ(fired, expected);
    EXPECT_NEAR(loop.time(), 2.0, 1e-9);
    EXPECT_EQ(loop.frame_count(), 120);
}

TEST(FrameLoop, WorkScheduledDuringAFrameWaitsForALaterFrame) {
    frame_loop loop;
    std::vector<long long> frames;
    // The outer callback runs in frame 1 and the three it schedules all run in frame 2, even those
    // asking for no wait. Otherwise a callback that keeps scheduling itself with zero could hold a
    // frame open for ever.
    loop.after_frames(1, [&] {
        frames.push_back(loop.frame_count());
        loop.after_frames(1, [&] { frames.push_back(loop.frame_count()); });
        loop.after_frames(0, [&] { frames.push_back(loop.frame_count()); });  // at least the next frame
        loop.after_seconds(0.0, [&] { frames.push_back(loop.frame_count()); });
    });
    loop.step_frames(3);
    EXPECT_EQ(frames, (std::vector<long long>{1, 2, 2, 2}));
}

TEST(FrameLoop, PhasesRunInOrderAndEndOfFrameWorkRunsOnce) {
    frame_loop loop;
    std::vector<std::string> seen;
    // The updaters are registered in the reverse of their running order, so the result shows that
    // the phase decides, not the registration.
    loop.every_frame([&](double) { seen.push_back("end"); }, platform::frame_phase::end_of_frame);
    loop.every_frame([&](double) { seen.push_back("late"); }, platform::frame_phase::late_update);
    loop.every_frame([&](double) { seen.push_back("update"); });
    loop.after_frames(1, [&] {
        seen.push_back("wait");
        // Asked for during frame 1, this runs in that same frame, after the end_of_frame updater,
        // and does not come back in frame 2.
        loop.at_end_of_frame([&] { seen.push_back("once"); });
    });
    loop.step_frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"update", "wait", "late", "end", "once", "update", "late", "end"}));
}

TEST(FrameLoop, CancelledWorkNeverRuns) {
    frame_loop loop;
    int ran = 0;
    const auto wait = loop.after_frames(2, [&] { ++ran; });
    // Registered before the updater that cancels it, so it runs once in frame 1. The canceller
    // runs again in frames 2 and 3, so cancelling an id that is already gone must do no harm.
    const auto every = loop.every_frame([&](double) { ++ran; });
    // An updater cancelling another one during the same phase.
    loop.every_frame([&](double) { loop.cancel(every); }, platform::frame_phase::update);
    EXPECT_TRUE(loop.is_pending(wait));
    loop.cancel(wait);
    EXPECT_FALSE(loop.is_pending(wait));
    loop.step_frames(3);
    EXPECT_EQ(ran, 1);  // the first frame's update ran before it was cancelled
}

TEST(FrameLoop, AdvanceSecondsEndsExactlyOnTime) {
    frame_loop loop;
    std::vector<double> dts;
    loop.every_frame([&](double dt) { dts.push_back(dt); });
    // Steps of 0.02 do not divide 0.05 evenly: the frames take 0.02, 0.02 and a shortened 0.01, so
    // the loop stops on time rather than at 0.06.
    loop.advance_seconds(0.05, 0.02);
    ASSERT_EQ(dts.size(), 3u);
    EXPECT_DOUBLE_EQ(dts[0], 0.02);
    EXPECT_NEAR(dts[2], 0.01, 1e-12);
    EXPECT_NEAR(loop.time(), 0.05, 1e-12);
}

// Reference parameters of a coroutine are kept as references, so the list and the loop must live
// as long as the routine does.
platform::routine counting(std::vector<std::string>& out, frame_loop& loop) {
    out.push_back("start@" + std::to_string(loop.frame_count()));
    co_await platform::next_frame();
    out.push_back("frame@" + std::to_string(loop.frame_count()));
    co_await platform::wait_frames{3};
    out.push_back("3 frames@" + std::to_string(loop.frame_count()));
    co_await platform::wait_seconds{0.5};
    out.push_back("0.5s@" + std::to_string(loop.frame_count()));
}

TEST(FrameLoop, RoutinesRunToTheirFirstWaitAtOnceThenResumeOnTime) {
    frame_loop loop;
    std::vector<std::string> out;
    const auto id = loop.start(counting(out, loop));
    EXPECT_EQ(out, (std::vector<std::string>{"start@0"}));
    EXPECT_TRUE(loop.is_pending(id));
    // Each wait counts from the frame in which the last one ended: 0 + 1 = 1, 1 + 3 = 4, then half
    // a second is 30 frames, which gives 34. The 40 steps leave some over to show that the
    // finished routine is no longer pending.
    loop.step_frames(40);
    EXPECT_EQ(out, (std::vector<std::string>{"start@0", "frame@1", "3 frames@4", "0.5s@34"}));
    EXPECT_FALSE(loop.is_pending(id));
}

platform::routine forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await platform::next_frame();
    }
}

// self has to be a reference. The routine runs to its first wait inside start, before the id has
// been returned, so a copy would stay at 0; by the third tick the caller's variable holds the real
// id.
platform::routine stops_itself(frame_loop& loop, int& ticks, const frame_loop::task_id& self) {
    for (;;) {
        // The routine is still running when it cancels itself. It goes on to the co_await below
        // and is not resumed from there.
        if (++ticks == 3) loop.cancel(self);
        co_await platform::next_frame();
    }
}

TEST(FrameLoop, CancellingARoutineStopsIt) {
    frame_loop loop;
    int ticks = 0;
    const auto id = loop.start(forever(ticks));
    loop.step_frames(2);
    loop.cancel(id);
    loop.step_frames(5);
    // One tick comes from start itself and two from the frames stepped before the cancel.
    EXPECT_EQ(ticks, 3);

    int own_ticks = 0;
    frame_loop::task_id self = 0;
    self = loop.start(stops_itself(loop, own_ticks, self));
    loop.step_frames(5);
    EXPECT_EQ(own_ticks, 3);
    EXPECT_FALSE(loop.is_pending(self));
}

platform::routine failing(int& before) {
    ++before;
    co_await platform::next_frame();
    throw game_error("bad record");
}

TEST(FrameLoop, AFailingRoutineOrCallbackIsLoggedAndTheLoopGoesOn) {
    platform::log_capture capture;
    frame_loop loop;
    int before = 0;
    int later = 0;
    loop.start(failing(before));
    // This fails in frame 1, the same frame in which the routine throws after its wait. Both must
    // be logged, and the callback due in frame 2 must still run.
    loop.after_frames(1, [] { throw game_error("bad wait"); });
    loop.after_frames(2, [&] { ++later; });
    loop.step_frames(3);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(capture.contains("bad record"));
    EXPECT_TRUE(capture.contains("bad wait"));
}

TEST(FrameLoop, CurrentIsTheNewestLiveLoop) {
    frame_loop outer;
    {
        frame_loop inner;
        // Destroying the inner loop has to hand the role of current loop back to the outer one,
        // which is checked after the block.
        EXPECT_EQ(&frame_loop::current(), &inner);
    }
    EXPECT_EQ(&frame_loop::current(), &outer);
}

TEST(RealClock, TicksAreCapped) {
    platform::real_clock clock;
    const double dt = clock.tick();
    // The cap keeps a long pause between ticks from reaching the game as one huge step.
    EXPECT_GE(dt, 0.0);
    EXPECT_LE(dt, platform::real_clock::max_frame_seconds);
}

}  // namespace
