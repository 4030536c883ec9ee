#include <gtest/gtest.h>

#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/world_builder.h"
#include "turn/month_phases.h"
#include "turn/royal_children.h"
#include "world/dns.h"

namespace {

// A female ruler with two consorts of ranks s_rank and r_rank; the schemer hates the rival.
struct harem {
    world_builder w;
    person& king = w.ruler();
    person& s;
    person& r;

    harem(int s_rank, int r_rank) : s(w.spouse(king, s_rank)), r(w.add(3, 30)) {
        world_builder::hold_rank(r, r_rank);
        s.loyalty.set(r.id(), -20);
        s.blacknum(100);
    }
    void start_month() { turn::estrangement_month(); }  // takes the month's consort list
};

int last_type(const person& p) { return p.history.empty() ? -1 : p.history.back().at(3); }

TEST(ConsortSchemes, OnlyASchemerOfTenOrMorePassesTheGateAtATenthOfHerScheming) {
    struct gate_case {
        int blacknum;
        double draw;
        bool schemes;
    };
    for (gate_case c : {gate_case{100, 0.0999, true}, gate_case{100, 0.1, false}, gate_case{9, 0.0, false}}) {
        harem h(2, 3);
        h.s.blacknum(c.blacknum);
        h.start_month();
        scripted_random draws({c.draw});
        if (c.schemes) {
            for (double d : {7.0, 3.0, 0.6, 0.06}) draws.push(d);  // kind 7, the rival's scheming, no witness
        }
        draws.push(0.5);  // the rival's own gate
        turn::consort_schemes_month();
        EXPECT_EQ(h.r.blacknum(), c.schemes ? 3 : 0) << c.blacknum << " " << c.draw;
    }
}

TEST(ConsortSchemes, AConsortWhoLikesEveryoneHasNoRival) {
    harem h(2, 3);
    h.s.loyalty.set(h.r.id(), 0);
    h.start_month();
    scripted_random draws({0.0, 0.5});  // both gates; nothing after
    turn::consort_schemes_month();
    EXPECT_TRUE(h.r.history.empty());
}

struct remap_case {
    int k;
    int s_rank, r_rank;
    bool first_rank_held;  // by a third consort
    int performed_record;  // the rival's last record, or -1 for a false accusation
};

TEST(ConsortSchemes, KindsBecomeFalseAccusationsAgainstThePrincipalOrAHigherRival) {
    const remap_case cases[] = {
        {3, 2, 1, false, -1},  // the principal consort herself
        {3, 2, 3, false, -1},  // rank 1 vacant
        {3, 2, 3, true, 71},   // performed: standing harmed
        {5, 6, 2, false, -1},  // a rival of higher rank
        {5, 2, 3, false, 76},  // equal or lower: performed
    };
    for (const remap_case& c : cases) {
        harem h(c.s_rank, c.r_rank);
        if (c.first_rank_held) world_builder::hold_rank(h.w.add(3, 30), 1);
        h.start_month();
        // The consorts walk rank by rank: a rival of higher rank takes her (failing) gate first.
        std::vector<double> leading;
        if (c.first_rank_held) leading.push_back(0.5);
        if (c.r_rank < c.s_rank) leading.push_back(0.5);
        leading.push_back(0.0);
        leading.push_back(c.k);
        if (c.performed_record == -1) leading.push_back(11);  // the false accusation's kind
        steady_random draws({}, 0.99f);
        for (double d : leading) draws.push(d);
        turn::consort_schemes_month();
        if (c.performed_record == -1) {
            EXPECT_EQ(dns::apply[1].size(), 1u) << c.k << " " << c.r_rank;
            if (dns::apply[1].empty()) continue;
            EXPECT_EQ(dns::apply[1][0], (applyrecord{11, h.s.id(), h.r.id(), 0}));
        } else {
            EXPECT_EQ(last_type(h.r), c.performed_record) << c.k;
            EXPECT_TRUE(dns::apply[1].empty());
        }
    }
}

TEST(ConsortSchemes, AHostileRivalReportsTheHarmTrulyOnTheSecondChance) {
    harem h(2, 3);
    h.r.loyalty.set(h.s.id(), -50);
    h.start_month();
    // Gate, kind 7, scheming +0; the rival misses 0.5 but takes the 0.05; then the accusation's own draw.
    steady_random draws({0.0, 7, 0, 0.5, 0.0499}, 0.99f);
    turn::consort_schemes_month();
    ASSERT_EQ(dns::apply[1].size(), 1u);
    EXPECT_EQ(dns::apply[1][0], (applyrecord{7, h.r.id(), h.s.id(), 1, h.r.id()}));
}

TEST(ConsortSchemes, AGraveFalseAccusationByAMildSchemerIsFiledAsKindFour) {
    harem h(2, 3);
    h.s.loyalty.set(h.r.id(), -10);
    h.start_month();
    // Gate, k 8 (a false accusation), c 1 (grave) becomes 4; the consort drawn is the schemer herself (position 0).
    steady_random draws({0.0, 8, 1, 0}, 0.99f);
    turn::consort_schemes_month();
    ASSERT_EQ(dns::apply[1].size(), 1u);
    EXPECT_EQ(dns::apply[1][0], (applyrecord{4, h.s.id(), h.r.id(), 0, h.s.id()}));
}

TEST(RoyalChildren, AChildProvokesAtMostOneConsortAMonthAndNotBefore8) {
    for (int age : {7, 8}) {
        harem h(2, 3);
        person& child = h.w.child(h.king, &h.s, age, 4);
        child.loyalty.set(h.s.id(), -5);
        child.loyalty.set(h.r.id(), -5);
        scripted_random draws(age >= 8 ? std::initializer_list<double>{0.05} : std::initializer_list<double>{});
        turn::estrangement_month();
        EXPECT_EQ(last_type(child), age >= 8 ? 697 : -1) << age;
        EXPECT_EQ(h.s.loyalty.get_or(child.id(), 0), age >= 8 ? -20 : 0) << age;
        EXPECT_EQ(h.r.loyalty.get_or(child.id(), 0), 0);
    }
}

TEST(RoyalChildren, APassedOffChildIsExposedByAHostileConsortButNeverByHerFather) {
    harem h(2, 3);
    person& mother = h.w.add(4, 25);
    person& child = h.w.child(h.s, &h.king, 3, 3);
    child.ni[person::slot::mo0] = mother.id();
    h.r.loyalty.set(h.s.id(), -10);
    turn::estrangement_month();
    scripted_random draws({0.0, 0.0999});  // the exposure; the father is passed over, the rival files
    turn::passed_off_children_month();
    ASSERT_EQ(dns::apply[1].size(), 1u);
    EXPECT_EQ(dns::apply[1][0], (applyrecord{8, h.r.id(), h.s.id(), 1, child.id()}));
}

}  // namespace
