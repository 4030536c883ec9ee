/*
 * Covers the change of ruler from death or abdication to the new reign: who succeeds, which panels
 * the player passes through, and how ranks, offices, flags and loyalties are rewritten. Most cases
 * build a family around the old ruler, mark the ruler dead through ruler_died and enter the chain
 * at kingdead1 or changeking. One case instead starts from the turn driver and clicks through the
 * whole chain, including the naming of the era. Nearly all results are read from the global dns
 * state, and panels are checked through the recorded screen.
 */
#include "turn/succession.h"

#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/steady_random.h"
#include "platform/ui/view.h"
#include "shell/resources.h"
#include "shell/screen_calls.h"
#include "turn/turn_driver.h"
#include "turn_world.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

// The heir (palace rank 9) of the ruler, a child of the given age and sex.
person& heir(turn_world& t, int age, int sex = 4) {
    person& h = t.w.child(t.king, nullptr, age, sex);
    world_builder::hold_rank(h, 9);
    return h;
}

// The ruler has died; the holder maps still show the ruler in post 1.
void ruler_died(turn_world& t) {
    // The order matters: a refresh after the death would see a dead ruler, and the holder maps
    // must still show that person in post 1 when the succession starts.
    dns::cliveperson(true);
    t.king.live(false);
}

TEST(Succession, TheSuccessorByHeirOnlyDaughterChooserOrNobody) {
    struct row {
        const char* what;
        int heir_age, heir_sex;  // 0: no heir
        std::vector<std::pair<int, int>> children;  // age, sex of the other children
        int successor;  // 0 the heir, n the n-th other child, -1 nobody
        const char* panel;
    };
    // The age limit is 16. An heir who reaches it succeeds whatever the sex; otherwise a single
    // daughter of age does, while a son who is not the heir is passed over. With two such
    // daughters the player has to choose, so the throne has not yet changed hands when the row is
    // checked.
    const row rows[] = {
        {"an heir of 16", 16, 4, {{30, 4}}, 0, "enterwithbt"},
        {"a son succeeds as the heir", 20, 3, {{30, 4}}, 0, "enterwithbt"},
        {"an heir of 15 and no other child of age", 15, 4, {{12, 4}}, -1, "enter"},
        {"an heir of 15 and one daughter of age", 15, 4, {{16, 4}}, 1, "enterwithbt"},
        {"no heir, only a son of age", 0, 0, {{25, 3}}, -1, "enter"},
        {"no heir, one daughter among sons", 0, 0, {{25, 3}, {17, 4}}, 2, "enterwithbt"},
        {"no heir, two daughters", 0, 0, {{25, 4}, {17, 4}}, -1, "chooseking"},
    };
    for (const auto& r : rows) {
        turn_world t;
        const int heir_id = r.heir_age ? heir(t, r.heir_age, r.heir_sex).id() : -1;
        std::vector<int> others;
        for (auto [age, sex] : r.children) others.push_back(t.w.child(t.king, nullptr, age, sex).id());
        ruler_died(t);
        root::kingdead1();

        // Other children count from 1 because 0 stands for the heir, hence the minus one. With
        // nobody to succeed, post 1 stays with the old ruler, whose id is 1.
        const int expected = r.successor == 0 ? heir_id : r.successor > 0 ? others[r.successor - 1] : 1;
        EXPECT_EQ(dns::kingid(), expected) << r.what;
        EXPECT_TRUE(t.s.shown(r.panel)) << r.what;
        if (std::string(r.panel) == "enter") {
            EXPECT_EQ(t.s.ui.text_of(scene_stage::in_this1("enter/Image/Text")),
                      dns::af.at("kingdeadt3") + dns::helps["dname"] + dns::af.at("kingdeadt4"))
                << r.what;
        }
    }
}

