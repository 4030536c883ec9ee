#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "rules/world/offices.h"
#include "turn/departments.h"
#include "turn/month_phases.h"
#include "world/dns.h"

namespace {

int last_type(const person& p) { return p.history.empty() ? -1 : p.history.back().at(3); }

// ---- ministers ----

TEST(Ministers, AForeignPrinceCourtsTheMostLoyalMinisterTheEarlierOnATie) {
    world_builder w;
    w.ruler();
    person& first = w.official(12, 2);
    person& second = w.official(13, 2);
    person& prince = w.add(3, 20);
    world_builder::hold_rank(prince, 85);
    first.loyalty.set(prince.id(), 20);
    second.loyalty.set(prince.id(), 20);
    // The prince's draw, the outcome 4, the minister's +5; then neither minister meets a colleague.
    scripted_random draws({0.1, 4, 5, 0.5, 0.5});
    turn::ministers_month();
    ASSERT_EQ(last_type(first), 676);
    EXPECT_EQ(first.history.back().back(), 4);
    EXPECT_TRUE(second.history.empty());
}

TEST(Ministers, NobodyCourtedWhenEveryMinisterDislikesThePrince) {
    world_builder w;
    w.ruler();
    person& minister = w.official(12, 2);
    person& prince = w.add(3, 20);
    world_builder::hold_rank(prince, 85);
    minister.loyalty.set(prince.id(), -1);
    scripted_random draws({0.1, 0.5});
    turn::ministers_month();
    EXPECT_TRUE(prince.history.empty());
}

struct colleague_case {
    int loyalty;
    std::vector<double> draws;  // A's draw, the colleague's position, the middle band's draw; then B's draw
    int type;
    int change;
};

TEST(Ministers, AColleagueWarmsOrCoolsByLoyaltyBand) {
    const colleague_case cases[] = {
        {40, {0.05, 1, 0.5}, 752, 5},
        {10, {0.05, 1, 0.49, 0.5}, 751, -5},
        {10, {0.05, 1, 0.5, 0.5}, 752, 5},
        {9, {0.05, 1, 0.5}, 750, -5},
    };
    for (const colleague_case& c : cases) {
        world_builder w;
        w.ruler();
        person& a = w.official(12, 2);
        person& b = w.official(13, 2);
        a.loyalty.set(b.id(), c.loyalty);
        scripted_random script({});
        for (double d : c.draws) script.push(d);
        turn::ministers_month();
        EXPECT_EQ(last_type(a), c.type) << c.loyalty;
        EXPECT_EQ(b.loyalty.get_or(a.id(), 0), c.change) << c.loyalty;
    }
}

// ---- army officers ----

struct contest_case {
    int skill_a, skill_b;  // x 100
    int loser_blacknum;
    double r;
    bool a_wins;
    int clear, grudge;
};

TEST(ArmyOfficers, ContestsOfArmsTiesClearWinsAndGrudges) {
    const contest_case cases[] = {
        {5000, 5000, 0, 0.0, true, 0, 0},       // a tie goes to the first officer, no prestige
        {7100, 5000, 0, 0.0, true, 1, 0},       // more than 20 ahead: a clear win
        {7000, 5000, 0, 0.0, true, 0, 0},       // exactly 20 ahead is not clear
        {5000, 6000, 100, 0.999, false, 0, 1},  // a schemer of 100 always bears the grudge
        {5000, 6000, 0, 0.0, false, 0, 0},      // and one of 0 never
    };
    for (const contest_case& c : cases) {
        world_builder w;
        w.ruler();
        person& a = w.official(2000, 3);
        person& b = w.official(2001, 4);
        a.ni[person::slot::skill1] = c.skill_a;
        b.ni[person::slot::skill1] = c.skill_b;
        a.loyalty.set(b.id(), 10);
        b.loyalty.set(a.id(), 5);
        person& loser = c.a_wins ? b : a;
        person& winner = c.a_wins ? a : b;
        loser.blacknum(c.loser_blacknum);
        scripted_random draws({0.05, 1, c.r, 0.5});  // a meets b; the contest; b stays home
        turn::officers_month();
        ASSERT_EQ(last_type(winner), 799);
        const auto& rec = winner.history.back();
        EXPECT_EQ(rec.at(5), winner.id());
        EXPECT_EQ(rec.at(rec.size() - 2), c.clear) << c.skill_a;
        EXPECT_EQ(rec.at(rec.size() - 1), c.grudge) << c.skill_a;
        EXPECT_FLOAT_EQ(winner.pre(), c.clear ? 3.0f : 0.0f);
        const int before = &loser == &a ? 10 : 5;
        EXPECT_EQ(loser.loyalty.get_or(winner.id(), 0), before + (c.grudge ? -5 : 10)) << c.skill_a;
    }
}

TEST(ArmyOfficers, AnOfficerMeetingAnIndifferentSuperiorGainsPrestigeAndALoneOfficerMeetsNobody) {
    {
        world_builder w;
        w.ruler();
        person& a = w.official(2001, 4);
        person& b = w.official(2000, 3);  // higher in rank, no feeling toward a
        a.loyalty.set(b.id(), 10);
        scripted_random draws({0.5, 0.05, 0});  // b stays home; a meets b (first in the list)
        turn::officers_month();
        EXPECT_EQ(last_type(a), 796);
        EXPECT_FLOAT_EQ(a.pre(), 3.0f);
        EXPECT_EQ(b.loyalty.get_or(a.id(), 0), 10);
    }
    world_builder w;
    w.ruler();
    person& alone = w.official(2000, 3);
    scripted_random draws({0.05, 0});
    turn::officers_month();
    EXPECT_TRUE(alone.history.empty());
}

// ---- departments ----

// A provincial office (no head draw) with a vacant governor: members at posts 301 and 302.
struct province_office {
    world_builder w;
    person& king = w.ruler();
    person& x = w.official(301, 6);
    person& b = w.official(302, 6);
};

TEST(DepartmentLife, WithoutAHeadTurningItAgainstAColleagueOnlyTalks) {
    province_office o;
    o.x.ni[person::slot::cha] = 1;
    o.x.loyalty.set(o.b.id(), -10);
    // x: the head's favour, the attachment, the colleagues' 0.1, no same-post romance, b at position 1, case 3,
    // the skill draw; b: its three draws.
    scripted_random draws({0.5, 0.5, 0.05, 0.5, 1, 3, 0.999, 0.5, 0.5, 0.5});
    turn::department_life(300);
    EXPECT_EQ(last_type(o.x), 761);
    EXPECT_EQ(last_type(o.b), 761);
    EXPECT_EQ(o.b.loyalty.get_or(o.x.id(), 0), -10);
}

TEST(DepartmentLife, AMemberOfCharacterZeroNeverTurnsAgainstOrIsTurnedAgainst) {
    for (int k : {3, 4}) {
        province_office o;
        o.x.ni[person::slot::cha] = 0;
        o.x.loyalty.set(o.b.id(), -10);
        scripted_random draws({0.5, 0.5, 0.05, 0.5, 1, static_cast<double>(k), 0.5, 0.5, 0.5});
        turn::department_life(300);
        EXPECT_TRUE(o.x.history.empty()) << k;
        EXPECT_TRUE(o.b.history.empty()) << k;
    }
}

TEST(DepartmentLife, ARelativeRecognisesTheOldRecordOnlyWhenLoyalToIt) {
    for (int loyalty : {39, 50}) {
        province_office o;
        person& old = o.w.add(3, 30);
        old.live(false);
        old.ni[person::slot::fa] = o.b.id();
        o.b.cds.add(old.id());
        o.x.ni[person::slot::oid] = old.id();
        o.x.flags.add(23);
        o.b.loyalty.set(old.id(), loyalty);
        o.b.lookinto(7);  // already searching: straight to the second chance
        scripted_random script({});
        if (loyalty >= 40) {
            script.push(0.05);
            script.push(40);
        }
        for (int i = 0; i < 6; ++i) script.push(0.5);
        turn::department_life(300);
        EXPECT_EQ(last_type(o.b), loyalty >= 40 ? 898 : -1) << loyalty;
        EXPECT_EQ(o.b.lookinto(), 7);
    }
}

}  // namespace
