#include "rules/actions/promotion.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "rules/world/offices.h"
#include "world/office_chart.h"

namespace {

class Promotion : public ::testing::Test {
protected:
    world_builder w;
    void SetUp() override { dns::setjobstate(); }
};

// A consort's ladder: 6 -> 19 -> the first free of 2 to 5, and back down 2-5 -> 19 -> 6.
TEST_F(Promotion, ConsortsMoveAlongTheRanks) {
    struct step {
        int rank;
        std::vector<int> held;  // ranks other consorts hold
        bool up;
        int pending;
    };
    const step steps[] = {
        {6, {19}, true, 19},      // 19 is taken by many
        {19, {2, 3}, true, 4},    // the first free of 2 to 5
        {19, {2, 3, 5}, true, 4},
        {5, {}, false, 19},
        {2, {}, false, 19},
        {19, {}, false, 6},
    };
    for (const step& s : steps) {
        world_builder::reset();
        dns::setjobstate();
        person& consort = w.add(4, 20);
        w.hold_rank(consort, s.rank);
        for (int rank : s.held) w.hold_rank(w.add(4, 20), rank);
        const dns::standing_search search = s.up ? dns::prepare_promotion(consort) : dns::prepare_demotion(consort, 1);
        EXPECT_TRUE(search.rank);
        EXPECT_EQ(search.refusal, nullptr);
        EXPECT_EQ(consort.tempjob(), s.pending) << "rank " << s.rank << (s.up ? " up" : " down");
        EXPECT_EQ(consort.pjob(), s.rank);
    }
}

TEST_F(Promotion, AConsortOf19WithEveryHigherRankHeldIsRefusedAndNothingIsPending) {
    person& consort = w.add(4, 20);
    w.hold_rank(consort, 19);
    for (int rank = 2; rank <= 5; ++rank) w.hold_rank(w.add(4, 20), rank);
    const dns::standing_search search = dns::prepare_promotion(consort);
    EXPECT_STREQ(search.refusal, "nohw");
    EXPECT_EQ(consort.tempjob(), -1);
}

// Offices, one step: what the search makes pending for the person, with ask false.
TEST_F(Promotion, OfficeSearchesPreferTheOwnDepartmentAndTheRightLevel) {
    struct office_case {
        const char* what;
        int job, jobl;
        bool up;
        int pending;
    };
    const office_case cases[] = {
        // department 2 has level 4 (post 27); department 1's post 14 comes earlier in index order
        {"own department first", 25, 3, false, 27},
        // department 1 has no level 3: departments 0 to 10, department 2's post 25
        {"no post of the level at home", 14, 4, true, 25},
        // level 2 in department 1: post 11 (template 11) is skipped on promotion, 12 taken
        {"promotion skips template 11", 14, 3, true, 12},
        // a demotion may take it
        {"demotion may take template 11", 14, 1, false, 11},
        // office 199 aims at level 6, which its own search does not hold: department 1's post 18
        {"office 199 toward level 6", 199, 9, true, 18},
        // department 11 searches only itself, even with no post of the level there
        {"department 11 stays home", 141, 4, false, -1},  // level 5 is only outside it
    };
    for (const office_case& c : cases) {
        world_builder::reset();
        dns::setjobstate();
        person& p = w.official(c.job, c.jobl);
        const dns::standing_search search = c.up ? dns::prepare_promotion(p) : dns::prepare_demotion(p, 1);
        EXPECT_EQ(p.tempjob(), c.pending) << c.what;
        EXPECT_FALSE(search.rank) << c.what;
        EXPECT_EQ(search.refusal ? std::string(search.refusal) : "", c.pending == -1 ? "cantchangejob" : "")
            << c.what;
    }
}

TEST_F(Promotion, AFullLevelInTheOwnDepartmentDisplacesTheLastHolderOfTheLastFullPost) {
    person& p = w.official(29, 7);  // department 2, promoted toward level 6: posts 33 (2 seats), 35, 36 (4 each)
    for (int k = 0; k < 2; ++k) w.official(33, 6);
    for (int k = 0; k < 4; ++k) w.official(35, 6);
    person* last = nullptr;
    for (int k = 0; k < 4; ++k) last = &w.official(36, 6);
    dns::prepare_promotion(p);
    EXPECT_EQ(p.tempjob(), 36);
    EXPECT_EQ(last->tempjob(), 0);
    EXPECT_EQ(last->tempen(), p.id());
}

TEST_F(Promotion, CentralPostsFollowTheLadder) {
    person& p = w.official(27, 4);
    p.tempjob(27);
    dns::place_in_central_post(p);
    EXPECT_EQ(p.tempjob(), 14);  // the first free level-4 post of departments 0 to 10

    person& general = w.official(142, 4);
    w.official(142, 4);
    general.isgen(1);
    general.tempjob(27);
    dns::place_in_central_post(general);
    EXPECT_EQ(dns::getjobl(general.tempjob()), 4);
    EXPECT_EQ(general.tempjob(), 155);  // department 11 alone: 142 is full, 155 free

    p.tempjob(9);  // a household post of level 0: no central post of that level
    EXPECT_STREQ(dns::place_in_central_post(p).refusal, "nojob");
    EXPECT_EQ(p.tempjob(), -1);
}

TEST_F(Promotion, LocalPostsTakeTheLevelClassOfThePendingPost) {
    struct local_case {
        int pending;
        int taken;
    };
    // province 3: level 4 looks for level 5 (template 202), level 8 for level 7 (220), level 2 for level 2 (none)
    const local_case cases[] = {{14, 302 + 200}, {22, 320 + 200}, {11, -2}};
    for (const local_case& c : cases) {
        person& p = w.add();
        p.tempjob(c.pending);
        const dns::standing_search search = dns::place_in_local_post(p, 3);
        EXPECT_EQ(p.tempjob(), c.taken == -2 ? c.pending : c.taken) << "pending " << c.pending;
        EXPECT_EQ(search.refusal != nullptr, c.taken == -2) << "pending " << c.pending;
    }

    w.official(502, 5);
    person& p = w.add();
    p.tempjob(14);
    dns::place_in_local_post(p, 3);
    EXPECT_EQ(p.tempjob(), 503);  // 502 has its one holder
}

}  // namespace
