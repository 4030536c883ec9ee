/*
 * Checks the indexes worked out from the persons of a world: who is alive, who is at which place,
 * and who holds which post or rank. Each rebuild test sets up its people first and then calls
 * cliveperson, which refills the indexes. cjobnum and ctempjobnum redo the post index alone, the
 * second one from provisional choices. Queries such as kingid, rejobp and jobcontain then answer
 * from the result, which is state shared through dns.
 */
#include "world/holders.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/world_builder.h"
#include "platform/log.h"

namespace {

bool has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// posperson maps a place to a pointer to its list, and at throws if the place has no entry.
const std::vector<int>& place(int pos) { return *dns::posperson.at(pos); }

TEST(IndexRebuild, TheRulerIsOnlyUnderPostOne) {
    world_builder w;
    person& king = w.ruler();
    king.pos(0);
    king.ni[person::slot::jobl] = 3;  // even a ranked ruler is no official
    person& minister = w.official(12, 2);
    platform::log_capture log;

    dns::cliveperson(true);

    EXPECT_EQ(dns::kingid(), king.id());
    EXPECT_EQ(dns::jobp.at(1).items(), std::vector<int>{king.id()});
    EXPECT_FALSE(has(dns::liveperson, king.id()));
    EXPECT_FALSE(has(place(0), king.id()));
    EXPECT_FALSE(dns::allofficer.contains(king.id()));
    EXPECT_FALSE(dns::bahus.contains(king.id()));
    EXPECT_EQ(dns::liveperson, std::vector<int>{minister.id()});
    EXPECT_TRUE(dns::allofficer.contains(minister.id()));
    EXPECT_EQ(dns::rejobp(12), minister.id());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("liveperson"));
    EXPECT_EQ(log.lines()[0].back(), '1');  // the length of the live list
}

TEST(IndexRebuild, FlagsAndDepartureExcludeFromTheIndexesTheyName) {
    world_builder w;
    w.ruler();
    person& departed = w.official(25, 3);
    departed.leave(true);
    departed.addflag(63);
    person& hidden = w.official(26, 3);
    hidden.addflag(73);
    // Without this rank the check on pjobcontain(12) would hold for want of any holder, whatever
    // flag 73 does.
    w.hold_rank(hidden, 12);
    person& dead = w.official(27, 4);
    dead.live(false);

    dns::cliveperson(true);

    // Departed: alive, in the live list only.
    EXPECT_TRUE(has(dns::liveperson, departed.id()));
    EXPECT_FALSE(has(place(0), departed.id()));
    EXPECT_FALSE(dns::allofficer.contains(departed.id()));
    EXPECT_FALSE(dns::jobcontain(25));
    EXPECT_FALSE(dns::checklive(departed.id()));
    EXPECT_TRUE(dns::checklive0(departed.id()));
    // Flag 63 is what lets checklive0 accept a departed person. The answer changes at once, with
    // no rebuild in between.
    departed.removeflag(63);
    EXPECT_FALSE(dns::checklive0(departed.id()));

    // Flag 73: counted by the full walk, but holds no post or rank.
    EXPECT_TRUE(has(dns::liveperson, hidden.id()));
    EXPECT_TRUE(has(place(0), hidden.id()));
    EXPECT_TRUE(dns::allofficer.contains(hidden.id()));
    EXPECT_FALSE(dns::jobcontain(26));
    EXPECT_FALSE(dns::pjobcontain(12));
    EXPECT_FALSE(dns::checklive(hidden.id()));
    EXPECT_TRUE(dns::checklive0(hidden.id()));

    // The dead are nowhere.
    EXPECT_FALSE(has(dns::liveperson, dead.id()));
    EXPECT_FALSE(dns::checklive(dead.id()));
    EXPECT_FALSE(dns::checklive0(dead.id()));
}

TEST(IndexRebuild, BorderProvincesShareOneListWithTheirKingdoms) {
    world_builder w;
    w.ruler();
    person& at2 = w.add();
    at2.pos(2);
    person& at20 = w.add();
    at20.pos(20);
    person& at30 = w.add();
    at30.pos(30);

    dns::cliveperson(true);

    // The map values are pointers, so equality here means one shared list and not two lists with
    // the same contents.
    EXPECT_EQ(dns::posperson.at(2), dns::posperson.at(20));  // one list object
    EXPECT_EQ(place(20), (std::vector<int>{at2.id(), at20.id()}));
    EXPECT_EQ(dns::posperson.at(8), dns::posperson.at(30));
    EXPECT_EQ(place(8), std::vector<int>{at30.id()});
    // An id added through place 2 shows up under place 20, so whoever edits one place's list edits
    // the other's too.
    dns::posperson.at(2)->push_back(99);
    EXPECT_TRUE(has(place(20), 99));
}

