/*
 * Opens the office-change dialog on a small built world and checks its text and both answers. An
 * official receives a pending office through tempjob, cchangejob(true, -1) puts the question, and
 * a click on the no or yes button either leaves the change pending or turns it into the real job.
 * The call named in root::ontofaceact is global state that either answer clears, but yes alone
 * runs it.
 */
#include "screens/court/office_change.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "platform/random.h"
#include "shell/namedcall.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

// The court's dialog over the office change (the rule itself: tests/rules/world/office_change_test.cpp).
class office_change : public ::testing::Test {
protected:
    // A first meeting with the ruler draws lots; a fixed seed keeps the figures apart from the tests run before.
    office_change() : ruler(w.ruler()) {
        platform::seed_random(1);
        root::register_office_change_calls();
    }
    ~office_change() override { root::ontofaceact.clear(); }

    void ready() {
        dns::cliveperson(false);
        ruler.eff = 100;
    }
    int loyalty_to_ruler(const person& p) const { return p.getloyalty(ruler.id()); }
    std::string dialog() { return s.ui.text_of(s.in_this1("yesornowithrect/Image/Text/content")); }

    // Declared before ruler on purpose: members are initialised in this order, and ruler is a
    // reference obtained from w.
    world_builder w;
    scene_stage s;
    person& ruler;
};

TEST_F(office_change, TheDialogListsTheMovedAndAppliesOnlyOnYes) {
    person& a = w.official(0, 4);
    w.official(0, 0);  // untouched: not listed
    ready();
    a.tempjob(24);
    // Built while 24 is still pending, because the dialog names the person by that state; +59 is
    // the gain that lifts the loyalty from 30 to 89 below.
    const std::string line = a.rejobints(false) + " " + dns::rename(a.id()) + " " + dns::af.at("loyalty") + "+59\n";
    int resumed = 0;
    root::register_call("test_resume", [&](const root::callarg&) { ++resumed; });

    root::ontofaceact = "test_resume";
    root::cchangejob(true, -1);
    EXPECT_EQ(dialog(), dns::af.at("askchangejob") + dns::af.at("askchangejob1") + line);
    s.click("yesornowithrect/Image/nobt");
    EXPECT_EQ(a.tempjob(), 24);  // declining keeps the pending change
    EXPECT_TRUE(root::ontofaceact.empty());
    EXPECT_EQ(resumed, 0);

    root::ontofaceact = "test_resume";
    root::cchangejob(true, -1);
    s.click("yesornowithrect/Image/yesbt");
    EXPECT_EQ(a.job(), 24);
    EXPECT_EQ(loyalty_to_ruler(a), 30 + 59);
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(root::ontofaceact.empty());  // sent once

    dns::flags.set("rm", true);
    a.tempjob(0);
    root::cchangejob(true, -1);
    EXPECT_EQ(dialog(), dns::af.at("askchangejob"));
    dns::flags.set("rm", false);
    // With nothing pending the list is empty, so the text for no effects takes its place.
    a.tempjob(-1);
    root::cchangejob(true, -1);
    EXPECT_EQ(dialog(), dns::af.at("askchangejob") + dns::af.at("askchangejob1") + dns::af.at("noeff"));
    root::unregister_call("test_resume");
}

}  // namespace