TEST(Succession, TheChooserAsksAndANoKeepsItOpen) {
    turn_world t;
    person& a = t.w.child(t.king, nullptr, 25, 4);
    person& b = t.w.child(t.king, nullptr, 18, 4);
    ruler_died(t);
    root::kingdead1();

    const std::string card = "chooseking/list/content/bt" + std::to_string(b.id());
    ASSERT_TRUE(t.s.shown(card));
    EXPECT_TRUE(t.s.shown("chooseking/list/content/bt" + std::to_string(a.id())));
    t.s.click(card + "/namebt");
    EXPECT_EQ(screen_calls::last("showinfo")->ints, std::vector<int>{b.id()});

    t.s.click(card + "/bt0");
    EXPECT_EQ(t.s.ui.text_of(scene_stage::in_this1("yesorno/Image/Text")),
              dns::af.at("chooseking0") + dns::rename(b.id()) + dns::af.at("chooseking1"));
    t.s.click("yesorno/Image/nobt");
    EXPECT_TRUE(t.s.shown("chooseking"));
    // Nothing is written before the yes, so the same card can be clicked again and must lead to
    // the same question.
    EXPECT_EQ(dns::kingid(), t.king.id());

    t.s.click(card + "/bt0");
    t.s.click("yesorno/Image/yesbt");
    EXPECT_FALSE(t.s.shown("chooseking"));
    EXPECT_EQ(dns::kingid(), b.id());
    EXPECT_TRUE(t.s.shown("enterwithbt"));
}

TEST(Succession, ChangekingRewritesRanksOfficesAndFlags) {
    turn_world t;
    person& k = t.king;
    person& consort = t.w.spouse(k, 1);
    person& other = t.w.add(3, 35);  // a lesser consort
    world_builder::hold_rank(other, 2);
    other.par(k.id());
    person& h = t.w.child(consort, &k, 24, 4);
    world_builder::hold_rank(h, 9);
    world_builder::hold_post(h, 300, 3);
    h.pre(80);
    person& hs = t.w.spouse(h, 10);
    // Gives the husband an office and, below, a place away from the capital, so that the checks
    // can show him losing both when he becomes principal consort.
    world_builder::hold_post(hs, 12, 2);
    hs.pos(5);
    person& g = t.w.child(h, &hs, 6, 4);
    person& lover = t.w.add(3, 30);  // the legal father of another child of the new ruler
    // The legal father is not the new ruler's spouse. This child shows that rank follows the new
    // ruler's parentage alone, and the father shows that flag 5 reaches beyond the marriage.
    person& b = t.w.child(h, &lover, 3, 3);
    person& brother = t.w.child(consort, &k, 20, 3);
    world_builder::hold_rank(brother, 13);
    person& bs = t.w.spouse(brother, 14);
    person& official = t.w.official(24, 3);
    person& known = t.w.add(3, 30);
    h.loyalty.set(known.id(), 40);
    person& stranger = t.w.add(3, 30);
    // Both flags are set on someone with no claim to either, which shows that changeking takes
    // them from former holders as well as giving them to new ones.
    stranger.addflag(0);
    stranger.addflag(5);
    ruler_died(t);

    root::changeking(h.id());

    EXPECT_EQ(dns::kingid(), h.id());
    EXPECT_EQ(h.job(), 1);
    EXPECT_EQ(h.pjob(), 0);
    EXPECT_EQ(static_cast<int>(h.pre()), 100);
    EXPECT_TRUE(has_record_of_type(h, 456));
    // The spouse of the new ruler: principal consort without office or rank, at the capital, record 461.
    EXPECT_EQ(hs.pjob(), 1);
    EXPECT_EQ(hs.job(), 0);
    EXPECT_EQ(hs.jobl(), 0);
    EXPECT_EQ(hs.pos(), 0);
    EXPECT_EQ(count_records_of_type(hs, 461), 1);
    // The old ruler's partners withdraw; the old ruler's prince and his wife step down.
    EXPECT_EQ(consort.job(), 2);
    EXPECT_EQ(history_of_type(consort, 894).front(), (std::vector<int>{894, 1, 2}));
    EXPECT_EQ(other.job(), 3);
    // Ranks 13 and 14 go with being the child of the reigning ruler and that child's spouse. As a
    // sibling of the new ruler the prince drops to 17, and his wife follows to 18.
    EXPECT_EQ(brother.pjob(), 17);
    EXPECT_EQ(bs.pjob(), 18);
    // The new ruler's children.
    EXPECT_EQ(g.pjob(), 13);
    EXPECT_EQ(b.pjob(), 13);
    EXPECT_EQ(count_records_of_type(g, 459), 1);
    // Flag 0: ranks 1 to 5 and those the new ruler felt for; flag 5: the spouse and the fathers of her children.
    EXPECT_TRUE(official.flags.contains(0));
    EXPECT_TRUE(known.flags.contains(0));
    EXPECT_FALSE(stranger.flags.contains(0));
    EXPECT_FALSE(stranger.flags.contains(5));
    EXPECT_TRUE(hs.flags.contains(5));
    EXPECT_TRUE(lover.flags.contains(5));
    EXPECT_FALSE(official.flags.contains(5));
}

