/*
 * Runs the panel's promotion, demotion, office and clan rank actions, then the answers a consort
 * gives to two audience actions. A promotion parks the new post in tempjob while the question is
 * open, and a yes moves it into job. The name in root::ontofaceact says what a yes will run, and
 * it must be empty again after either answer.
 */
#include <string>

#include "fixtures/records.h"
#include "screens/character/audience_scene.h"
#include "screens/character/panel_bar_test.h"
#include "screens/character/panel_actions.h"
#include "screens/character/standing_actions.h"
#include "shell/screen_calls.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

// Promotion, demotion, the office assignment panel and the clan rank raise from the character panel's bar.
using standing_actions = panel_bar_test;

TEST_F(standing_actions, APromotionIsConfirmedAppliedAndAnswered) {
    person& p = w.official(27, 4);
    person& stale = w.official(40, 3);
    stale.tempjob(41);  // an older pending post is dropped before the search
    open(p);
    s.ui.click(bar("bt3"));
    // The click has only proposed the move from post 27 to post 25. The post itself is checked
    // after the yes.
    EXPECT_EQ(p.tempjob(), 25);
    EXPECT_EQ(stale.tempjob(), -1);
    ASSERT_TRUE(s.shown("yesornowithrect"));
    s.click("yesornowithrect/Image/yesbt");
    EXPECT_EQ(p.job(), 25);
    EXPECT_EQ(p.jobl(), 3);
    EXPECT_EQ(tip(), dns::rename(p.id()) + dns::af.at("infoact3t"));
    EXPECT_TRUE(root::ontofaceact.empty());
}

TEST_F(standing_actions, ADeclinedDemotionChangesNothingAndForgetsTheAnswer) {
    person& p = w.official(25, 3);
    open(p);
    s.ui.click(bar("bt4"));
    EXPECT_EQ(root::ontofaceact, "infoact4_1");
    s.click("yesornowithrect/Image/nobt");
    EXPECT_EQ(p.job(), 25);
    // A name left here would still point at the declined demotion when a later question is
    // answered.
    EXPECT_TRUE(root::ontofaceact.empty());
    EXPECT_FALSE(s.shown("helps"));
}

TEST_F(standing_actions, TheOverMightyAreRefusedEveryStandingAction) {
    person& p = w.official(25, 3);
    open(p);
    // Set after the panel is open, and the actions are then called directly, so the refusal has to
    // come from the actions themselves.
    p.isbahu = true;
    for (void (*act)() : {root::infoact3, root::infoact4, root::infoact7}) {
        // A pending post that differs from the current post 25. If it is still 26 afterwards, the
        // refusal came before the action touched pending posts.
        p.tempjob(26);
        act();
        EXPECT_EQ(tip(), dns::af.at("bahujob"));
        EXPECT_EQ(p.tempjob(), 26);
        EXPECT_FALSE(s.shown("yesornowithrect"));
        EXPECT_TRUE(root::ontofaceact.empty());
        s.click("helps");
    }
    EXPECT_FALSE(s.shown("infoalljob"));

    p.isbahu = false;
    root::infoact7();
    EXPECT_EQ(p.tempjob(), 25);  // the stale pending post dropped, the panel starts from the current one
    EXPECT_TRUE(s.shown("infoalljob"));
}

TEST_F(standing_actions, TheClanRankRaiseReopensThePanelOnTheRaisedChild) {
    person& child = w.add(3, 18);
    w.hold_rank(child, 13);
    open(child);
    root::infoact10();
    // The raise goes from rank 13 to 11, so a higher rank has a smaller number.
    EXPECT_EQ(child.pjob(), 11);
    EXPECT_TRUE(s.shown("info"));
    EXPECT_EQ(root::infoid, child.id());
}

using consort_answers = audience_scene;

TEST_F(consort_answers, APalaceAnswerInAWomansVoiceIsSaidByWomenOnly) {
    struct row {
        int sex;
        int promoted, demoted;  // the lines of character 0
    };
    // Both rows share rank and character and differ in sex, so the different line numbers can come
    // from nothing else.
    for (const row& r : {row{4, 2140, 2179}, row{3, 2136, 2175}}) {
        SCOPED_TRACE(r.sex);
        person& consort = w.add(r.sex, 25);
        w.hold_rank(consort, 2);
        consort.cha(0);
        // Stops the test if the consort has a jobl of 1 or more, since the rows list the lines of
        // the palace answer.
        ASSERT_LT(consort.jobl(), 1);
        meet(consort);
        root::act5_1();
        EXPECT_EQ(said(), ptalk(r.promoted));
        root::act6_1();
        EXPECT_EQ(said(), ptalk(r.demoted));
        root::disinfotoface();
    }
}

}  // namespace
