#include "screens/court/palace_rank_change.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixtures/records.h"
#include "fixtures/scene_stage.h"
#include "fixtures/tutorial_hands.h"
#include "fixtures/world_builder.h"
#include "screens/character/info_panel.h"
#include "screens/court/office_change.h"
#include "shell/namedcall.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/office_chart.h"

namespace {

// The court's dialog over the palace-rank change (the rule itself: tests/rules/world/palace_rank_change_test.cpp).
class palace_rank_dialog : public ::testing::Test {
protected:
    palace_rank_dialog() : ruler(w.ruler(3)) {
        dns::setjobstate();
        root::register_office_change_calls();
    }
    ~palace_rank_dialog() override { root::ontofaceact.clear(); }

    person& consort(int pjob) {
        person& p = w.add(4, 20);
        world_builder::hold_rank(p, pjob);
        return p;
    }
    void ready() {
        dns::cliveperson(false);
        dns::cpjobnum();
        ruler.eff = 100;
    }
    static std::string line(const person& p, const std::string& figure) {
        return p.rejobints(false) + " " + dns::rename(p.id()) + " " + dns::af.at("loyalty") + figure + "\n";
    }
    std::string dialog() { return s.ui.text_of(s.in_this1("yesornowithrect/Image/Text/content")); }

    world_builder w;
    scene_stage s;
    person& ruler;
};

TEST_F(palace_rank_dialog, ListsTheMovedAndAppliesOnlyOnYes) {
    person& raised = consort(6);
    person& crowded = consort(19);
    consort(1);  // untouched: not listed
    ready();
    raised.tempjob(19);
    int resumed = 0;
    root::register_call("test_resume", [&](const root::callarg&) { ++resumed; });

    root::ontofaceact = "test_resume";
    root::cchangepjob(true);
    EXPECT_EQ(dialog(), dns::af.at("askchangepjob") + dns::af.at("askchangejob1") + line(raised, "+15") +
                            line(crowded, "-10"));
    s.click("yesornowithrect/Image/nobt");
    EXPECT_EQ(raised.tempjob(), 19);  // declining keeps the pending rank
    EXPECT_EQ(raised.pjob(), 6);
    EXPECT_TRUE(root::ontofaceact.empty());

    root::ontofaceact = "test_resume";
    root::cchangepjob(true);
    s.click("yesornowithrect/Image/yesbt");
    EXPECT_EQ(raised.pjob(), 19);
    EXPECT_EQ(raised.getloyalty(ruler.id()), 30 + 15);
    EXPECT_EQ(crowded.getloyalty(ruler.id()), 30 - 10);
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(root::ontofaceact.empty());
    root::unregister_call("test_resume");
}

TEST_F(palace_rank_dialog, WithRmOnlyTheQuestionAndWithoutEffectsTheTextForNone) {
    person& p = consort(2);
    ready();
    dns::flags.set("rm", true);
    p.tempjob(19);
    root::cchangepjob(true);
    EXPECT_EQ(dialog(), dns::af.at("askchangepjob"));
    dns::flags.set("rm", false);
    p.eff = 100;  // as influential as the ruler, and a fall crowds nobody
    root::cchangepjob(true);
    EXPECT_EQ(dialog(), dns::af.at("askchangepjob") + dns::af.at("askchangejob1") + dns::af.at("noeff"));
}

TEST_F(palace_rank_dialog, WithoutAskingTheRankIsAppliedAtOnce) {
    person& p = consort(19);
    ready();
    p.tempjob(6);
    const int before = p.rejobint(false);
    root::cchangepjob(false);
    EXPECT_FALSE(s.shown("yesornowithrect"));
    EXPECT_EQ(p.pjob(), 6);
    EXPECT_TRUE(has_record(ruler, {246, before, p.id(), p.rejobint(false)}));
}

TEST_F(palace_rank_dialog, TheTutorialPointsAtTheYesThenAtThePanel) {
    person& p = consort(6);
    ready();
    dns::flags.set("ontutor", true);
    for (const char* step : {"tutor15", "tutor16"}) dns::flags.set(step, true);  // the panel's own steps are over
    root::showinfo(p.id());
    p.tempjob(19);
    root::cchangepjob(true);
    EXPECT_TRUE(dns::flags["tutor19"]);
    root::tutor_follow_targets();  // as the main screen does every frame
    EXPECT_TRUE(tutorial_hands::on_target(s, "tutor7", s.in_this1("yesornowithrect/Image/yesbt")));
    s.click("yesornowithrect/Image/yesbt");
    EXPECT_TRUE(dns::flags["tutor20"]);
    EXPECT_FALSE(s.shown("tutor7"));
    s.ui.step_frames(1);  // the panel's buttons laid out
    root::tutor_follow_targets();
    // Then at the panel's summons, which leads to the audience.
    EXPECT_TRUE(tutorial_hands::on_target(s, "tutor20", s.in_this1("info/bg/content/bts/bt0")));
    // Scrolled down to its rank line only as far as the panel reaches, not past its end into an empty half.
    const platform::ui::view& content = s.panel("info/bg/content");
    EXPECT_LE(content.position().y, std::max(0.0f, content.height() - content.parent()->height()));

    // Each step once: a later change leaves the overlays alone.
    root::tutor_show(7);
    p.tempjob(6);
    root::cchangepjob(false);
    EXPECT_TRUE(s.shown("tutor7"));
}

}  // namespace