TEST(Succession, TheHeirsMarriedChildrenAndGrandchildrenTakeTheirRanks) {
    turn_world t;
    person& h = heir(t, 50);
    person& c = t.w.child(h, nullptr, 28, 3);
    person& cs = t.w.spouse(c);
    person& gc = t.w.child(c, &cs, 8, 4);
    // The son starts one step down at 17 and moves up to 13 when his parent takes the throne; his
    // own child then receives the 17.
    world_builder::hold_rank(c, 17);
    ruler_died(t);
    root::changeking(h.id());
    EXPECT_EQ(c.pjob(), 13);
    EXPECT_EQ(cs.pjob(), 14);
    EXPECT_EQ(history_of_type(cs, 460).front(), (std::vector<int>{460, c.id(), cs.id()}));
    EXPECT_EQ(gc.pjob(), 17);
}

TEST(Succession, LoyaltyToTheOldRulerCarriesOverAtAnEighth) {
    turn_world t;
    person& h = heir(t, 20);
    struct row {
        int stored, existing;
        bool alive;
        int expected;  // -999: nothing written
    };
    // A stored 100 carries over as 11, -100 as -11 and 9 as 1. The carried part is added to what
    // the person already felt for the heir, so 100 with an existing 5 gives 11 + 5 = 16. A dead
    // person gets no entry at all, not a zero.
    const row rows[] = {{100, 0, true, 11}, {-100, 0, true, -11}, {100, 5, true, 16}, {9, 0, true, 1},
                        {100, 0, false, -999}};
    std::vector<person*> xs;
    for (const auto& r : rows) {
        person& x = t.w.add(3, 30);
        x.loyalty.set(t.king.id(), r.stored);
        // A feeling is kept twice, on the person who has it and as a mirror on the person it is
        // for. The test sets both by hand and later checks both, since changeking has to keep the
        // two sides in step.
        t.king.reloyalty.set(x.id(), r.stored);
        if (r.existing) {
            x.loyalty.set(h.id(), r.existing);
            h.reloyalty.set(x.id(), r.existing);
        }
        if (!r.alive) x.live(false);
        xs.push_back(&x);
    }
    // The heir's own feelings are dropped, and with them the mirrors of the persons she felt for.
    person& friend_ = t.w.add(3, 30);
    h.loyalty.set(friend_.id(), 50);
    friend_.reloyalty.set(h.id(), 50);
    h.love.set(friend_.id(), 60);
    friend_.relove.set(h.id(), 60);
    h.loyalty.set(t.king.id(), 100);
    t.king.reloyalty.set(h.id(), 100);
    ruler_died(t);

    root::changeking(h.id());

    for (size_t i = 0; i < xs.size(); ++i) {
        const row& r = rows[i];
        if (r.expected == -999) {
            EXPECT_FALSE(xs[i]->loyalty.contains(h.id())) << i;
            continue;
        }
        EXPECT_EQ(xs[i]->loyalty.get_or(h.id(), -999), r.expected) << i;
        EXPECT_EQ(h.reloyalty.get_or(xs[i]->id(), -999), r.expected) << i;
    }
    EXPECT_TRUE(h.loyalty.empty());
    EXPECT_TRUE(h.love.empty());
    EXPECT_FALSE(friend_.reloyalty.contains(h.id()));
    EXPECT_FALSE(friend_.relove.contains(h.id()));
}

