#include "platform/log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/error.h"

namespace {

using lines = std::vector<std::string>;

void log_on_another_thread(const std::string& text) {
    std::thread other([text] { platform::log("worker", text); });
    other.join();
}

// The save's worker logs while the main thread reads its capture: the lines the main thread holds stay as they
// are until it reads again, and then every line is there in the order logged.
TEST(LogCapture, AnotherThreadsLinesJoinOnlyWhenTheOwnerLogsOrReads) {
    platform::log_capture capture;
    platform::log("main", "a");
    const lines& held = capture.lines();
    ASSERT_EQ(held, lines{"main: a"});
    log_on_another_thread("b");
    EXPECT_EQ(held.size(), 1u);  // not grown under the reader
    platform::log("main", "c");
    log_on_another_thread("d");
    EXPECT_EQ(capture.lines(), (lines{"main: a", "worker: b", "main: c", "worker: d"}));
    EXPECT_TRUE(capture.contains("worker: d"));
}

TEST(LogCapture, ClearingDropsWhatOtherThreadsLoggedBefore) {
    platform::log_capture capture;
    platform::log("main", "a");
    log_on_another_thread("b");
    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(capture.contains("worker"));
}

TEST(LogCapture, ReadingOffTheOpeningThreadIsAnError) {
    platform::log_capture capture;
    bool refused = false;
    std::thread other([&] {
        try {
            capture.lines();
        } catch (const game_error&) {
            refused = true;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
}

}  // namespace
