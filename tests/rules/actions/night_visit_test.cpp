/*
 * Tests a night visit by the ruler: its cost in points, the loyalty and records it brings, a
 * possible pregnancy, the jealousy of others, and the line of the next morning. Tests prepare the
 * people, the points and the random draws, then call visit, which passes a fixed setting to the
 * action. Scripted draws must stand in the order the action asks for them, so a change in that
 * order upsets the tests even if the rules stay the same.
 */
#include "rules/actions/night_visit.h"

#include <vector>

#include "action_world.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "world/holders.h"

namespace {

class night_visit : public action_world {
protected:
    ~night_visit() override {
        // The cost test sets these in global state; left alone, place 3 could count as built in
        // later tests.
        dns::flags.set("pal3", false);
        dns::ints.set("waitpal3", 0);
    }
    // The ruler alone with p, away from any banquet, at palace place place.
    static actions::visit_result visit(person& p, int place = 99) {
        dns::cliveperson(false);
        return actions::night_visit(p.id(), {true, false, place});
    }
    // True after exactly one visit, since the count must be 1; a second visit to the same person
    // would make it false.
    bool visited(const person& p) const { return p.flags.contains(5) && p.sexnum() == 1; }
    // A partner of the ruler whose love for him is love.
    person& consort(int love, int pjob = 2) {
        person& p = w.spouse(ruler, pjob);
        p.age(25);
        p.addflag(0);
        if (love) p.addlove(ruler.id(), love, true);
        return p;
    }
};

TEST_F(night_visit, AVisitCostsOneAtABuiltPalacePlaceAndThreeElsewhere) {
    struct cost_case {
        int nowpos;
        bool built;
        int waiting;
        int cost;
    };
    // The place number selects the keys pal3 and waitpal3. Only a built place with no waiting left
    // costs 1, leaving 4 of the 5 points; the others leave 2.
    for (const cost_case& c : {cost_case{3, true, 0, 1}, cost_case{3, true, 2, 3}, cost_case{3, false, 0, 3},
                               cost_case{99, false, 0, 3}}) {
        steady_random draws({});
        person& p = courtier(80);
        dns::flags.set("pal3", c.built);
        dns::ints.set("waitpal3", c.waiting);
        root::sethp(5);
        const int before = loyalty(p);
        visit(p, c.nowpos);
        EXPECT_EQ(root::hp(), 5 - c.cost) << c.nowpos << " " << c.built << " " << c.waiting;
        EXPECT_EQ(loyalty(p), before + 2);
        EXPECT_EQ(history_of_type(p, 237), (std::vector<std::vector<int>>{{237, p.rejobint(false), p.id(), 1}}));
        // The ruler is the same in each round and gathers one such record per visit, so only the
        // last is compared, while p is new and has a single one.
        EXPECT_EQ(history_of_type(ruler, 238).back(), (std::vector<int>{238, p.rejobint(false), p.id()}));
    }
}

TEST_F(night_visit, AVisitMayStartAPregnancy) {
    struct conception_case {
        const char* what;
        bool partner;
        int mark;  // 0 none, 18 pregnant, 20 just gave birth
        std::vector<double> draws;
        bool conceives;
    };
    // The ruler's partner takes one more draw at the front. The draw after the 5 decides
    // conception: 0.1 succeeds and 0.2 fails, while the two marks prevent it even at 0.1. A last
    // draw follows only where a child is conceived.
    const conception_case cases[] = {
        {"another's partner", false, 0, {5, 0.1, 0.0}, true},
        {"the ruler's partner", true, 0, {0, 5, 0.1, 0.0}, true},
        {"no luck", false, 0, {5, 0.2}, false},
        {"pregnant already", false, 18, {5, 0.1}, false},
        {"just gave birth", false, 20, {5, 0.1}, false},
    };
    for (const conception_case& c : cases) {
        steady_random draws({});
        for (double d : c.draws) draws.push(d);
        person& p = c.partner ? consort(80) : courtier(80);
        if (!c.partner) w.spouse(p).par(p.id());
        // The two marks live in different sets: 18 is a tag, 20 a flag.
        if (c.mark == 18) p.tags.add(18);
        if (c.mark == 20) p.addflag(20);
        // Refilled for each case, since five visits at 3 points would need 15.
        root::sethp(10);
        visit(p);
        ASSERT_TRUE(visited(p)) << c.what;
        EXPECT_EQ(p.flags.contains(10), c.conceives) << c.what;
        // Flag 10 marks conception for either kind of person. Flag 1 and par0, which names the
        // ruler, are expected only when the person is not his partner.
        EXPECT_EQ(p.flags.contains(1), c.conceives && !c.partner) << c.what;
        EXPECT_EQ(p.par0(), c.conceives && !c.partner ? ruler.id() : -1) << c.what;
    }
}

TEST_F(night_visit, ConsortsAndAdmirersOfTheSameSideGrowJealousButNotThePersonVisited) {
    person& p = consort(80, 2);
    person& rival = courtier(80);
    world_builder::hold_rank(rival, 3);
    rival.par(ruler.id());
    person& official = courtier(80);  // outside the inner palace: not an admirer of a consort's night
    world_builder::hold_post(official, 24, 2);
    person& young = w.add(3, 17);
    young.addlove(ruler.id(), 80, true);
    // The partner's gain 4, the love 5; the rival's scheming 2 and loss 2; the rival as admirer: drawn, +3;
    // no conception.
    steady_random draws({4, 5, 2, 2, 0.05, 3, 0.3});
    const int rival_toward_p = rival.getloyalty(p.id());
    visit(p);
    // The rival reacts in two roles, as consort and as admirer, so the scheming adds up: 2 + 3 =
    // 5. The record below is still expected just once.
    EXPECT_EQ(rival.blacknum(), 5);
    EXPECT_EQ(rival.getloyalty(p.id()), rival_toward_p - 2);
    EXPECT_EQ(history_of_type(rival, 522),
              (std::vector<std::vector<int>>{{522, p.rejobint(false), p.id(), rival.rejobint(false), rival.id()}}));
    EXPECT_EQ(p.blacknum(), 0);
    EXPECT_EQ(official.blacknum(), 0);
    EXPECT_EQ(young.blacknum(), 0);
}

TEST_F(night_visit, AShortageChangesNothingAndARefusalCostsNothing) {
    person& p = courtier(80);
    root::sethp(2);
    const int before = loyalty(p);
    const actions::visit_result short_of = visit(p);
    EXPECT_TRUE(short_of.short_of_points);
    // Willingness is settled before the price: the person agrees, and the visit fails only because
    // 2 points do not cover the 3 needed.
    EXPECT_EQ(short_of.how, actions::visit::loyal);
    EXPECT_EQ(loyalty(p), before);
    EXPECT_FALSE(p.flags.contains(5));
    EXPECT_EQ(root::hp(), 2);

    person& cold = courtier(80);
    cold.setloyalty(ruler.id(), -10, false, true);
    cold.cha(1);
    // The points are still 2, below the price, yet the answer is a refusal and not a shortage.
    const actions::visit_result refused = visit(cold);
    EXPECT_EQ(refused.how, actions::visit::refused);
    EXPECT_EQ(refused.line, 2089);
    EXPECT_FALSE(cold.flags.contains(5));
}

TEST_F(night_visit, TheMorningAfterDrawsALineOfTheCharacter) {
    person& p = courtier(80);
    p.cha(2);
    scripted_random script({1});
    EXPECT_EQ(actions::morning_line(p.id()), 463);
    // The character is still 2, but the tag takes precedence and the line changes from 463 to 454.
    p.tags.add(16);
    EXPECT_EQ(actions::morning_line(p.id()), 454);
}

}  // namespace
