/*
 * Checks shell services that need no screen: calls bound to a name and run through namedcall, the
 * month counter, and the queue of notices. The handlers and the counters are global, so SetUp
 * resets the game's variables and the screen calls, and a test that binds a name unbinds it again.
 */
#include <gtest/gtest.h>

#include <climits>

#include "fixtures/world_builder.h"
#include "game/game_reset.h"
#include "platform/log.h"
#include "shell/namedcall.h"
#include "shell/notices.h"
#include "shell/resources.h"
#include "shell/screen_calls.h"
#include "shell/topbar.h"
#include "world/dns.h"

namespace {

class ShellServices : public ::testing::Test {
protected:
    void SetUp() override {
        root::varinit();
        screen_calls::clear();
    }
};

TEST_F(ShellServices, NamedCallRunsTheBoundHandlerWithItsArgument) {
    std::vector<root::callarg> seen;
    root::register_call("test_answer", [&](const root::callarg& a) { seen.push_back(a); });
    root::namedcall("test_answer");
    root::namedcall("test_answer", 7);
    root::namedcall("test_answer", std::vector<int>{1, 2});
    ASSERT_EQ(seen.size(), 3u);
    // A call without an argument still hands the handler a callarg, holding monostate.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(seen[0]));
    EXPECT_EQ(std::get<int>(seen[1]), 7);
    EXPECT_EQ(std::get<std::vector<int>>(seen[2]), (std::vector<int>{1, 2}));
    root::unregister_call("test_answer");
    EXPECT_FALSE(root::has_call("test_answer"));
}

TEST_F(ShellServices, UnknownNameLogsAndDoesNothing) {
    platform::log_capture log;
    root::namedcall("no_such_method");
    EXPECT_TRUE(log.contains("no_such_method"));
}

TEST_F(ShellServices, HandlerMayRebindItsOwnName) {
    int calls = 0;
    // The handler replaces itself while it is running, so namedcall must not depend on the table's
    // entry staying in place during the call.
    root::register_call("test_chain", [&](const root::callarg&) {
        ++calls;
        root::register_call("test_chain", [&](const root::callarg&) { calls += 10; });
    });
    root::namedcall("test_chain");
    root::namedcall("test_chain");
    // 1 from the first handler and 10 from its replacement. Had the replacement also run within
    // the first call, the sum would be 21.
    EXPECT_EQ(calls, 11);
    root::unregister_call("test_chain");
}

TEST_F(ShellServices, MonthReadsTheClockCounter) {
    // varinit in SetUp leaves the month at zero.
    EXPECT_EQ(root::month(), 0);
    dns::ints.set("month", 4);
    EXPECT_EQ(root::month(), 4);
}

TEST_F(ShellServices, NoticesAreDroppedWhileLoyaltyFiguresAreHidden) {
    root::addchangelo({16, 3, 12, 5});
    dns::flags.set("rm", true);
    root::addchangelo({17, 3, 12, 5});
    ASSERT_EQ(root::lotexts.size(), 1u);
    EXPECT_EQ(root::lotexts[0], (noticerecord{16, 3, 12, 5}));
    // A reset empties the queue and also clears the flag that hides the figures, so notices are
    // taken again afterwards.
    root::varinit();
    EXPECT_TRUE(root::lotexts.empty());
    EXPECT_FALSE(dns::flags["rm"]);
}

}  // namespace
