// Row 36 of the month: stepchildren, a favoured servant, the circle of a punished person and help for one.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "platform/error.h"
#include "turn/person_month/piece_fixture.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"

namespace {

class Household : public piece_test {};

// In both passes the ruler is a parent of c, once as the partner and once as the partner's earlier
// spouse. Draws of 0 let chances pass, so the empty histories come from the rule and not from a
// missed draw.
TEST_F(Household, NoStepchildOfTheRulerNorWhenMarriedToTheRuler) {
    for (bool married_to_ruler : {true, false}) {
        SCOPED_TRACE(married_to_ruler);
        person& p = w.add(married_to_ruler ? 3 : 4, 30);
        person& partner = married_to_ruler ? king : w.add(3, 30);
        p.par(partner.id());
        partner.par(p.id());
        // the partner's child by another; when the partner is not the ruler, that other is the ruler
        person& other = married_to_ruler ? w.add(3, 40) : king;
        person& c = w.child(partner, &other, 10);
        steady_random draws({}, 0.0f);
        person_month::household(p, m);
        EXPECT_TRUE(c.history.empty());
        EXPECT_TRUE(p.history.empty());
        // The king is the partner in the first pass and the other parent in the second, so the
        // marriage has to be undone or he would enter the second pass still married.
        p.par(-1);
        partner.par(-1);
    }
}

// Both passes use a stepparent-like household with blacknum 60. The one difference is fa0, which
// names p as the birth father and turns the harsh record 546 into the kind 545.
TEST_F(Household, OnlyAHarshStepparentBlackensTheChildNeverABirthParent) {
    for (bool birth_parent : {false, true}) {
        SCOPED_TRACE(birth_parent);
        person& p = w.add(3, 40);
        person& wife = w.spouse(p);
        person& c = w.child(wife, nullptr, 10);
        if (birth_parent) c.fa0(p.id());
        p.blacknum(60);
        // the stepchild's draw; the loyalty change; (harsh) the child's blackening; step 4 fails
        scripted_random draws({0.0});
        if (birth_parent) {
            draws.push(3);
        } else {
            // The order matters: the loyalty change is drawn first and the blackening second.
            // Swapped, the child would end with loyalty 4 and a blacknum change of -5.
            draws.push(-5);
            draws.push(4);
        }
        draws.push(0.9);
        person_month::household(p, m);
        const std::vector<int> record{birth_parent ? 545 : 546, p.rejobint(false), p.id(), c.id()};
        EXPECT_EQ(history_bodies(c), std::vector<std::vector<int>>{record});
        EXPECT_EQ(history_bodies(p), std::vector<std::vector<int>>{record});
        EXPECT_EQ(c.getloyalty(p.id()), birth_parent ? 3 : -5);
        EXPECT_EQ(c.blacknum(), birth_parent ? 0 : 4);
        // The blackening falls on the child alone; the stepparent's own number stays as it was.
        EXPECT_EQ(p.blacknum(), 60);
    }
}

// Both servants are loved and hold post 6, and the second stands at p's pos in both passes. When
// the first is at pos 20 and p at 2, the search still stops at the first, so the second gets
// nothing.
TEST_F(Household, TheFavouredServantIsTheFirstFoundAndOnlyAtTheSamePos) {
    for (bool border_pair : {false, true}) {
        SCOPED_TRACE(border_pair);
        person& p = w.add(3, 40);
        p.eff = 100;
        p.pos(2);
        person& first = w.add(4, 20);
        person& second = w.add(4, 20);
        world_builder::hold_post(first, 6, 0);
        world_builder::hold_post(second, 6, 0);
        first.pos(border_pair ? 20 : 2);
        second.pos(2);
        m.loved = {first.id(), second.id()};
        scripted_random draws({0.0});
        // A first servant at another pos ends this step without drawing amounts, and the next
        // number goes straight to step 4.
        if (!border_pair) {
            draws.push(3);  // loyalty
            draws.push(5);  // love
        }
        draws.push(0.9);  // step 4
        person_month::household(p, m);
        EXPECT_TRUE(p.history.empty());
        EXPECT_TRUE(second.history.empty());
        EXPECT_EQ(history_bodies(first).size(), border_pair ? 0u : 1u);
        if (!border_pair) {
            EXPECT_TRUE(has_record(first, {548, p.rejobint(false), p.id(), 6, first.id()}));
            EXPECT_TRUE(has_gossip({152, p.id(), first.id()}));
            EXPECT_EQ(first.getloyalty(p.id()), 3);
            EXPECT_FLOAT_EQ(first.pre(), 2.0f);
        }
        m.loved.clear();
    }
}

// The supporter qualifies twice, by love 80 and by loyalty 80. Each role takes its own draw and
// files its own petition, so two equal records are expected and are not merged. Rank -1 gives kind
// 5 and rank -2 gives kind 6.
TEST_F(Household, OneSupporterFilesTwoPetitionsOfTheRanksKind) {
    for (auto [rank, kind] : {std::pair{-1, 5}, std::pair{-2, 6}}) {
        SCOPED_TRACE(rank);
        dns::apply[3].clear();
        person& p = w.add(4, 30);
        world_builder::hold_rank(p, rank);
        person& s = w.add(3, 30);
        s.eff = 101;
        s.setlove(p.id(), 80);
        s.setloyalty(p.id(), 80, true, true);
        scripted_random draws({0.0, 0.0, 0.9});  // the admirer, the loyal one, step 4
        person_month::household(p, m);
        const applyrecord petition{kind, s.id(), p.id(), 1010};
        EXPECT_EQ(std::count(dns::apply[3].begin(), dns::apply[3].end(), petition), 2);
    }
}

// Blacknum 0 has to go first. The helper made in that pass keeps rank -1, so in the other order
// the helped pass would find two holders to draw for and the script would run short.
TEST_F(Household, HelpForTheDisgracedFallsWithTheHelpersBlacknum) {
    for (int blacknum : {0, 100}) {
        SCOPED_TRACE(blacknum);
        person& p = w.add(3, 30);
        p.blacknum(blacknum);
        person& h = w.add(3, 30);
        world_builder::hold_rank(h, -1);
        // blacknum 0: r x 100 = 5 is below 10, h's draw, the loyalty gain
        scripted_random draws({0.05});
        if (blacknum == 0) {
            draws.push(0.0);
            draws.push(60);
        }
        // At blacknum 100 the same draw of 0.05 no longer passes, so no helper is drawn for and
        // the script ends after one number.
        person_month::household(p, m);
        const bool helped = blacknum == 0;
        EXPECT_EQ(has_record(h, {549, h.job(), h.id(), p.rejobint(false), p.id()}), helped);
        EXPECT_EQ(has_record(p, {549, h.job(), h.id(), p.rejobint(false), p.id()}), helped);
        // The loyalty gained is the helper's towards p, the full drawn 60 from a start of 0.
        EXPECT_EQ(h.getloyalty(p.id()), helped ? 60 : 0);
    }
}

// Here p is the sole holder of the rank that step 4 walks through. Without the check for p itself,
// p would be drawn for and would gain loyalty towards its own id, which the last line looks for.
TEST_F(Household, AHolderOfRankMinusOneIsNeverItsOwnHelper) {
    person& p = w.add(3, 30);
    world_builder::hold_rank(p, -1);
    scripted_random draws({0.05});  // step 4 runs; the walk finds nobody to draw for
    person_month::household(p, m);
    EXPECT_TRUE(p.history.empty());
    EXPECT_FALSE(p.loyalty.contains(p.id()));
}

// Id 999 stands in the wife's children without a record. The lookup throws before any draw is
// taken, hence the empty script.
TEST_F(Household, AMissingChildOfThePartnerFails) {
    person& p = w.add(3, 40);
    person& wife = w.spouse(p);
    wife.cds.add(999);
    scripted_random draws({});
    EXPECT_THROW(person_month::household(p, m), game_error);
}

}  // namespace
