#include "rules/world/palace_rank_change.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/records.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/office_chart.h"

namespace {

// A ruler of influence 100 and the consorts a test adds; the live list and the rank holders are rebuilt before
// each change. Rank scores: 1 is worth 60, 2 to 5 are worth 30, 19 is worth 15, 6 nothing.
struct court {
    court() : ruler(w.ruler(3)) { dns::setjobstate(); }

    person& consort(int pjob, int eff = 0) {
        person& p = w.add(4, 20);
        world_builder::hold_rank(p, pjob);
        p.eff = eff;
        return p;
    }
    void ready() {
        dns::cliveperson(false);
        dns::cpjobnum();
        ruler.eff = 100;
    }
    int loyalty_to_ruler(const person& p) const { return p.getloyalty(ruler.id()); }

    world_builder w;
    scene_stage s;
    person& ruler;
};

class palace_rank_change : public ::testing::Test, protected court {};

TEST(PalaceRankPreview, WeighsTheRanksAndTheInfluence) {
    struct row {
        const char* what;
        int from, to, eff, expected;
    };
    for (const row& r : {row{"a rise", 6, 19, 0, 15},
                         row{"a fall", 3, 19, 0, -15},
                         row{"less influential than the ruler", 19, 1, 99, 45},
                         row{"as influential as the ruler: unmoved by a rise", 6, 19, 100, 0},
                         row{"more influential than the ruler: unmoved by a fall", 1, 19, 250, 0},
                         row{"a rank without a row counts as nothing", 0, 19, 0, 15},
                         row{"a punished negative rank", -3, 19, 0, 15},
                         row{"a fall to a negative rank", 19, -3, 0, -15}}) {
        SCOPED_TRACE(r.what);
        court t;
        person& p = t.consort(r.from, r.eff);
        t.ready();
        p.tempjob(r.to);
        dns::preview_palace_rank_changes();
        EXPECT_EQ(p.temployalty(), r.expected);
        EXPECT_EQ(p.pjob(), r.from);  // only a preview
    }
}

TEST(PalaceRankPreview, ARiseCrowdsTheHoldersAndAFallDoesNot) {
    struct row {
        const char* what;
        int from, to, eff;
        std::vector<int> crowded;  // 1 for each holder below who loses 10, in the order they are added
    };
    // Holders: two of rank 19, two of rank 2 (the first one counts), one of rank 4, none of 3 and 5.
    for (const row& r : {row{"into 19: every holder of 19", 6, 19, 0, {1, 1, 0, 0, 0}},
                         row{"into 19 by one as influential as the ruler", 6, 19, 100, {1, 1, 0, 0, 0}},
                         row{"into 3: the first holder of each rank 2 to 5", 19, 3, 0, {0, 0, 1, 0, 1}},
                         row{"into 6 while nobody holds it", 0, 6, 0, {0, 0, 0, 0, 0}},
                         row{"a fall into 19", 3, 19, 0, {0, 0, 0, 0, 0}},
                         row{"a fall into 19 shrugged off", 3, 19, 100, {0, 0, 0, 0, 0}}}) {
        SCOPED_TRACE(r.what);
        court t;
        std::vector<person*> holders{&t.consort(19), &t.consort(19), &t.consort(2), &t.consort(2), &t.consort(4)};
        person& p = t.consort(r.from, r.eff);
        t.ready();
        p.tempjob(r.to);
        dns::preview_palace_rank_changes();
        for (size_t k = 0; k < holders.size(); ++k) EXPECT_EQ(holders[k]->temployalty(), -10 * r.crowded[k]) << k;
    }
}

TEST_F(palace_rank_change, TheRaisedMayBeCrowdedHerselfAsFirstHolderOfHerRank) {
    person& p = consort(4);
    ready();
    p.tempjob(2);  // both worth 30: no figure of her own, but she is rank 4's first holder
    dns::preview_palace_rank_changes();
    EXPECT_EQ(p.temployalty(), -10);
}

TEST_F(palace_rank_change, ApplyingStoresRanksHistoriesLoyaltyAndTheGrudgeOfThePushedDown) {
    person& rival = consort(19);
    person& pushed = consort(3);
    person& untouched = consort(6);
    ready();
    rival.tempjob(3);
    pushed.tempjob(19);
    pushed.tempen(rival.id());
    const int rival_before = rival.rejobint(false);
    const int pushed_before = pushed.rejobint(false);

    dns::change_palace_ranks();

    EXPECT_EQ(rival.pjob(), 3);
    EXPECT_EQ(pushed.pjob(), 19);
    EXPECT_EQ(untouched.pjob(), 6);
    // The rival's rise is worth 15, and crowds rank 3's first holder (the one she pushes down) by 10.
    EXPECT_EQ(loyalty_to_ruler(rival), 30 + 15);
    EXPECT_EQ(loyalty_to_ruler(pushed), 30 - 15 - 10);
    EXPECT_EQ(loyalty_to_ruler(untouched), 30);
    EXPECT_EQ(pushed.getloyalty(rival.id()), -20);
    EXPECT_EQ(rival.getloyalty(pushed.id()), 0);
    EXPECT_TRUE(has_record(rival, {9, rival.id(), rival_before, rival.rejobint(false)}));
    EXPECT_TRUE(has_record(ruler, {246, rival_before, rival.id(), rival.rejobint(false)}));
    EXPECT_TRUE(has_record(pushed, {9, pushed.id(), pushed_before, pushed.rejobint(false)}));
    EXPECT_TRUE(has_record(ruler, {246, pushed_before, pushed.id(), pushed.rejobint(false)}));
    EXPECT_FALSE(has_record_of_type(untouched, 9));
    EXPECT_EQ(dns::pjobp.at(3), std::vector<int>{rival.id()});
    EXPECT_EQ(dns::pjobp.at(19), std::vector<int>{pushed.id()});
    for (const person* p : {&rival, &pushed}) {
        EXPECT_EQ(p->tempjob(), -1);
        EXPECT_EQ(p->tempen(), -1);
        EXPECT_EQ(p->temployalty(), 0);
    }
}

}  // namespace
