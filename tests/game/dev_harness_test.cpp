#include <gtest/gtest.h>

#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "game/dev_harness.h"
#include "platform/log.h"
#include "world/dns.h"

namespace {
using platform::ui::view;

// A game with fewer than 1,000 history records ends the load test at its last record, and the shown log is put
// away at the end.
TEST(DevHarness, TheHistoryLoadTestEndsAtTheLastRecord) {
    world_builder w;
    scene_stage s;
    person& a = w.add();
    person& b = w.add();
    a.addhistory({1, a.id()});
    a.addhistory({2, a.id()});
    b.addhistory({3, b.id()});
    view& t0 = s.ui.canvas().add_child("alllog");
    t0.add_child("rect").add_child("content");
    t0.hide();
    root::this5 = nullptr;

    platform::log_capture log;
    s.ui.loop.start(root::testlog(t0.ref()));
    EXPECT_TRUE(t0.active());
    s.ui.loop.step_frames(2);  // one record a frame: the third is still out
    EXPECT_FALSE(log.contains("end"));
    s.ui.loop.step_frames(1);
    EXPECT_TRUE(log.contains("end"));
    EXPECT_FALSE(t0.active());
}

}  // namespace
