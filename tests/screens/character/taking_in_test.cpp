#include "screens/character/taking_in.h"

#include <functional>
#include <string>
#include <vector>

#include "fixtures/highest_random.h"
#include "fixtures/records.h"
#include "fixtures/steady_random.h"
#include "fixtures/tutorial_hands.h"
#include "platform/random.h"
#include "screens/character/audience_scene.h"
#include "shell/tutorial.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

class taking_in : public audience_scene {};

TEST_F(taking_in, ThePanelAnswersWithATipAndReopensAfterATakingIn) {
    person& p = courtier(80);
    open(p);
    ASSERT_TRUE(in_bar("bt5"));
    s.ui.click(bar("bt5"));
    EXPECT_EQ(tip(), dns::rename(p.id()) + af("infoact5t6"));
    EXPECT_EQ(root::hp(), 8);
    EXPECT_EQ(p.pjob(), 6);
    EXPECT_TRUE(s.shown("info"));
    EXPECT_FALSE(in_bar("bt5"));  // now of the inner palace
    s.click("helps");

    // A refusal only answers.
    person& q = courtier(40);
    q.addlove(w.add(4, 25).id(), 75, true);
    open(q);
    s.ui.click(bar("bt6"));
    EXPECT_EQ(tip(), dns::rename(q.id()) + af("infoact5t7"));
    EXPECT_EQ(root::hp(), 8);
    s.click("helps");

    // Without the points only "nohp" shows.
    person& r = courtier(80);
    root::sethp(1);
    open(r);
    s.ui.click(bar("bt5"));
    EXPECT_EQ(tip(), af("nohp"));
    EXPECT_EQ(r.pjob(), 0);
    EXPECT_EQ(root::hp(), 1);
}

TEST_F(taking_in, TheTutorialsConsentingTakingInLeadsToItsNextStep) {
    person& p = with_father(50);
    dns::flags.set("ontutor", true);
    dns::flags.set("tutor17", false);
    for (const char* step : {"tutor15", "tutor16"}) dns::flags.set(step, true);  // the panel's own steps are over
    open(p);
    s.ui.click(bar("bt6"));
    EXPECT_EQ(tip(), dns::rename(p.id()) + af("infoact5t8"));
    EXPECT_TRUE(dns::flags["tutor17"]);
    s.click("helps");
    // The tip's answer runs step 17, which moves the panel's content.
    EXPECT_FLOAT_EQ(s.panel("info/bg/content").position().y, 534);
    s.ui.step_frames(1);
    root::tutor_follow_targets();
    EXPECT_TRUE(tutorial_hands::on_target(s, "tutor17", s.in_this1("info/bg/content/bts/bt3")));
}

TEST_F(taking_in, TheAudienceAnswersByCharacterAndTheJealousBystandersResent) {
    platform::install_random(std::make_unique<highest_source>());
    person& p = courtier(80);
    p.cha(2);
    person& consort = w.spouse(ruler, 2);  // the ruler's partner, loving him 0
    person& admirer = courtier(69);        // not enough to be jealous
    card(consort.id());
    card(admirer.id());
    meet(p, {consort.id(), p.id(), admirer.id()});
    const int consort_loyalty = loyalty(consort);
    const int admirer_loyalty = loyalty(admirer);
    s.click(act("bt7"));
    EXPECT_EQ(said(), ptalk(2209));
    EXPECT_EQ(p.pjob(), 6);
    // -5 of jealousy, and the 2 every consort loses at a taking-in.
    EXPECT_EQ(loyalty(consort), consort_loyalty - 5 - 2);
    EXPECT_EQ(consort.getlove(ruler.id()), 0);
    EXPECT_EQ(bubble(consort.id()), ptalk(425 + (consort.cha() >= 0 && consort.cha() <= 2 ? consort.cha() : 3)));
    const auto* tint = s.panel("face" + std::to_string(consort.id()) + "/talk").image();
    EXPECT_FLOAT_EQ(tint->tint.a, 195 / 255.0f);
    EXPECT_FLOAT_EQ(tint->tint.g, 254 / 255.0f);
    EXPECT_EQ(loyalty(admirer), admirer_loyalty);
    EXPECT_EQ(bubble(admirer.id()), "");
    platform::install_random(nullptr);
}

TEST_F(taking_in, TheAudienceAsksForThePointsBeforeTheRules) {
    person& p = courtier(80);
    p.setloyalty(ruler.id(), -10, false, true);  // the rules would write record 75
    root::sethp(1);
    meet(p);
    const std::string opening = said();
    s.click(act("bt8"));
    EXPECT_EQ(tip(), af("nohp"));
    EXPECT_TRUE(history_of_type(p, 75).empty());
    EXPECT_EQ(said(), opening);
    s.click("helps");
    // With the points the same person refuses as disloyal; a speech defect answers without words.
    root::sethp(5);
    p.tags.add(16);
    s.click(act("bt8"));
    EXPECT_EQ(said(), ptalk(2310));
    EXPECT_EQ(history_of_type(p, 75).size(), 1u);
}

}  // namespace
