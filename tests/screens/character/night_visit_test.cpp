/*
 * Plays the night visit on a stage with a ruler and courtiers and reads back what the player would
 * notice. A test makes the persons, sets the points, opens an audience with meet(), then starts
 * the visit by act2 directly or by the bar's button bt2. The outcome is read from the spoken line,
 * the tip, the person's flag 5 and visit count, and the points left. An accepted visit ends in a
 * wait for a click or a timer, which closes the audience. Flags, points and registered calls are
 * global, so a test sets those it depends on first.
 */
#include "screens/character/night_visit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/highest_random.h"
#include "fixtures/records.h"
#include "fixtures/steady_random.h"
#include "fixtures/tutorial_hands.h"
#include "platform/random.h"
#include "screens/character/audience_actions.h"
#include "screens/character/audience_scene.h"
#include "screens/character/wait_click.h"
#include "shell/namedcall.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

class night_visit : public audience_scene {
protected:
    // The call registry outlives the test, and the handler for "counted" holds a reference to a
    // local of its test, so it must be gone before a later wait could send that name.
    ~night_visit() override {
        root::unregister_call("counted");
        dns::flags.set("pal3", false);
        dns::ints.set("waitpal3", 0);
    }
    // The rules without the bar, which offers the visit only to some.
    static void visit() { root::act2(); }
    // The count must be exactly 1, so a visit booked twice fails too. A person who had flag 5
    // beforehand is told apart by the count alone.
    bool visited(const person& p) const { return p.flags.contains(5) && p.sexnum() == 1; }
    person& mighty(int love) {
        person& p = courtier(love);
        p.isbahu = true;
        return p;
    }
};

TEST_F(night_visit, TheAnswerFollowsTheFirstRuleThatFits) {
    struct visit_case {
        const char* what;
        // Makes the person only when the row runs. The lambdas spell out -> person& because a
        // deduced return type would be a copy, and the checks would then look at the wrong object.
        std::function<person&()> make;
        bool with_others;
        int line;  // for character 1
        bool visits;
    };
    // Some setups appear twice with different company, to show which rules depend on it: love 80
    // answers with 2105 alone but 2097 before others, and the over-mighty one with 2244 or 2248.
    const visit_case cases[] = {
        {"over-mighty, loving, alone", [&]() -> person& { return mighty(80); }, false, 2244, true},
        {"over-mighty, loving, others present", [&]() -> person& { return mighty(80); }, true, 2248, false},
        {"over-mighty, cold", [&]() -> person& { return mighty(0); }, false, 2252, false},
        {"a loyal father accused, alone", [&]() -> person& { return pleading_for_father(30); }, false, 2085, true},
        {"a loyal father accused, others present: the later rules",
         [&]() -> person& { return pleading_for_father(30); },
         true, 2097, false},
        {"punished, others present",
         [&]() -> person& {
             person& p = courtier();
             p.pjob(-1);
             return p;
         },
         true, 2333, true},
        {"loyal, others present", [&]() -> person& { return courtier(80); }, true, 2097, false},
        {"loyal, alone, first night", [&]() -> person& { return courtier(80); }, false, 2105, true},
        {"loyal, alone, again, of rank 7",
         [&]() -> person& {
             person& p = w.official(20, 7);
             // Set beforehand, so this is not a first night and the answer is 2125 instead of
             // 2105.
             p.addflag(5);
             return p;
         },
         false, 2125, true},
        {"an attendant's first night",
         [&]() -> person& {
             person& p = courtier();
             world_builder::hold_post(p, 9, 0);
             return p;
         },
         false, 2165, true},
        {"a speech defect's first night",
         [&]() -> person& {
             person& p = courtier();
             p.tags.add(16);
             return p;
         },
         false, 454, true},
        {"disloyal", [&]() -> person& {
             person& p = courtier(80);
             // Love stays at the 80 of the loyal rows, which accept when alone, so the refusal
             // here comes from the loyalty.
             p.setloyalty(ruler.id(), -10, false, true);
             return p;
         },
         false, 2089, false},
    };
    for (const visit_case& c : cases) {
        // Made anew in each round, so a row does not depend on how many draws the row before used
        // up.
        steady_random draws({});
        person& p = c.make();
        p.cha(1);
        // Made in every row, even when the person is met alone, so that rows differ in who is
        // present and not in who exists.
        person& other = courtier();
        root::sethp(10);
        meet(p, c.with_others ? std::vector<int>{p.id(), other.id()} : std::vector<int>{});
        visit();
        EXPECT_EQ(said(), ptalk(c.line)) << c.what;
        EXPECT_EQ(visited(p), c.visits) << c.what;
        // An accepted visit costs 3 points, 10 - 3 = 7; a refusal costs nothing.
        EXPECT_EQ(root::hp(), c.visits ? 7 : 10) << c.what;
        EXPECT_EQ(s.shown("waitclick"), c.visits) << c.what;
        // The wait has to be ended here, or it would still be open when the next row starts its
        // audience.
        if (c.visits) s.click("waitclick");
        root::disinfotoface();
    }
}

