/*
 * Checks what dns::takewife0 does when the ruler takes a person as consort at a given rank. Each
 * test builds a world, prepares the newcomer's rank, post or betrothal, makes the call and then
 * reads the results from the persons, their history and the shared dns tables of ranks, posts and
 * requests. Titles that go into a history record are read before the call, because the call
 * changes rank or post. Where other consorts exist, their reactions are drawn, and scripted_random
 * supplies the numbers in the order the consorts are visited.
 */
#include "rules/world/harem.h"

#include <gtest/gtest.h>

#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"

namespace {

using records = std::vector<std::vector<int>>;

TEST(Takewife0, PrestigeByRank) {
    struct row {
        int rank;
        float gain;
    };
    for (const row& r : {row{1, 30}, row{2, 15}, row{3, 15}, row{4, 15}, row{19, 10}, row{6, 5}, row{5, 0},
                         row{7, 0}, row{8, 0}}) {
        world_builder w;
        person& king = w.ruler(3);
        person& s = w.add(4, 20);
        s.pre(20.0f);
        const int title_before = s.rejobint(false);
        dns::apply[3] = {{1, s.id()}};  // her request to enter the palace
        {
            scripted_random none({});  // no consorts to draw for
            dns::takewife0(r.rank, s.id());
        }
        EXPECT_FLOAT_EQ(s.pre(), 20.0f + r.gain) << r.rank;
        EXPECT_EQ(s.pjob(), r.rank);
        EXPECT_EQ(s.par(), king.id());
        EXPECT_EQ(dns::pjobp.at(r.rank), (std::vector<int>{s.id()}));
        EXPECT_EQ(history_bodies(king), (records{{249, title_before, s.id(), r.rank}}));
        // The expected list holds one empty record, so purging does not leave a list of size 0.
        EXPECT_EQ(dns::apply[3], std::vector<applyrecord>{{}}) << "the court requests are purged";
    }
}

TEST(Takewife0, TheBetrothedIsLeftBehind) {
    world_builder w;
    person& king = w.ruler(3);
    person& s = w.add(4, 20);
    person& betrothed = w.add(3, 22);
    wed(s, betrothed, 6);
    s.pos(3);
    betrothed.pos(3);
    // Both titles are those held at the parting, so takewife0 has to write this record before she
    // gets rank 19.
    const std::vector<int> parted{244, betrothed.rejobint(false), betrothed.id(), s.rejobint(false), s.id()};
    dns::takewife0(19, s.id());

    EXPECT_EQ(betrothed.par(), -1);
    EXPECT_EQ(betrothed.waitm(), 0);
    EXPECT_LT(betrothed.loyalty.get_or(king.id(), 0), -20);  // 30 less, by the loyalty rules' factors
    EXPECT_EQ(history_bodies(betrothed), (records{parted}));
    EXPECT_EQ(history_of_type(s, 244), (records{parted}));
    EXPECT_EQ(s.par(), king.id());
    EXPECT_EQ(s.waitm(), 0);
    EXPECT_EQ(s.pos(), 0);
    EXPECT_EQ(betrothed.pos(), 3);
}

TEST(Takewife0, AConsortRaisedAgainKeepsTheRulerAsPartner) {
    world_builder w;
    person& king = w.ruler(3);
    person& queen = w.spouse(king, 1);
    person& s = w.add(4, 20);
    world_builder::hold_rank(s, 6);
    s.par(king.id());
    {
        scripted_random draws({0, 0});  // the loyalty drops of the queen and of s, already a consort
        dns::takewife0(19, s.id());
    }
    EXPECT_EQ(king.par(), queen.id());
    EXPECT_EQ(s.par(), king.id());
    // Her partner already was the ruler, so there is nobody to part from.
    EXPECT_TRUE(history_of_type(s, 244).empty());
    EXPECT_EQ(s.pjob(), 19);
}

TEST(Takewife0, AnAttendantCostsTheRulerAndHerselfPrestigeFirst) {
    world_builder w;
    person& king = w.ruler(3);
    king.pre(50.0f);
    person& s = w.official(9, 0, 4, 20);
    s.pre(60.0f);
    dns::takewife0(6, s.id());
    // The ruler pays 5, while the 5 added to her own sum is the gain for rank 6 from the table
    // above.
    EXPECT_FLOAT_EQ(king.pre(), 45.0f);
    EXPECT_FLOAT_EQ(s.pre(), 25.0f);  // 60 - 40 + 5
    EXPECT_EQ(history_of_type(s, 208), (records{{208, s.id()}}));
    EXPECT_EQ(s.job(), 0);
    EXPECT_FALSE(dns::jobp.at(9).contains(s.id()));
}

TEST(Takewife0, TheOtherConsortsFeelItAndCompanionsAreFreed) {
    world_builder w;
    person& king = w.ruler(3);
    person& queen = w.spouse(king, 1);
    queen.love.set(king.id(), 80);
    person& consort = w.add(4, 30);
    world_builder::hold_rank(consort, 6);
    consort.love.set(king.id(), 69);
    person& s = w.add(4, 20);
    person& friend0 = w.add(4, 20);
    friend0.fr0(s.id());
    person& friend1 = w.add(4, 20);
    friend1.fr1(s.id());
    friend1.fr0(queen.id());
    {
        // Queen first (rank 1): loses 2, schemes 4 more; the consort loses 1.
        scripted_random draws({2, 4, 1});
        dns::takewife0(3, s.id());
    }
    // Only the queen, with love 80, takes a second draw; the consort with love 69 takes one, so
    // her blacknum stays 0.
    EXPECT_EQ(queen.loyalty.get_or(king.id(), 0), -2);
    EXPECT_EQ(queen.blacknum(), 4);
    EXPECT_EQ(consort.loyalty.get_or(king.id(), 0), -1);
    EXPECT_EQ(consort.blacknum(), 0);
    EXPECT_EQ(friend0.fr0(), -1);
    EXPECT_EQ(friend1.fr1(), -1);
    // Only the slot that names the newcomer is cleared; the queen in fr0 stays.
    EXPECT_EQ(friend1.fr0(), queen.id());
}

}  // namespace
