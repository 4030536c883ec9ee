/*
 * Runs the two monthly proposal phases on small built worlds and compares what they leave in
 * dns::pros. Each case seats the person who may speak, sets the money, flags or loyalties that
 * open a proposal, and scripts the random draws in the order the phase takes them. A draw added to
 * a phase or moved within it therefore shifts the values that later decisions receive, and the
 * scripts here have to follow.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/queued_random.h"
#include "fixtures/scripted_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "rules/world/offices.h"
#include "turn/month_phases.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/proposal.h"

namespace {

// Contents come out in the iteration order of dns::pros. Callers compare the whole list, so an
// extra proposal fails a test just as a missing one does.
std::vector<std::vector<int>> pending_contents() {
    std::vector<std::vector<int>> out;
    for (const auto& [id, p] : dns::pros) out.push_back(*p->content);
    return out;
}

// The first post of department d's head row, and of its second row.
int post_of(int d, int row = 0) { return dns::jobc.at(d).at(row).at(0); }

TEST(Proposals, AProvinceInBothTroublesGetsReliefAndSettlingButNoProject) {
    world_builder w;
    w.ruler();
    w.official(300, 3);
    dns::flags.set("prov1t0", true);
    dns::flags.set("prov1t1", true);
    // The second expected proposal carries this whole figure and the first carries 100000. Neither
    // rests on a draw, so the script below is empty.
    dns::ints.set("provpopu1", 300000);
    scripted_random draws({});
    turn::proposals_month();
    EXPECT_EQ(pending_contents(), (std::vector<std::vector<int>>{{8, 1, 100000}, {11, 1, 300000}}));
}

TEST(Proposals, AGovernorWhoProposedOneProjectWaitsWithTheOther) {
    world_builder w;
    person& king = w.ruler();
    person& governor = w.official(300, 3);
    governor.ni[person::slot::skill0] = 10000;
    governor.loyalty.set(king.id(), 100);  // passes the loyalty test whatever the draw
    dns::ints.set("money", 100000000);
    // A high yearin also opens the proposal for more troops, so each of the two armies takes a
    // draw. No commander is seated to speak for them, which leaves the governor's project as the
    // only result.
    dns::ints.set("yearin", 10000000);
    // The loyalty test, the first project's skill draw; then each army's troop count for a proposal of more troops.
    scripted_random draws({1, 5, 100, 100});  // the loyalty test, then the project's skill draw
    turn::proposals_month();
    EXPECT_EQ(pending_contents(), (std::vector<std::vector<int>>{{10, 1, 24}}));
}

TEST(Proposals, AnEnvoyAtCourtBlocksTheEnvoysOfferButOnlyOneOfferAMonth) {
    for (int at_court : {0, 3}) {
        world_builder w;
        load_text_tables();
        person& king = w.ruler();
        person& foreign = w.add(3, 50);
        world_builder::hold_rank(foreign, 80);
        foreign.loyalty.set(king.id(), 70);  // shown 100
        // A count above zero means an envoy is still at court and stops the offer. At zero the
        // offer is made and the count goes to 6, which shuts out a second offer in the same month.
        dns::ints.set("kingdom0onenvoy", at_court);
        queued_random draws({0.0});
        turn::proposals_month();
        const auto contents = pending_contents();
        if (at_court > 0) {
            EXPECT_TRUE(contents.empty());
        } else {
            ASSERT_EQ(contents.size(), 1u);
            EXPECT_EQ(contents[0], (std::vector<int>{21, 0}));
            EXPECT_EQ(dns::ints["kingdom0onenvoy"], 6);
        }
    }
}

TEST(Proposals, MoreTroopsNeedASurplusOfMoreThanAHundredSoldiers) {
    for (int n : {100, 101}) {
        world_builder w;
        w.ruler();
        person& commander = w.official(2000, 3);  // character 0: chance 0.07
        const float c5 = dns::getofficecoforuse(5);
        // Works the surplus formula backwards so that it yields n soldiers. The added half keeps
        // rounding and the cut to int from dropping the result to n - 1: the aim is 100.5 or
        // 101.5, not a value on the edge.
        dns::ints.set("yearin", static_cast<int>((static_cast<float>(n) + 0.5f) * dns::scost * (2.0f - c5)));
        scripted_random draws({});
        if (n > 100)
            for (double d : {100.0, 0.0, 100.0}) draws.push(d);  // army 0: troops, the commander; army 1: troops
        turn::proposals_month();
        const auto contents = pending_contents();
        if (n > 100) {
            ASSERT_EQ(contents.size(), 1u);
            EXPECT_EQ(contents[0], (std::vector<int>{4, 0, 100}));
            EXPECT_EQ(dns::pros.begin()->second->pid, commander.id());
        } else {
            EXPECT_TRUE(contents.empty());
        }
    }
}

TEST(Proposals, ThePracticalReformNeedsTheExaminationFirst) {
    for (bool examination : {false, true}) {
        world_builder w;
        person& king = w.ruler();
        person& official = w.official(post_of(4), 3);
        official.loyalty.set(king.id(), 40);  // shown 70
        // The flag decides whether content {3} can be proposed at all. With it set, the last
        // scripted draw of 0.0 lets the proposal through; without it, that draw is 0.5 and nothing
        // may be pending.
        dns::flags.set("pro0", examination);
        dns::ints.set("yearin", 100000000);
        // Each army's troop count for a proposal of more troops (nobody of the army proposes), then the reform.
        scripted_random draws({100, 100, examination ? 0.0 : 0.5});
        turn::proposals_month();
        const auto contents = pending_contents();
        if (examination)
            EXPECT_EQ(contents, (std::vector<std::vector<int>>{{3}}));
        else
            EXPECT_TRUE(contents.empty());
    }
}

TEST(Proposals, APalaceIsProposedByThoseLoyalToItsFutureMistress) {
    for (int loyalty : {49, 50}) {
        world_builder w;
        w.ruler();
        person& consort = w.add(3, 30);
        world_builder::hold_rank(consort, 2);
        person& builder = w.official(post_of(8), 3);
        builder.loyalty.set(consort.id(), loyalty);
        dns::ints.set("money", 2000000000);
        // At loyalty 49 the builder is ruled out before any draw, so the script is empty. At 50
        // one draw is taken, and 0.0 passes.
        scripted_random draws(loyalty >= 50 ? std::initializer_list<double>{0.0} : std::initializer_list<double>{});
        turn::proposals_month();
        if (loyalty >= 50)
            EXPECT_EQ(pending_contents(), (std::vector<std::vector<int>>{{7, 2}}));
        else
            EXPECT_TRUE(pending_contents().empty());
    }
}

TEST(HeirProposals, TwoOfficialsBackingOneDaughterMakeOneProposal) {
    world_builder w;
    person& king = w.ruler();
    person& daughter = w.child(king, nullptr, 16, 4);
    daughter.ni[person::slot::pjob] = 10;
    for (int d : {1, 2}) w.official(post_of(d), 2).loyalty.set(daughter.id(), 80);
    scripted_random draws({0.05});  // the first proposes; the second sees the pending proposal
    turn::heir_proposals_month();
    EXPECT_EQ(pending_contents(), (std::vector<std::vector<int>>{{1, daughter.id()}}));
}

struct consort_case {
    float pre2, pre3;
    int loyalty3;  // the proposer's loyalty toward the rank-3 consort
    double draw;
    int proposes;  // 2 or 3 for the rank proposed, 0 for none
};

TEST(HeirProposals, ThePrincipalConsortByPersonalTieElseTheCourtsClearFavourite) {
    // The draw has to fall under the chance: 0.015 is below 0.02 and proposes rank 2, 0.05 is not.
    // With a loyalty of 95 the chance is 0.1, so 0.09 proposes rank 3 although its prestige is 5
    // against 60.
    const consort_case cases[] = {
        {45.5f, 45.2f, 0, 0.0, 0},   // the favourite is rank 3, but 45 is no clear favourite: no draw
        {60.0f, 55.0f, 0, 0.015, 2},  // a clear favourite at 0.02
        {60.0f, 55.0f, 0, 0.05, 0},
        {60.0f, 5.0f, 95, 0.09, 3},   // a strong personal tie outweighs low prestige, at 0.1
    };
    for (const consort_case& c : cases) {
        world_builder w;
        w.ruler();
        person& second = w.add(3, 30);
        person& third = w.add(3, 30);
        world_builder::hold_rank(second, 2);
        world_builder::hold_rank(third, 3);
        second.pre(c.pre2);
        third.pre(c.pre3);
        person& official = w.official(post_of(1), 2);
        official.loyalty.set(third.id(), c.loyalty3);
        // Only the first row takes no draw: with prestige below 50 and no personal tie there is no
        // candidate to roll for. The script must hold exactly the draws the phase will take.
        const bool draws_once = !(c.pre2 < 50.0f && c.loyalty3 == 0);
        scripted_random draws(draws_once ? std::initializer_list<double>{c.draw} : std::initializer_list<double>{});
        turn::heir_proposals_month();
        const auto contents = pending_contents();
        if (c.proposes == 0) {
            EXPECT_TRUE(contents.empty()) << c.pre2 << " " << c.draw;
        } else {
            const int chosen = c.proposes == 2 ? second.id() : third.id();
            EXPECT_EQ(contents, (std::vector<std::vector<int>>{{2, chosen}})) << c.pre2 << " " << c.draw;
        }
    }
}

}  // namespace