TEST(IndexRebuild, RankIndexLeavesOutPostsTwoAndThreeAndVacantForeignThrones) {
    world_builder w;
    w.ruler();
    person& consort = w.add(4);
    // The consort and the lady both hold rank 12. Only post 3 tells them apart, so it must be what
    // keeps the consort out of the rank index.
    w.hold_post(consort, 3, 0);
    w.hold_rank(consort, 12);
    person& lady = w.add(4);
    w.hold_rank(lady, 12);

    dns::cliveperson(true);

    EXPECT_EQ(dns::pjobp.at(12), std::vector<int>{lady.id()});
    EXPECT_EQ(dns::repjobp(12), lady.id());
    // Rank 19 has an entry though nobody holds it, while rank 80 has none until somebody does. A
    // direct at(80) on the index would therefore fail in this world.
    EXPECT_TRUE(dns::pjobp.contains(19));
    EXPECT_FALSE(dns::pjobp.contains(80));
    EXPECT_FALSE(dns::pjobcontain(80));
    EXPECT_EQ(dns::kingdom0id(), -1);
    EXPECT_EQ(dns::army0id(), -1);

    person& foreign = w.add();
    w.hold_rank(foreign, 80);
    dns::cliveperson(true);
    EXPECT_EQ(dns::kingdom0id(), foreign.id());
}

TEST(IndexRebuild, WithoutARulerEveryoneStaysLiveAndNobodyIsOverMighty) {
    world_builder w;
    // Same post, rank and pre value as the general collected in OverMightyOfficialsAreCollected,
    // but here there is no ruler to weigh him against.
    person& a = w.official(2000, 2);
    a.pre(100);
    person& b = w.add();
    dns::cliveperson(true);
    EXPECT_EQ(dns::kingid(), -1);
    EXPECT_EQ(dns::liveperson, (std::vector<int>{a.id(), b.id()}));
    EXPECT_TRUE(dns::bahus.empty());
}

TEST(IndexRebuild, PostIndexAloneKeepsTheRulerFirst) {
    world_builder w;
    person& king = w.ruler();
    person& heir = w.add();
    w.hold_post(heir, 1, 0);  // a second holder of post 1 is not the ruler
    heir.tempjob(5);
    dns::cliveperson(true);

    // Besides refilling the post sets, cjobnum resets provisional posts: the heir's 5 becomes -1.
    dns::cjobnum();
    EXPECT_EQ(dns::kingid(), king.id());
    EXPECT_EQ(dns::jobp.at(1).items(), (std::vector<int>{king.id(), heir.id()}));
    EXPECT_EQ(heir.tempjob(), -1);
    // Every post of the chart has a set, held or not.
    EXPECT_TRUE(dns::jobp.contains(165));
    EXPECT_FALSE(dns::jobcontain(165));
}

TEST(IndexRebuild, ProvisionalPostsOfTheOfficeEditor) {
    world_builder w;
    w.ruler();
    person& moved = w.official(25, 3);
    person& removed = w.official(27, 4);
    person& kept = w.official(28, 5);
    dns::cliveperson(true);

    moved.tempjob(26);
    removed.tempjob(0);
    // A provisional post replaces the real one: 26 moves a person from post 25, and 0 takes the
    // holder of 27 out of office. The third person has no provisional choice and still counts
    // under the real post 28.
    dns::ctempjobnum();

    EXPECT_FALSE(dns::jobcontain(25));
    EXPECT_EQ(dns::rejobp(26), moved.id());
    EXPECT_FALSE(dns::jobcontain(27));
    EXPECT_EQ(dns::rejobp(28), kept.id());
    EXPECT_EQ(moved.tempjob(), 26);  // the editor's choices stay until the real index is rebuilt
}

TEST(IndexRebuild, OverMightyOfficialsAreCollected) {
    world_builder w;
    person& king = w.ruler();
    person& general = w.official(2000, 2);
    general.pre(100);
    general.loyalty.set(king.id(), 0);  // shown 30 toward the ruler
    // Matches the general in rank and pre value, but has loyalty 40 toward the ruler and is not
    // collected.
    person& loyal = w.official(2100, 2);
    loyal.pre(100);
    loyal.loyalty.set(king.id(), 40);

    dns::cliveperson(true);

    EXPECT_EQ(king.eff, 500);  // weight 1000 at prestige 0
    EXPECT_EQ(dns::bahus.items(), std::vector<int>{general.id()});
}

TEST(HolderQueries, UnknownIdsAnswerNeutralValues) {
    world_builder w;
    person& p = w.add(3);
    EXPECT_EQ(dns::sex(p.id()), 3);
    // Sex code 4 is also the answer for an id without a record, so it does not prove that the
    // person exists.
    EXPECT_EQ(dns::sex(42), 4);
    EXPECT_FALSE(dns::checklive(42));
    EXPECT_FALSE(dns::checklive(0));
    EXPECT_FALSE(dns::checklive0(-1));
    EXPECT_EQ(dns::rejobp(12), -1);
    EXPECT_EQ(dns::repjobp(5), -1);
}

}  // namespace