// The death in the turn driver, the notice, the heir's announcement and the era name: the new ruler lives the
// month the old one died in.
TEST(Succession, TheEraIsNamedAndTheMonthRunsAgainForTheNewRuler) {
    turn_world t;
    person& h = heir(t, 20);
    t.king.age(85);
    dns::ints.set("dyear0", 1);
    // Entries 0 and 1 are taken, so the new era must land at index 2. Entry 3 must not appear: the
    // refused empty name may not use up an index.
    dns::ints.set("dyear1", 2);
    dns::helps.set("dyear1", "旧号");
    dns::cliveperson(true);
    {
        // The block limits the forced zero to the step that decides the death. Left in place, it
        // would also govern the draws of the month that runs again for the new ruler.
        steady_random draws({}, 0.0f);  // old age: the roll fires
        root::shownext();
    }
    EXPECT_FALSE(t.king.live());
    EXPECT_EQ(root::month(), 5);
    EXPECT_FALSE(dns::ongame);
    EXPECT_EQ(t.s.ui.text_of(scene_stage::in_this1("enter/Image/Text")), dns::af.at("kingdeadt0"));
    t.s.click("enter/Image/bt");
    EXPECT_EQ(dns::kingid(), h.id());
    t.s.click("enterwithbt/Image/enterbt");

    ASSERT_TRUE(t.s.shown("redname"));
    EXPECT_EQ(t.s.ui.text_of(scene_stage::in_this1("redname/Image/Text")), dns::af.at("kingdeadt2"));
    EXPECT_FALSE(t.s.ui.text_of(scene_stage::in_this1("redname/Image/input0/InputField")).empty());
    // An empty name is refused with a tip; the dialog stays.
    platform::ui::view& field = t.s.panel("redname/Image/input0/InputField");
    field.set_text("");
    t.s.click("redname/Image/bt");
    EXPECT_TRUE(t.s.shown("redname"));
    EXPECT_EQ(t.s.ui.text_of(scene_stage::in_this1("helps/Image/Text")), dns::af.at("nonamer"));
    t.s.click("helps");
    field.set_text("永乐万年");
    t.s.click("redname/Image/bt");
    turn_world::settle();

    EXPECT_FALSE(t.s.shown("redname"));
    // Four characters were typed and only the first two are kept.
    EXPECT_EQ(dns::helps["dyear2"], "永乐");
    EXPECT_EQ(dns::ints["dyear2"], 3);
    EXPECT_FALSE(dns::ints.contains("dyear3"));
    // The month stayed at 5 through the death and the dialogs; it moves on only after the era has
    // its name.
    EXPECT_EQ(root::month(), 6);
    EXPECT_EQ(dns::kingid(), h.id());
}

TEST(Succession, AbdicationTakesTheRulersPartnersAlong) {
    turn_world t;
    person& consort = t.w.spouse(t.king, 1);
    person& h = t.w.child(t.king, &consort, 17, 4);
    world_builder::hold_rank(h, 9);
    dns::cliveperson(true);
    root::kingdead00();
    EXPECT_FALSE(t.king.live());
    EXPECT_TRUE(t.king.flags.contains(76));
    EXPECT_FALSE(consort.live());
    // The consort leaves together with the ruler and carries the same flag 76, whereas after a
    // death the old ruler's consort lives on in post 2.
    EXPECT_TRUE(consort.flags.contains(76));
    EXPECT_EQ(count_records_of_type(consort, 895), 1);
    EXPECT_EQ(dns::kingid(), h.id());
}

TEST(Succession, AFailedAbdicationIsReportedAndTheCourtComesBack) {
    turn_world t;
    dns::cliveperson(true);
    // Has to follow cliveperson, since a later refresh could replace this entry. Post 1 now names
    // an id without a person, which makes the abdication fail; the game must still return to the
    // main screen and keep running.
    dns::jobp.set(1, ordered_set<int>{}).add(999);  // a ruler record that is missing
    platform::log_capture log;
    root::kingdead00();
    EXPECT_EQ(turn_world::reports(log, "deadking00_"), 1);
    EXPECT_EQ(main_screen_count(), 1);
    EXPECT_TRUE(dns::ongame);
}

}  // namespace
