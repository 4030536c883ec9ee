// The controller's timed steps of the online flows: the wait icon's delayed hides, giving up on a transfer, the
// delayed call by name with its clone, and the reachability check with its ping of the server.
#include <gtest/gtest.h>

#include "fixtures/shell_scene.h"
#include "online/net_check.h"
#include "online/waits.h"
#include "online_world.h"
#include "platform/ui/view.h"

namespace {

using namespace online_test;

// Each hide waits its own seconds on the frame clock; by name, as a follow-up sends it. A give-up without a
// transfer only hides the icon: it shows nothing and leaves didnetwork.
TEST(TimedWaits, EachHidesTheIconAfterItsSeconds) {
    const std::pair<const char*, double> rows[] = {{"waitdiswaiticon", 20.0}, {"test2", 15.0}, {"forcetimeout", 15.0}};
    for (const auto& [name, seconds] : rows) {
        SCOPED_TRACE(name);
        shell_scene s;
        platform::log_capture log;
        root::didnetwork = false;
        root::showwaiticon();
        root::namedcall(name);
        s.ui.advance_seconds(seconds - 0.1);
        EXPECT_TRUE(s.shown("waiticon"));
        s.ui.advance_seconds(0.2);
        EXPECT_FALSE(s.shown("waiticon"));
        EXPECT_FALSE(root::didnetwork);
        EXPECT_FALSE(s.shown("helps"));
    }
}

// A transfer still running after 15 s is aborted; the tip "联网失败" comes only when no request has ended before.
TEST(TimedWaits, ForcetimeoutAbortsARunningTransfer) {
    for (const bool ended_before : {false, true}) {
        SCOPED_TRACE(ended_before);
        shell_scene s;
        kernel_world w{&s.ui.loop};
        w.server.answer("getv1.php", canned{"13", 200, true});
        root::didnetwork = ended_before;
        auto t = online::http().post(w.server.base() + "getv1.php", {}, 60.0, s.ui.loop.time());
        root::showwaiticon();
        s.ui.loop.start(root::forcetimeout(t));
        s.ui.advance_seconds(14.9);
        EXPECT_FALSE(t->done);
        EXPECT_EQ(online::http().in_flight(), 1u);
        s.ui.advance_seconds(0.2);
        EXPECT_TRUE(t->done);
        EXPECT_FALSE(t->ok);
        EXPECT_EQ(t->error, "aborted");
        EXPECT_EQ(online::http().in_flight(), 0u);
        EXPECT_FALSE(s.shown("waiticon"));
        EXPECT_TRUE(root::didnetwork);
        EXPECT_EQ(s.shown("helps"), !ended_before);
        if (!ended_before) {
            EXPECT_EQ(s.panel("helps/Image/Text").text_value(), "联网失败");
        }
    }
}

// A transfer that ended is left as it ended.
TEST(TimedWaits, ForcetimeoutLeavesAnEndedTransfer) {
    shell_scene s;
    kernel_world w{&s.ui.loop};
    w.server.answer("getv1.php", canned{"13"});
    auto t = online::http().post(w.server.base() + "getv1.php", {}, 60.0, s.ui.loop.time());
    for (int i = 0; i < 200 && !t->done; ++i) {
        online::http().wait(50);
        online::http().poll(s.ui.loop.time());
    }
    ASSERT_TRUE(t->ok);
    s.ui.loop.start(root::forcetimeout(t));
    s.ui.advance_seconds(15.1);
    EXPECT_TRUE(t->ok);
    EXPECT_EQ(t->body, "13");
}

// The delayed call sends its name after its time, with the clone while it lives; a clone destroyed meanwhile
// and an empty name do nothing at all.
TEST(TimedWaits, Waittime0CallsByNameWithItsCloneWhileItLives) {
    struct row {
        const char* func;
        bool clone_given;
        bool clone_destroyed;
        int calls;
        bool with_clone;
    };
    const row rows[] = {
        {"delayed1", true, false, 1, true},
        {"delayed1", true, true, 1, false},
        {"delayed1", false, false, 1, false},
        {"", true, true, 0, false},
        {"", true, false, 0, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.func) + (r.clone_given ? " clone" : "") + (r.clone_destroyed ? " destroyed" : ""));
        shell_scene s;
        platform::log_capture log;
        int calls = 0;
        platform::ui::view* got = nullptr;
        root::register_call("delayed1", [&](const root::callarg& a) {
            ++calls;
            if (const auto* v = std::get_if<platform::ui::view_ref>(&a)) got = v->get();
        });
        platform::ui::view& clone = root::this1->add_child("clone1");
        s.ui.loop.start(root::waittime0(2.5, r.func, r.clone_given ? clone.ref() : platform::ui::view_ref{}));
        if (r.clone_destroyed) clone.destroy();
        s.ui.advance_seconds(2.4);
        EXPECT_EQ(calls, 0);
        s.ui.advance_seconds(0.2);
        EXPECT_EQ(calls, r.calls);
        EXPECT_EQ(got, r.with_clone ? &clone : nullptr);
        EXPECT_FALSE(log.contains("namedcall: no method named \"\""));
        root::unregister_call("delayed1");
    }
}

struct checker_world {
    shell_scene s;
    kernel_world w{&s.ui.loop};
    checker_world() { root::ping.reset(); }
    ~checker_world() { root::ping.reset(); }
    std::string line() { return s.panel("errtext").text_value(); }
    void await_ping() {
        for (int i = 0; i < 200 && root::ping && !root::ping->done(); ++i) {
            root::ping->wait(50);
            s.ui.loop.step_frames(1, 0.0);
        }
        s.ui.loop.step_frames(1, 0.0);
    }
};

// The reachability goes to the diagnostic line, each check after the last; the ping goes to the server of the
// setting, here the local one, and begins at the run's time.
TEST(InternetChecker, TheReachabilityTextAndAPingOfTheServer) {
    checker_world c;
    c.s.prefs().set(online::server_setting, c.w.server.host());
    c.s.ui.advance_seconds(2.5);
    root::namedcall("InternetChecker");
    EXPECT_EQ(c.line(), "连接成功");
    EXPECT_TRUE(c.s.shown("errtext"));
    ASSERT_TRUE(root::ping);
    EXPECT_EQ(root::ping->address(), c.w.server.host());
    EXPECT_FLOAT_EQ(root::pingStartTime, static_cast<float>(c.s.ui.loop.time()));
    c.await_ping();
    EXPECT_TRUE(root::ping->done());
    EXPECT_TRUE(root::ping->answered());
    EXPECT_TRUE(c.w.log.contains("ping: " + c.w.server.host() + " answered in 0 ms")) << "the frame clock stood";

    online::set_reachability([] { return false; });
    root::InternetChecker();
    EXPECT_EQ(c.line(), "连接成功连接失败11");
}

// Without a server set, or with a server named rather than numbered, there is nothing to ping; the line is
// written all the same.
TEST(InternetChecker, NoAddressNoPing) {
    const std::pair<const char*, const char*> rows[] = {{"", "ping: no server address"},
                                                        {"user@host", "ping: no server address"},
                                                        {"game.example.org", "ping: game.example.org is not an IPv4 address"}};
    for (const auto& [setting, logged] : rows) {
        SCOPED_TRACE(setting);
        checker_world c;
        c.s.prefs().set(online::server_setting, setting);
        root::InternetChecker();
        EXPECT_EQ(c.line(), "连接成功");
        EXPECT_FALSE(root::ping);
        EXPECT_TRUE(c.w.log.contains(logged));
    }
}

}  // namespace