TEST_F(night_visit, WithoutThePointsNothingHappensAtAll) {
    steady_random draws({});
    person& p = courtier();
    p.pjob(-1);  // accepts even with others present
    person& jealous = courtier(90);
    card(jealous.id());
    // One point short of the cost of 3.
    root::sethp(2);
    meet(p, {p.id(), jealous.id()});
    // Kept to show that the failed attempt leaves the opening line standing instead of an answer.
    const std::string opening = said();
    const int before = loyalty(jealous);
    s.click(act("bt2"));
    EXPECT_EQ(tip(), af("nohp"));
    EXPECT_EQ(said(), opening);
    EXPECT_FALSE(p.flags.contains(5));
    EXPECT_EQ(p.sexnum(), 0);
    EXPECT_TRUE(history_of_type(p, 237).empty());
    EXPECT_EQ(root::hp(), 2);
    EXPECT_EQ(bubble(jealous.id()), "");
    EXPECT_EQ(loyalty(jealous), before);
    EXPECT_FALSE(s.shown("waitclick"));

    // With the points the same visit takes place and the jealous bystander answers.
    s.click("helps");
    // Exactly the cost: 2 is refused above and 3 is enough, which pins the limit from both sides.
    root::sethp(3);
    visit();
    EXPECT_TRUE(visited(p));
    EXPECT_NE(bubble(jealous.id()), "");
}

TEST_F(night_visit, AShortageIsFoundBeforeTheLoyalPersonsGain) {
    steady_random draws({});
    // With the tutorial on and its step still open, the first night would give +10. The shortage
    // must be found before that gain is paid and the step marked as done, or the person would lose
    // it for good.
    dns::flags.set("ontutor", true);
    dns::flags.set("tutor310", false);
    person& p = courtier(80);
    root::sethp(2);
    const int before = loyalty(p);
    meet(p);
    visit();
    EXPECT_EQ(tip(), af("nohp"));
    EXPECT_EQ(loyalty(p), before);
    EXPECT_FALSE(dns::flags["tutor310"]);  // the first night's +10 is still to come
    EXPECT_FALSE(p.flags.contains(5));
}

TEST_F(night_visit, ADisloyalPartnerAloneIsVisitedWithALoyaltyGainOfUpToFour) {
    // The highest draw makes the random gain its maximum, so the upper limit can be checked
    // exactly: -20 + 4 = -16.
    platform::install_random(std::make_unique<highest_source>());
    person& p = consort(10);
    p.setloyalty(ruler.id(), -20, false, true);
    p.cha(0);
    meet(p);
    visit();
    EXPECT_EQ(said(), ptalk(2100));
    EXPECT_EQ(loyalty(p), -16);
    EXPECT_TRUE(visited(p));
    // The source was installed by hand and is global, so it is taken out by hand. The checks above
    // use EXPECT, which goes on after a failure, so this line is still reached.
    platform::install_random(nullptr);
}

// The second audience of the tutorial points at a talk when no night visit is offered, else at the night visit,
// which puts the hand away.
TEST_F(night_visit, TheTutorialsAudienceStepPointsAtTheNightVisitElseATalk) {
    steady_random draws({});
    dns::flags.set("ontutor", true);
    dns::flags.set("tutor140", true);
    const std::string bts = s.in_this1("infotoface/bts/mask/content/");
    for (const auto& [love, control] : {std::pair{0, "bt0"}, std::pair{80, "bt2"}}) {
        // Cleared in each round, since a step already marked as done would not show its hand
        // again.
        dns::flags.set("tutor22", false);
        root::disinfotoface();
        meet(courtier(love));
        EXPECT_TRUE(dns::flags["tutor22"]) << control;
        EXPECT_EQ(s.ui.text_of(s.in_this1("helps/Image/Text")), dns::af.at("tutor22"));
        // The tip is dismissed and one frame run before the hand's place is checked.
        s.click("helps");
        s.ui.step_frames(1);
        EXPECT_TRUE(tutorial_hands::on_target(s, "tutor22", bts + control));
    }
    dns::flags.set("tutor230", false);
    // The tap returns the view it hit, so this also proves that the hand lying over the button
    // does not catch the tap. The audience is still the last round's, with love 80.
    ASSERT_EQ(s.ui.tap(bts + "bt2"), &s.ui.find(bts + "bt2"));
    EXPECT_TRUE(dns::flags["tutor230"]);
    EXPECT_FALSE(s.shown("tutor22"));
}

