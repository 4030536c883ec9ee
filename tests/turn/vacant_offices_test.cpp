#include "turn/vacant_offices.h"

#include <gtest/gtest.h>

#include "fixtures/steady_random.h"
#include "turn_world.h"
#include "world/holders.h"

namespace {

// An unemployed commoner of the given influence, at a province.
person& commoner(turn_world& t, int eff, int age = 30) {
    person& p = t.w.add(3, age);
    p.eff = eff;
    p.pos(3);
    return p;
}

TEST(VacantOffices, WithoutThePolicyTheUnemployedOfInfluenceAreDrawn) {
    turn_world t;
    dns::flags.set("pro0", false);
    person& weak = commoner(t, 99);
    person& strong = commoner(t, 150);
    person& stronger = commoner(t, 300);
    person& provided = commoner(t, 400);  // a partner of rank with more learning: chance 0.001
    person& partner = t.w.spouse(provided);
    world_builder::hold_post(partner, 300, 3);
    partner.skill0(90);
    provided.skill0(10);
    person& young = commoner(t, 500, 15);
    dns::cliveperson(true);
    // The rebuild recomputes influence: set it afterwards.
    for (auto [p, eff] : {std::pair{&weak, 99}, {&strong, 150}, {&stronger, 300}, {&provided, 400}, {&young, 500}})
        p->eff = eff;
    {
        steady_random draws({}, 0.05f);  // below 0.1, above 0.001
        root::addday3();
    }
    // The pool, by influence, fills the first vacant posts of the last rows: department 1's 22 and 23.
    EXPECT_EQ(stronger.job(), 22);
    EXPECT_EQ(strong.job(), 23);
    EXPECT_EQ(strong.pos(), 0);
    for (person* p : {&weak, &provided, &young}) EXPECT_EQ(p->job(), 0) << p->id();
    EXPECT_EQ(main_screen_count(), 1);
}

TEST(VacantOffices, APregnantHeadOfThePoolIsDroppedWithoutAPost) {
    turn_world t;
    dns::flags.set("pro0", true);
    person& pregnant = commoner(t, 0);
    pregnant.tags.add(18);
    person& next = commoner(t, 0);
    root::freeofficer = {pregnant.id(), next.id()};
    root::addday3();
    EXPECT_EQ(pregnant.job(), 0);
    EXPECT_EQ(next.job(), 23);
    EXPECT_TRUE(root::freeofficer.empty());
}

TEST(VacantOffices, GraduatesLeftOverGoToLocalPosts) {
    struct row {
        const char* what;
        std::vector<int> full;  // local posts of province 1 already full
        int first, second;
    };
    const row rows[] = {
        {"the first free post of the province", {305, 315}, 316, 317},
        {"all five full", {305, 315, 316, 317, 318}, 220, 220},
    };
    for (const auto& r : rows) {
        turn_world t;
        dns::flags.set("pro0", true);
        for (int post : r.full) {
            const int seats = dns::jobstate.at(post % 100 + 200)[3];
            for (int s = 0; s < seats; ++s) world_builder::hold_post(t.w.add(3, 40), post, 9);
        }
        // The last rows of the ten civil departments take 33 graduates; two are left for the provinces.
        root::freeofficer.clear();
        std::vector<person*> pool;
        for (int i = 0; i < 35; ++i) {
            pool.push_back(&commoner(t, 0));
            root::freeofficer.push_back(pool.back()->id());
        }
        {
            steady_random draws({}, 0.5f);  // province 1, post 220; nobody joins the military pool
            root::addday3();
        }
        EXPECT_EQ(pool[33]->job(), r.first) << r.what;
        EXPECT_EQ(pool[34]->job(), r.second) << r.what;
        EXPECT_TRUE(root::freeofficer.empty()) << r.what;
    }
}

TEST(VacantOffices, PromotionByScoreFromTheRowBelow) {
    turn_world t;
    dns::flags.set("pro0", true);
    root::freeofficer.clear();
    person& a = t.w.official(26, 4);
    a.skill0(40);
    person& b = t.w.official(26, 4);
    b.skill0(60);
    person& nobody = t.w.official(28, 5);  // score 0: never promoted
    nobody.skill0(0);
    dns::cliveperson(true);
    for (person* p : {&a, &b}) p->eff = 0;
    nobody.eff = 5;
    root::addday3();
    // 25 takes the best of 26; 26 is then short, but 27 below is emptier still: no promotion into it.
    EXPECT_EQ(b.job(), 25);
    EXPECT_EQ(a.job(), 26);
    EXPECT_EQ(dns::jobp.at(26).size(), 1u);
    EXPECT_EQ(nobody.job(), 28);
}

TEST(VacantOffices, TheArmyLadderMovesTheStrongestUpWhileSeatsAreFree) {
    turn_world t;
    dns::flags.set("pro0", true);
    root::freeofficer.clear();
    const auto officer = [&t](int post, float skill1) -> person& {
        person& p = t.w.official(post, 5);
        p.isgen(1);
        p.skill1(skill1);
        return p;
    };
    person& x = officer(2002, 40);
    person& y = officer(2002, 60);
    person& z = officer(2003, 50);  // 50 is not above the bar
    person& w = officer(2003, 55);
    // Army 1: its second post is full, so its third post's holder stays.
    officer(2101, 80);
    officer(2101, 80);
    person& stays = officer(2102, 90);
    dns::cliveperson(true);
    root::addday3();
    EXPECT_EQ(y.job(), 2001);
    EXPECT_EQ(x.job(), 2002);
    EXPECT_EQ(w.job(), 2002);
    EXPECT_EQ(z.job(), 2003);
    EXPECT_EQ(stays.job(), 2102);
}

TEST(VacantOffices, InSkipModeTheNextMonthIsAskedFor) {
    turn_world t;
    dns::flags.set("pro0", true);
    bool asked = false;
    root::register_call("showskip", [&asked](const root::callarg&) { asked = true; });
    root::onskip = true;
    root::addday3();
    EXPECT_TRUE(asked);
    EXPECT_EQ(main_screen_count(), 0);
}

}  // namespace
