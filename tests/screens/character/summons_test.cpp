/*
 * Summons people from the character panel and checks the scene "move": card, background, attack,
 * tutorial hand and the ways out. A disloyal person may attack on being summoned, which writes a
 * record into both histories and puts story pages in front of the card until the punishment dialog
 * opens. Leaving leads to the main screen, or back to the banquet while root::onparty is set. The
 * scene works on globals in root and dns, so the fixture resets them after a test, and tests that
 * loop over cases clear histories and tags themselves.
 */
#include "screens/character/summons.h"

#include <functional>
#include <string>
#include <vector>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/tutorial_hands.h"
#include "rules/banquets/banquets.h"
#include "screens/banquets/palace_visits.h"
#include "screens/banquets/punishment.h"
#include "screens/character/audience.h"
#include "screens/character/panel_actions.h"
#include "screens/character/panel_bar_test.h"
#include "shell/back_key.h"
#include "shell/screen_calls.h"
#include "shell/tutorial.h"
#include "world/names.h"

namespace {

// The summons from the character panel's bar: the scene "move" with the summoned person's card.
class summons : public panel_bar_test {
protected:
    summons() { root::register_banquet_calls(); }
    // These globals outlive the fixture. A leftover onparty, for example, would change the next
    // test's background and the place that leaving leads to.
    ~summons() override {
        root::toface.clear();
        root::tofaceid = -1;
        root::onparty = false;
        root::inpartytime = 0;
        root::onpal = false;
        root::nowpos = 99;
        dns::partycontent.clear();
        dns::partyevent = -1;
        root::punishfunc.clear();
    }
    // The person's panel opened and the summon button clicked.
    void summon(person& p) {
        open(p);
        // A failed ASSERT in a helper returns from the helper alone, and the calling test carries
        // on.
        ASSERT_TRUE(in_bar("bt0"));
        s.ui.click(bar("bt0"));
        s.ui.step_frames(1);
    }
    // Reads the value back because the attack cases sit right at the limit, where a loyalty stored
    // as anything but the requested number would test something else.
    void disloyal(person& p, int loyalty) {
        p.setloyalty(ruler.id(), loyalty, true, true);
        ASSERT_EQ(p.getloyalty(ruler.id()), loyalty);
    }
    // For id 7 and "heart" this gives "Canvas/move/rrect/content/face7/heart".
    static std::string card(int id, const std::string& rest) {
        return "Canvas/move/rrect/content/face" + std::to_string(id) + "/" + rest;
    }
    std::string said(int id) { return s.ui.text_of(card(id, "talk/Text")); }
    static std::string line(int n) { return dns::af.at("ptalk" + std::to_string(n)); }
    // The story page on screen, its laid-out lines joined.
    std::string page() {
        // Destroyed views can still be among the children, so they are skipped, or text from an
        // earlier page would be joined in. A piece that is a button keeps its words one level
        // down, in its "Text" child.
        std::string joined;
        for (const auto& line : s.ui.find("Canvas/eventwithbt/Image/Text").children())
            if (!line->destroyed()) joined += line->button() ? line->at("Text").text_value() : line->text_value();
        return joined;
    }
};

TEST_F(summons, TheSummonedPersonAloneStandsOnTheCardAtCourt) {
    person& p = w.official(40, 3);
    p.setlove(ruler.id(), 75);
    // With "rm" off the card shows its figures, which the check of "text5" below relies on.
    dns::flags.set("rm", false);
    steady_random draws({});
    summon(p);
    EXPECT_FALSE(s.shown("info"));
    EXPECT_FALSE(s.shown("infotoface"));
    EXPECT_FALSE(shown("sysbt"));
    EXPECT_TRUE(shown("top"));
    EXPECT_TRUE(shown("move/rrect"));
    EXPECT_FALSE(shown("move/bts/bt1"));
    EXPECT_EQ(text("move/bts/bt0/Text"), dns::af.at("leavebt"));
    EXPECT_EQ(root::toface, std::vector<int>{p.id()});
    // The person is on the scene but no audience is open yet. The click on the card's name sets
    // this id.
    EXPECT_EQ(root::tofaceid, -1);
    EXPECT_EQ(root::infoid, -1);
    EXPECT_EQ(s.ui.find("Canvas/move/rrect/content").children().size(), 1u);
    EXPECT_EQ(s.ui.text_of(card(p.id(), "namebt/Text")), dns::rename(p.id()));
    EXPECT_EQ(s.ui.text_of(card(p.id(), "text1")), p.rejobints(false));
    EXPECT_TRUE(s.ui.is_shown(card(p.id(), "heart")));
    EXPECT_TRUE(s.ui.is_shown(card(p.id(), "text5")));
    EXPECT_EQ(said(p.id()), line(2231));  // loves the ruler, never shared the bed, character 0

    // The card's name opens the audience over the scene; closing it leaves the scene as it was.
    s.ui.click(card(p.id(), "namebt"));
    EXPECT_TRUE(s.shown("infotoface"));
    EXPECT_EQ(root::tofaceid, p.id());
    root::disinfotoface();
    EXPECT_TRUE(shown("move"));

    // Leaving returns to the main screen.
    root::nowpos = 3;
    root::onpal = true;
    dns::partyevent = 2;
    s.ui.click("Canvas/move/bts/bt0");
    EXPECT_FALSE(shown("move"));
    EXPECT_TRUE(shown("sysbt"));
    EXPECT_TRUE(root::toface.empty());
    EXPECT_EQ(root::nowpos, 99);
    EXPECT_FALSE(root::onpal);
    EXPECT_EQ(dns::partyevent, -1);
}

TEST_F(summons, TheBackKeyClosesTheAudienceFirstThenLeaves) {
    person& p = w.add(3, 30);
    steady_random draws({});
    summon(p);
    s.ui.click(card(p.id(), "namebt"));
    ASSERT_TRUE(s.shown("infotoface"));
    // One key press closes one layer: the first takes the audience and keeps the scene, the second
    // leaves the scene.
    root::onbackkey();
    EXPECT_FALSE(s.shown("infotoface"));
    EXPECT_TRUE(shown("move"));
    root::onbackkey();
    EXPECT_FALSE(shown("move"));
    EXPECT_TRUE(shown("sysbt"));
}

TEST_F(summons, TheCardHidesLoveBelowEighteenAndLoyaltyWhenFiguresAreHidden) {
    // One year short of eighteen, the nearest age at which love is still hidden.
    person& young = w.add(3, 17);
    dns::flags.set("rm", true);
    steady_random draws({});
    summon(young);
    EXPECT_FALSE(s.ui.is_shown(card(young.id(), "heart")));
    EXPECT_FALSE(s.ui.is_shown(card(young.id(), "text4")));
    EXPECT_FALSE(s.ui.is_shown(card(young.id(), "lo")));
    EXPECT_FALSE(s.ui.is_shown(card(young.id(), "text5")));
    // The flag is shared with other tests, so it goes back to off.
    dns::flags.set("rm", false);
}

TEST_F(summons, OnlyADisloyalGrownOfficialOfTheOuterCourtAttacksOneTimeInTen) {
    struct attack_case {
        const char* what;
        int loyalty, age;
        float draw;
        std::function<void(person&)> set;
        bool attacks;
    };
    // The first row meets every condition at its edge, and the later rows each break one. The
    // second row shows that a draw of 0.1 is already too high. From the third row on the draw is
    // 0, the likeliest to attack, so the refusal must come from age, loyalty, rank or might.
    const attack_case cases[] = {
        {"loyalty -1, age 15, draw 0.09", -1, 15, 0.09f, [](person&) {}, true},
        {"draw 0.1", -1, 15, 0.1f, [](person&) {}, false},
        {"age 14", -1, 14, 0.0f, [](person&) {}, false},
        {"loyalty 0", 0, 40, 0.0f, [](person&) {}, false},
        {"of the inner palace", -1, 30, 0.0f, [](person& p) { world_builder::hold_rank(p, 3); }, false},
        {"over-mighty", -1, 40, 0.0f, [](person& p) { p.isbahu = true; }, false},
    };
    for (const attack_case& c : cases) {
        person& p = w.add(3, c.age);
        c.set(p);
        // Loyalty comes after the case's own set-up, so nothing done there can shift the value
        // under test.
        disloyal(p, c.loyalty);
        screen_calls::clear();
        {
            steady_random draws({}, c.draw);
            summon(p);
        }
        if (c.attacks) {
            EXPECT_EQ(text("eventwithbt/Image/Text/text0"),
                      dns::af.at("mevent1000") + dns::rename(p.id()) + dns::af.at("mevent1001"))
                << c.what;
        }
        // This test asks whether an attack happened, so a wound (411) and a rescue (412) both
        // count. The next test tells them apart.
        EXPECT_EQ(has_record_of_type(ruler, 411) || has_record_of_type(ruler, 412), c.attacks) << c.what;
        EXPECT_EQ(shown("eventwithbt"), c.attacks) << c.what;
        s.ui.find("Canvas/eventwithbt").hide();
        root::gomain();
        // The first case leaves a record and perhaps the wound's tag. Without this clean-up its
        // record would be found again in the cases that expect none.
        ruler.history.clear();
        ruler.removetag(17);
    }
}

TEST_F(summons, AnAttackIsPagedRecordedAndEndsInThePunishmentDialog) {
    person& p = w.official(40, 3);
    disloyal(p, -20);
    const std::string name = dns::rename(p.id());
    struct outcome_case {
        const char* what;
        bool ocex2;
        // The first draw decides on the attack, and 0.05 is below the limit of 0.1. The second
        // decides how it ends: 0.1 wounds the ruler, 0.2 lets the guards save him.
        std::vector<double> draws;
        int type;
        std::string third_page;
        bool wounded;
    };
    const outcome_case cases[] = {
        {"a wound", false, {0.05, 0.1}, 411, dns::af.at("mevent1020"), true},
        {"saved by the guards", false, {0.05, 0.2}, 412,
         dns::af.at("mevent1040") + name + dns::af.at("mevent1041"), false},
        // No second draw: the script fails on an extra one.
        {"the palace guarded", true, {0.05}, 413, dns::af.at("mevent1050"), false},
    };
    for (const outcome_case& c : cases) {
        // Set in every pass, because the flag alone separates the third case from the others: with
        // it on, the attack ends as type 413 without a second draw.
        dns::flags.set("ocex2", c.ocex2);
        ruler.history.clear();
        // The same person attacks in all three cases, so both histories are emptied, or an earlier
        // record could be taken for the new one.
        p.history.clear();
        ruler.removetag(17);
        {
            scripted_random draws({});
            for (double d : c.draws) draws.push(d);
            summon(p);
        }
        // The record holds the outcome, the attacker's post, the attacker and the ruler. Both
        // histories must contain it in this same order.
        const std::vector<int> record{c.type, p.rejobint(false), p.id(), ruler.id()};
        EXPECT_TRUE(has_record(ruler, record)) << c.what;
        EXPECT_TRUE(has_record(p, record)) << c.what;
        EXPECT_EQ(ruler.tags.contains(17), c.wounded) << c.what;
        // The card is already built and its line set, although the story pages still hide it.
        EXPECT_EQ(said(p.id()), line(477)) << c.what;

        // Four pages in reading order. The outcome changes the third one alone.
        const std::vector<std::string> pages{dns::af.at("mevent1000") + name + dns::af.at("mevent1001"),
                                             name + dns::af.at("mevent1010"), c.third_page,
                                             dns::af.at("mevent1030") + name};
        for (const std::string& expected : pages) {
            ASSERT_TRUE(shown("eventwithbt")) << c.what;
            EXPECT_FALSE(shown("move/rrect")) << c.what;
            EXPECT_EQ(page(), expected) << c.what;
            // A click turns one page. The fourth closes the story, and then the card and the
            // punishment dialog appear.
            s.ui.click("Canvas/eventwithbt");
        }
        EXPECT_FALSE(shown("eventwithbt")) << c.what;
        EXPECT_TRUE(shown("move/rrect")) << c.what;
        EXPECT_TRUE(s.shown("punish")) << c.what;
        ASSERT_TRUE(root::punishcontent) << c.what;
        EXPECT_EQ(*root::punishcontent, (caserecord{36, 27, -1, p.id(), 1})) << c.what;
        // The call stored for the dialog to go on with, which leads to the main screen.
        EXPECT_EQ(root::punishfunc, "gomain") << c.what;
        EXPECT_TRUE(root::toface.empty()) << c.what;
        s.panel("punish").hide();
        root::punishfunc.clear();
        dns::ongame = true;
    }
    dns::flags.set("ocex2", false);
}

TEST_F(summons, TheBackgroundFollowsTheBanquetThePlaceVisitedAndThePerson) {
    struct place_case {
        const char* what;
        bool party;
        int kind, nowpos;
        bool inner;
        int background;
        const char* label;
    };
    // A banquet comes first: its kind picks the background even when a place is set. Without one,
    // place 99 is the court, where a person of the inner palace gives 25 and others give 0. On a
    // visit the place decides, so place 0 gives 20 although that person is of the inner palace.
    const place_case cases[] = {
        {"a banquet of kind 1, whatever the place", true, 1, 3, false, 14, "bg14"},
        {"a banquet of another kind", true, 4, 99, true, 11, "bg11"},
        {"at court, of the inner palace", false, 0, 99, true, 25, "bg25"},
        {"at court", false, 0, 99, false, 0, "pal99"},
        {"visiting the palace city", false, 0, 0, true, 20, "pal0"},
        {"visiting a palace", false, 0, 5, false, 25, "bg25"},
    };
    for (const place_case& c : cases) {
        person& p = w.add(4, 30);
        if (c.inner) world_builder::hold_rank(p, 19);
        root::onparty = c.party;
        // The first entry is the banquet's kind. It is filled in for the rows without a banquet
        // too, where onparty alone must keep it from counting.
        dns::partycontent = {c.kind, -1, -1};
        root::nowpos = c.nowpos;
        steady_random draws({});
        summon(p);
        EXPECT_EQ(s.ui.find("Canvas/bgimage").image()->sprite.resource, "bg/bg" + std::to_string(c.background)) << c.what;
        EXPECT_TRUE(shown("bgimage")) << c.what;
        EXPECT_EQ(text("move/bts/posimg/Text"), dns::af.at(c.label)) << c.what;
    }
}

TEST_F(summons, LeavingDuringABanquetGoesBackToItAndKeepsTheVisit) {
    person& p = w.add(3, 30);
    root::onparty = true;
    dns::partycontent = {0, -1, -1};
    // A draw of 0.9 is far above the 0.1 limit, so no attack can interrupt the scene.
    steady_random draws({}, 0.9f);
    summon(p);
    // The visit's values are set once the scene is open. Leaving without a banquet would reset
    // them to 99, false and -1, while here they must survive.
    root::nowpos = 4;
    root::onpal = true;
    dns::partyevent = 3;
    root::inpartytime = 1;
    s.ui.click("Canvas/move/bts/bt0");
    // Back on the banquet screen: a further step, the banquet's buttons bound.
    EXPECT_EQ(root::inpartytime, 2);
    // This button is hidden in a plain summons, so seeing it shows that the banquet's own buttons
    // are back.
    EXPECT_TRUE(shown("move/bts/bt1"));
    EXPECT_EQ(text("move/bts/bt0/Text"), dns::af.at("leavebt"));
    EXPECT_EQ(root::nowpos, 4);
    EXPECT_TRUE(root::onpal);
    EXPECT_EQ(dns::partyevent, 3);
}

TEST_F(summons, TheTutorialMarksItsStepsOnOpeningAndLeaving) {
    person& p = w.add(3, 30);
    dns::flags.set("ontutor", true);
    dns::flags.set("tutor15", true);  // the panel's own steps are over
    dns::flags.set("tutor16", true);
    open(p);
    // Locked by hand so that the check after the click can show that opening the scene frees the
    // panel's scrolling.
    s.panel("info").scroll_view()->vertical = false;
    steady_random draws({});
    // Clicked directly rather than through summon(), because the flag and the scrolling are
    // checked before a frame has passed.
    s.ui.click(bar("bt0"));
    EXPECT_TRUE(dns::flags["tutor21"]);
    EXPECT_TRUE(s.panel("info").scroll_view()->vertical);
    s.ui.step_frames(1);
    // The hand is on the received person's name, which opens the audience.
    EXPECT_TRUE(tutorial_hands::on_target(s, "tutor14", "Canvas/move/rrect/content/face" + std::to_string(p.id()) +
                                                            "/namebt"));
    // After the night visit's tip the hand points at the leave button.
    root::tutor23();
    s.ui.step_frames(1);
    EXPECT_TRUE(tutorial_hands::on_target(s, "tutor24", "Canvas/move/bts/bt0"));
    EXPECT_FALSE(dns::flags["tutor24"]);
    // A tap goes through hit testing and returns the view it reached. Getting the button itself
    // back shows that neither the hand nor a mask lies over it.
    ASSERT_EQ(s.ui.tap("Canvas/move/bts/bt0"), &s.ui.find("Canvas/move/bts/bt0"));
    EXPECT_TRUE(dns::flags["tutor24"]);
    EXPECT_FALSE(s.shown("tutor24"));
    dns::flags.set("ontutor", false);
}
}  // namespace
