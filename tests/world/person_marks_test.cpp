/*
 * Checks what adding or removing a person's tags and flags causes besides the change itself:
 * prestige shifts, the change mark, gossip, events and history entries. Gossip, events and the
 * world logs are shared lists under dns that the tests compare in full, so a test builds its own
 * world first and sets up people without leaving stray entries.
 */
#include <gtest/gtest.h>

#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/person.h"

namespace {

TEST(PersonMarks, TagSideEffectsOnPrestigeSaturate) {
    struct row {
        int tag;
        float start;
        float after_add;
        float after_remove;
    };
    // Traced for tag 13: -90 falls to the floor of -100, then removal adds 20 and gives -80.
    const row rows[] = {
        {13, -90, -100, -80},  // the loss is clamped, so removal does not undo it exactly
        {16, 10, -10, 10},
        {19, 0, -40, -30},     // disgrace costs 40 and removal gives back 10
        {3, 50, 50, 50},       // no side effect
    };
    world_builder w;
    for (const auto& r : rows) {
        // A new person for the row keeps tags and prestige of earlier rows out of the result.
        person& p = w.add();
        p.pre(r.start);
        p.addtag(r.tag);
        // Tag 16 would expose a repeated loss as -30 instead of -10; tag 13 could not, as it
        // already stands at the floor.
        p.addtag(r.tag);  // a second add changes nothing
        EXPECT_FLOAT_EQ(p.pre(), r.after_add) << "tag " << r.tag;
        p.removetag(r.tag);
        EXPECT_FLOAT_EQ(p.pre(), r.after_remove) << "tag " << r.tag;
        EXPECT_FALSE(p.tags.contains(r.tag));
    }
}

TEST(PersonMarks, MarkingRules) {
    world_builder w;
    person& p = w.add();
    // Adding to the container directly goes round addtag, so the mark checked below can come only
    // from the calls under test.
    p.tags.add(3);
    p.oc(false);
    p.addtag(3);  // present: still marked
    EXPECT_TRUE(p.oc());
    p.oc(false);
    p.removetag(5);  // absent: not marked
    EXPECT_FALSE(p.oc());
    p.removeflag(9);  // flags mark either way
    EXPECT_TRUE(p.oc());
    p.oc(false);
    p.addflag(72);
    p.addflag(72);
    EXPECT_TRUE(p.oc());
    // The repeated flag is stored once.
    EXPECT_EQ(p.flags.items(), (std::vector<int>{72}));
}

TEST(PersonMarks, FallingIllIsGossipAndForTheHighAnEvent) {
    world_builder w;
    person& commoner = w.add();
    person& courtier = w.official(2, 0);
    person& minister = w.official(24, 2);
    person& consort = w.add(4);
    // Holding this rank is what earns the consort an event; the commoner, with neither post nor
    // rank, gets gossip only.
    world_builder::hold_rank(consort, 7);
    // The order of this loop fixes the order of the entries expected in both lists.
    for (person* p : {&commoner, &courtier, &minister, &consort}) p->addtag(17);
    EXPECT_EQ(dns::gossips, (std::vector<std::vector<int>>{{6, 11, commoner.id()},
                                                            {6, 11, courtier.id()},
                                                            {6, 11, minister.id()},
                                                            {6, 11, consort.id()}}));
    EXPECT_EQ(dns::events, (std::vector<std::vector<int>>{{25, courtier.id()}, {25, minister.id()},
                                                           {25, consort.id()}}));
}

TEST(PersonMarks, TheRulersHiddenIllnessIsOnlyChronicled) {
    world_builder w;
    person& king = w.ruler();
    // With this flag set, the ruler's illness stays out of gossip and events, though the tag
    // itself is still added.
    dns::flags.set("ocex1", true);
    king.addtag(17);
    EXPECT_TRUE(king.tags.contains(17));
    EXPECT_TRUE(dns::gossips.empty());
    EXPECT_TRUE(dns::events.empty());
    ASSERT_EQ(king.history.size(), 1u);
    // Index 3 is the first value after the id, year and month that open a history entry.
    EXPECT_EQ(king.history[0][3], 414);
}

TEST(PersonMarks, RecoveryIsGossipAndEndsTheIllness) {
    world_builder w;
    person& p = w.add();
    // The tag is placed directly because addtag would report the illness, and the list below must
    // hold the recovery alone.
    p.tags.add(17);
    p.illtimer(4);
    p.removetag(17);
    EXPECT_EQ(p.illtimer(), 0);
    EXPECT_EQ(dns::gossips, (std::vector<std::vector<int>>{{6, 15, p.id()}}));
}

TEST(PersonMarks, HistoryIsCopiedToTheWorldLogAndForSaving) {
    world_builder w;
    // Eleven people come first so that the next id is 12, a number that cannot be confused with
    // the others in the entry.
    for (int k = 0; k < 11; ++k) w.add();
    person& p = w.add();
    ASSERT_EQ(p.id(), 12);
    dns::ints.set("year", 0);
    dns::ints.set("month", 3);
    std::vector<int> list{5, 7};
    p.addhistory(list);
    list[1] = 99;  // the writer may reuse its list

    // The entry is the id, the year, the month and then the given list. Year 0 is recorded as 1.
    const std::vector<int> expected{12, 1, 3, 5, 7};
    ASSERT_EQ(p.history.size(), 1u);
    ASSERT_EQ(dns::allhistory.size(), 1u);
    ASSERT_EQ(dns::saveinfohistory.size(), 1u);
    EXPECT_EQ(p.history[0], expected);
    EXPECT_EQ(dns::allhistory[0], expected);
    EXPECT_EQ(dns::saveinfohistory[0], expected);
    // Emptying the world logs leaves the person's own history.
    dns::allhistory.clear();
    dns::saveinfohistory.clear();
    EXPECT_EQ(p.history[0], expected);

    dns::ints.set("year", 8);
    p.addhistory({6});
    // A year above 0 is recorded unchanged, so the raise to 1 is a lower limit and not an offset.
    EXPECT_EQ(p.history[1][1], 8);
}

}  // namespace
