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

class taking_in : public audience_scene {
protected:
    // Holds post job at rank 0 with the prestige that gives it influence eff (posts 24 and 28 weigh 500 and 200).
    static void influential(person& p, int job, float prestige) {
        world_builder::hold_post(p, job, 0);
        p.pre(prestige);
    }
    // Betrothed to another, loving the ruler at love and the betrothed at partner_love.
    person& betrothed(int love, int partner_love, bool devoted = false) {
        person& p = courtier(love);
        person& q = w.add(4, 25);
        p.par(q.id());
        q.par(p.id());
        p.waitm(6);
        if (partner_love) p.addlove(q.id(), partner_love, true);
        if (devoted) p.tags.add(11);
        return p;
    }
    person& pregnant_by_ruler(person& p) {
        p.tags.add(18);
        p.par0(ruler.id());
        return p;
    }
};

TEST_F(taking_in, EveryOutcomeFromTheRules) {
    struct take_case {
        const char* what;
        int type;
        std::function<person&()> make;
        int outcome;
        int record;      // the record written to the person, 0 none
        bool new_title;  // the record carries the title after the taking-in
        int gain;        // loyalty toward the ruler, as stored
    };
    const take_case cases[] = {
        {"disloyal, with a loyal father accused: the relative rule first", 6,
         [&]() -> person& { return pleading_for_father(-20); }, 0, 247, false, 0},
        {"over-mighty and pregnant by the ruler", 19,
         [&]() -> person& {
             person& p = w.official(14, 3);
             p.isbahu = true;
             return pregnant_by_ruler(p);
         },
         1, 0, false, 0},
        {"of rank 3", 19, [&]() -> person& { return w.official(14, 3); }, 1, 0, false, 0},
        {"pregnant by the ruler, an official: the gain from office 0", 19,
         [&]() -> person& {
             person& p = courtier();
             influential(p, 24, 0);
             return pregnant_by_ruler(p);
         },
         2, 250, true, 15},
        {"betrothed, devoted", 19, [&]() -> person& { return betrothed(70, 0, true); }, 3, 0, false, 0},
        {"betrothed, loving the betrothed more than the ruler", 19, [&]() -> person& { return betrothed(10, 60); }, 3,
         0, false, 0},
        {"betrothed, loving the ruler at 70: not bound", 19, [&]() -> person& { return betrothed(70, 60); }, 6, 251,
         true, 15},
        {"married to another, loving the ruler", 19,
         [&]() -> person& {
             person& p = courtier(90);
             w.spouse(p);
             return p;
         },
         4, 0, false, 0},
        {"influence 200 offered rank 6", 6,
         [&]() -> person& {
             person& p = courtier();
             influential(p, 28, 100);
             return p;
         },
         5, 0, false, -5},
        {"influence 200 offered rank 19 goes on", 19,
         [&]() -> person& {
             person& p = courtier();
             influential(p, 28, 100);
             return p;
         },
         13, 818, false, 1},
        {"loves the ruler", 6, [&]() -> person& { return courtier(70); }, 6, 251, true, 1},
        {"has shared the bed, love 50", 19,
         [&]() -> person& {
             person& p = courtier(50);
             p.addflag(5);
             return p;
         },
         6, 251, true, 15},
        {"in love with another", 19,
         [&]() -> person& {
             person& p = courtier(40);
             p.addlove(w.add(4, 25).id(), 70, true);
             return p;
         },
         7, 0, false, 0},
        {"of rank 7", 19, [&]() -> person& { return w.official(20, 7); }, 9, 0, false, 0},
        {"influence 499 with loyalty 30", 19,
         [&]() -> person& {
             person& p = courtier();
             influential(p, 24, 99.8f);
             return p;
         },
         13, 818, false, 1},
        {"influence 499 with a father of loyalty 29", 19,
         [&]() -> person& {
             person& p = with_father(29);
             influential(p, 24, 99.8f);
             return p;
         },
         9, 0, false, 0},
        {"influence 500 with loyalty 30", 19,
         [&]() -> person& {
             person& p = courtier();
             influential(p, 24, 100);
             return p;
         },
         9, 0, false, 0},
        {"an attendant of character 0 with love 99", 19,
         [&]() -> person& {
             person& p = courtier(99);
             world_builder::hold_post(p, 9, 0);
             p.cha(0);
             return p;
         },
         10, 0, false, 0},
        {"an attendant of character 1 with love 70", 19,
         [&]() -> person& {
             person& p = courtier(70);
             world_builder::hold_post(p, 9, 0);
             p.cha(1);
             return p;
         },
         11, 251, true, 15},
        {"disloyal", 19,
         [&]() -> person& {
             person& p = courtier(90);
             p.setloyalty(ruler.id(), -1, false, true);
             return p;
         },
         12, 75, false, 0},
        {"consents, a father on record", 19, [&]() -> person& { return with_father(50); }, 8, 252, false, 15},
        {"consents, no parents on record", 19, [&]() -> person& { return courtier(); }, 13, 818, false, 15},
    };
    for (const take_case& c : cases) {
        person& p = c.make();
        dns::cliveperson(false);
        root::sethp(10);
        const int title_before = p.rejobint(false);
        const int stored = loyalty(p);
        const int outcome = root::takewife(c.type, p.id());
        ASSERT_EQ(outcome, c.outcome) << c.what;
        const bool taken = root::takes_in(outcome);
        EXPECT_EQ(root::hp(), taken ? 8 : 10) << c.what;
        EXPECT_EQ(p.pjob() == c.type && p.par() == ruler.id(), taken) << c.what;
        EXPECT_EQ(loyalty(p) - stored, c.gain) << c.what;
        if (c.record == 0) {
            for (int type : {247, 250, 251, 252, 818, 75}) EXPECT_TRUE(history_of_type(p, type).empty()) << c.what;
            continue;
        }
        const auto records = history_of_type(p, c.record);
        ASSERT_EQ(records.size(), 1u) << c.what;
        const int title = c.new_title ? p.rejobint(false) : title_before;
        EXPECT_EQ(records[0][1], title) << c.what;
        EXPECT_EQ(records[0][2], p.id()) << c.what;
        if (taken) {
            EXPECT_EQ(records[0].back(), c.type) << c.what;
        }
    }
}

TEST_F(taking_in, TheRelativesRecordNamesTheRelativeAndThePersonPleadsForIt) {
    person& p = pleading_for_father(30);
    dns::cliveperson(false);
    const int title = p.rejobint(false);
    ASSERT_EQ(root::takewife(6, p.id()), 0);
    EXPECT_EQ(p.pfami(), p.fa());
    EXPECT_EQ(history_of_type(p, 247), (std::vector<std::vector<int>>{{247, title, p.id(), 6, p.fa(), 6}}));
    // Taken in: the ruler's record of it.
    EXPECT_EQ(history_of_type(ruler, 249).size(), 1u);
}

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
    // The tip's answer runs step 17; the whole panel fits its view, so its content stays where it was.
    EXPECT_FLOAT_EQ(s.panel("info/bg/content").position().y, 0);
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
