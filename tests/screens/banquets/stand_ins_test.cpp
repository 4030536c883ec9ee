// The naming and punishment dialogs as the event queue meets them before they are drawn: each answers its caller
// exactly once, after the caller's own work.
#include <gtest/gtest.h>

#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "screens/banquets/naming.h"
#include "screens/banquets/punishment.h"
#include "shell/namedcall.h"
#include "world/dns.h"
#include "world/names.h"

namespace {

struct answers {
    platform::frame_loop loop;
    world_builder w;
    person& king = w.ruler();
    int count = 0;
    answers() {
        root::register_call("answered", [this](const root::callarg&) { ++count; });
    }
    ~answers() { root::unregister_call("answered"); }
};

TEST(NamingStandIn, KeepsTheDefaultNameAndAnswersAFrameLater) {
    answers t;
    dns::namef3 = {"德", "文", "明月光"};
    dns::namef4 = {"兰", "芳", "兰", "明月"};
    dns::helps.set("hnamel", "李");
    dns::helps.set("hnamef0", "昭");
    dns::helps.set("hnamef1", "宁");
    struct row {
        int sex, drawn;
        bool custom;
        int namef;
        const char* given;
    };
    const row rows[] = {
        {4, 1, false, 1, "芳"},
        {4, 2, false, 0, "兰"},       // a repeated name is kept as its first place in the list
        {3, 2, true, 2, "明月"},      // cut to two characters; not in the men's list: the next free custom slot
    };
    for (const auto& r : rows) {
        person& c = t.w.child(t.king, nullptr, 0, r.sex);
        c.namels(false);
        const int before = t.count;
        {
            scripted_random draw({static_cast<double>(r.drawn)});
            root::showrename(0, 0, c.id(), "answered");
        }
        EXPECT_EQ(t.count, before) << r.given;  // the caller finishes first
        t.loop.step_frames(3);
        EXPECT_EQ(t.count, before + 1) << r.given;
        EXPECT_EQ(c.namefs(), r.custom) << r.given;
        EXPECT_EQ(c.namef(), r.namef) << r.given;
        EXPECT_EQ(dns::rename(c.id()), std::string("李") + r.given);
        EXPECT_TRUE(c.oc());
    }
    EXPECT_EQ(dns::helps["hnamef2"], "明月");
    EXPECT_FALSE(dns::helps.contains("hnamef3"));
}

TEST(PunishmentStandIn, AnswersOnceAtOnceWhenItCannotOpenElseAfterTheChoice) {
    answers t;
    person& a = t.w.add(3, 40);
    person& dead = t.w.add(3, 40);
    dead.live(false);
    struct row {
        const char* what;
        caserecord content;
        bool at_once;
    };
    const row rows[] = {
        {"a conviction", {36, 27, -1, a.id(), 1}, false},
        {"with a third person", {39, 8, t.king.id(), a.id(), 1, t.king.id()}, false},
        {"a source outside the trials", {40, 27, -1, a.id(), 1}, true},
        {"an unknown accused", {37, 1, -1, 999, 1}, true},
        {"an unknown third person", {36, 16, -1, a.id(), 1, 999}, true},
        {"a dead accused", {38, 2, -1, dead.id(), 1}, true},
    };
    for (const auto& r : rows) {
        const int before = t.count;
        dns::ongame = true;
        platform::log_capture log;
        root::showpunish(r.content, "answered");
        EXPECT_TRUE(log.contains("showpunish")) << r.what;
        EXPECT_EQ(t.count, before + (r.at_once ? 1 : 0)) << r.what;
        t.loop.step_frames(3);
        EXPECT_EQ(t.count, before + 1) << r.what;
        if (!r.at_once) {
            EXPECT_TRUE(dns::ongame) << r.what;
        }
    }
    EXPECT_FALSE(dns::ongame);  // a dead accused leaves the game busy, as the picker would
    dns::ongame = true;
}

}  // namespace