// A talk does the audience step's work only where the hand was on it: then it leads on to the leave; beside a
// night visit the hand stays there.
TEST_F(night_visit, TheTutorialsTalkLeadsOnToTheLeaveWhereNoNightVisitIsOffered) {
    steady_random draws({});
    dns::flags.set("ontutor", true);
    dns::flags.set("tutor140", true);
    const std::string bts = s.in_this1("infotoface/bts/mask/content/");
    for (const auto& [love, hand_after] : {std::pair{0, "tutor24"}, std::pair{80, "tutor22"}}) {
        dns::flags.set("tutor22", false);
        root::disinfotoface();
        meet(courtier(love));
        s.click("helps");
        s.ui.step_frames(1);
        ASSERT_EQ(s.ui.tap(bts + "bt0"), &s.ui.find(bts + "bt0"));
        s.ui.step_frames(1);
        EXPECT_TRUE(s.shown(hand_after)) << love;
        // With love 0 the old hand must also be gone, not merely joined by the next one.
        EXPECT_EQ(s.shown("tutor22"), std::string(hand_after) == "tutor22") << love;
    }
}

TEST_F(night_visit, TheTutorialsFirstNightGivesTenOnce) {
    steady_random draws({});
    dns::flags.set("ontutor", true);
    for (const char* step : {"tutor310", "tutor230", "tutor23"}) dns::flags.set(step, false);
    person& p = courtier(80);
    const int before = loyalty(p);
    meet(p);
    visit();
    // The 10 replaces the usual gain of 2 and is not added to it; q below, after the step is done,
    // gets just the 2.
    EXPECT_EQ(loyalty(p), before + 10);
    EXPECT_TRUE(dns::flags["tutor310"]);
    EXPECT_TRUE(dns::flags["tutor230"]);
    s.ui.advance_seconds(2);
    EXPECT_TRUE(dns::flags["tutor23"]);  // the morning's tip leads on
    s.click("helps");

    person& q = courtier(80);
    const int q_before = loyalty(q);
    meet(q);
    visit();
    EXPECT_EQ(loyalty(q), q_before + 2);
}

TEST_F(night_visit, TheMorningAfterClosesTheAudienceAfterTwoSecondsOrAClick) {
    steady_random draws({});
    person& p = courtier(80);
    card(p.id());
    meet(p);
    s.click(act("bt2"));
    EXPECT_TRUE(s.shown("waitclick"));
    // 1.9 seconds is just short of the two, and the further 0.2 makes 2.1, just past them.
    s.ui.advance_seconds(1.9);
    EXPECT_TRUE(s.shown("infotoface"));
    s.ui.advance_seconds(0.2);
    EXPECT_FALSE(s.shown("waitclick"));
    EXPECT_FALSE(s.shown("infotoface"));
    EXPECT_EQ(root::tofaceid, -1);
    EXPECT_EQ(bubble(p.id()), ptalk(429));
    EXPECT_EQ(tip(), af("sleep0") + dns::rename(p.id()) + af("sleep1"));
}

TEST_F(night_visit, TheClickToContinueSendsItsCallExactlyOnce) {
    int sent = 0;
    root::register_call("counted", [&](const root::callarg&) { ++sent; });
    const std::string button = "waitclick";

    root::showwaitclick("counted", true);
    s.click(button);
    EXPECT_EQ(sent, 1);
    // Runs past the two seconds the timer would have taken, to show that the click has cancelled
    // it.
    s.ui.advance_seconds(2.5);
    EXPECT_EQ(sent, 1);

    root::showwaitclick("counted", true);
    s.ui.advance_seconds(2.5);
    EXPECT_EQ(sent, 2);
    EXPECT_FALSE(s.shown(button));

    // A wait started within an earlier one's two seconds is not ended by the earlier timer.
    root::showwaitclick("counted", true);
    // The first wait would end at 2.0 seconds but is clicked away at 1.5, where the second starts.
    // At 2.5 the first timer's moment has passed and the count is still 3; at 4.0 the second, due
    // at 3.5, has sent the fourth call.
    s.ui.advance_seconds(1.5);
    s.click(button);
    root::showwaitclick("counted", true);
    s.ui.advance_seconds(1.0);
    EXPECT_EQ(sent, 3);
    EXPECT_TRUE(s.shown(button));
    s.ui.advance_seconds(1.5);
    EXPECT_EQ(sent, 4);

    // Without the timer only a click goes on.
    root::showwaitclick("counted", false);
    s.ui.advance_seconds(5);
    EXPECT_EQ(sent, 4);
    s.click(button);
    EXPECT_EQ(sent, 5);
}

}  // namespace
