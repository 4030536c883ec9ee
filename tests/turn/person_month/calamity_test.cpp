// Row 18: the month values every person fixes, and the rare calamity: murder, the banquet story, misfortunes.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"

namespace {

using person_month::month_context;
using person_month::month_step;

long gossip_count(const std::vector<int>& list) {
    // The 6 goes in front of the list and std::count compares whole records, so {78, a, b} counts
    // just the entries equal to 6, 78, a, b.
    gossiprecord record{6};
    record.insert(record.end(), list.begin(), list.end());
    return std::count(dns::gossips.begin(), dns::gossips.end(), record);
}

class Calamity : public ::testing::Test {
protected:
    void SetUp() override {
        load_text_tables();
        w.ruler();
        p = &w.add(3, 30);
        dns::cliveperson(false);
    }
    // q holds toward p the loyalty given; p trusts q enough that a family answer stays quiet.
    person& at_hand(int loyal) {
        person& q = w.add(3, 30);
        // Each feeling is written on both of its holders. With loyal at -10 q plays the enemy,
        // with 50 the friend; the trust of 40 in the other direction is the same for both.
        q.loyalty.set(p->id(), loyal);
        p->reloyalty.set(q.id(), loyal);
        p->loyalty.set(q.id(), 40);
        q.reloyalty.set(p->id(), 40);
        return q;
    }
    world_builder w;
    person* p = nullptr;
    month_context m;
};

TEST_F(Calamity, EveryoneFixesTheMonthValuesAndAPastLifeIsSpared) {
    person& father = w.add(3, 60);
    p->fa(father.id());
    father.cds.add(p->id());
    father.eff = 300;
    // A love of 80 makes her the month's beloved, and naming her as the past life as well is what
    // spares him.
    person& beloved = w.add(4, 28);
    p->love.set(beloved.id(), 80);
    p->pastlife(beloved.id());
    {
        scripted_random draws({0.0});  // the calamity's chance, then the past life spares him
        EXPECT_EQ(person_month::month_values(*p, m), month_step::go_on);
    }
    EXPECT_TRUE(m.has_month_values);
    EXPECT_EQ(m.beloved, beloved.id());
    EXPECT_EQ(m.boss, father.id());
    EXPECT_EQ(m.close_family, p->getsfami());
    // Without a post there is no department, which reads as -1; the test of kind one below gets 10
    // from a post of that department.
    EXPECT_EQ(m.department(), -1);
    EXPECT_TRUE(p->live());
    EXPECT_TRUE(p->history.empty());
}

TEST_F(Calamity, AMurderByTheEnemyTellsTheGossipTwice) {
    person& enemy = at_hand(-10);
    {
        steady_random draws({0.0, 0.05, 0.3, 0.9, 1, 0.3});  // enemy found, murder, the enemy kills, manner 1
        EXPECT_EQ(person_month::month_values(*p, m), month_step::month_ends);
    }
    EXPECT_FALSE(p->live());
    // The same gossip stands in the list twice although there is one killer, while the killer's
    // own 595 is written once.
    EXPECT_EQ(gossip_count({78, p->id(), enemy.id()}), 2);
    EXPECT_EQ(count_records_of_type(enemy, 595), 1);
}

TEST_F(Calamity, TheKillerWalkTakesAFriendToo) {
    person& enemy = at_hand(-10);
    person& friend_ = at_hand(50);
    // Taken before the month runs, because the records carry the title held when the murder
    // happened and p is dead afterwards.
    const int title = p->rejobint(false);
    {
        steady_random draws({0.0, 0.05, 0.3, 0.3, 0.9, 0.01, 2}, 0.9f);  // the friend kills, manner 2
        person_month::month_values(*p, m);
    }
    // With two killers each gets a single gossip of their own, unlike the lone enemy of the test
    // before, who is told of twice.
    EXPECT_EQ(gossip_count({78, p->id(), enemy.id()}), 1);
    EXPECT_EQ(gossip_count({78, p->id(), friend_.id()}), 1);
    EXPECT_TRUE(has_record(friend_, {596, title, p->id(), friend_.rejobint(false), friend_.id()}));
    EXPECT_TRUE(has_record(*p, {598, p->id(), friend_.rejobint(false), friend_.id()}));
}

TEST_F(Calamity, KindOneTellsItsGossipTwice) {
    // The post is looked up in department 10 of the job table, so the department expected below
    // follows from the table and not from a fixed job number.
    world_builder::hold_post(*p, dns::jobc.at(10).at(0).at(0), 2);
    {
        scripted_random draws({0.0, 0.3, 0.1});  // kind 1, nothing lasting
        EXPECT_EQ(person_month::month_values(*p, m), month_step::go_on);
    }
    EXPECT_EQ(m.department(), 10);
    EXPECT_EQ(gossip_count({133, p->id()}), 2);
    // The record ends with the kind, 1, and the rung of the outcome. A last draw of 0.1 is rung 0,
    // where nothing lasting happens.
    EXPECT_TRUE(has_record(*p, {603, p->rejobint(false), p->id(), 1, 0}));
}

TEST_F(Calamity, KindThreeAlwaysDisappears) {
    for (double r : {0.1, 0.99}) {
        SCOPED_TRACE(r);
        // The first round left him departed, so he is brought back for the second. His history is
        // kept, which is why two records of 604 are expected after the loop.
        p->leave(false);
        {
            // The third draw picks the kind: 0.3 gives kind 3 here, 0.6 gives kind 4 in the ladder
            // test. The last one is r, and both ends of its range lead to the same disappearance.
            scripted_random draws({0.0, 0.5, 0.3, r});
            EXPECT_EQ(person_month::month_values(*p, m), month_step::go_on);
        }
        EXPECT_TRUE(p->leave());
        EXPECT_TRUE(p->flags.contains(32));
        EXPECT_TRUE(p->flags.contains(63));
    }
    EXPECT_EQ(count_records_of_type(*p, 604), 2);
}

// The holder map never counts a departed person: the post goes with the one who disappears, so the grid's vacancy
// and the person's own office agree, and a return finds the seat filled by someone else, not shared.
TEST_F(Calamity, AnOfficialWhoDisappearsLeavesThePostButKeepsTheRank) {
    world_builder::hold_post(*p, 2100, 3);
    const int title = p->rejobint(false);
    {
        scripted_random draws({0.0, 0.5, 0.3, 0.5});
        person_month::month_values(*p, m);
    }
    EXPECT_TRUE(p->leave());
    EXPECT_EQ(p->job(), 0);
    // The rank is kept in jobl, which stays 3 while job falls from 2100 to 0.
    EXPECT_EQ(p->jobl(), 3);
    EXPECT_FALSE(dns::jobcontain(2100));
    EXPECT_TRUE(has_record(*p, {604, title, p->id()}));  // told with the post held when it happened
}

TEST_F(Calamity, AWaitingBanquetStoryBlocksANewOne) {
    world_builder::hold_rank(*p, 11);
    person& enemy = at_hand(-10);
    // Any time still left on the story, here 1, counts as one that is waiting; the second half
    // sets it to 0 to free the place.
    dns::ints.set("partyevents0time", 1);
    {
        scripted_random draws({0.0, 0.05, 0.7, 0.1, 0.1});  // no murder; kind 2 without a story draw
        person_month::month_values(*p, m);
    }
    EXPECT_FALSE(has_event({61, p->id()}));
    EXPECT_TRUE(has_record(*p, {603, p->rejobint(false), p->id(), 2, 0}));

    dns::ints.set("partyevents0time", 0);
    {
        scripted_random draws({0.0, 0.05, 0.7, 0.3, 0.1});  // the story is laid
        person_month::month_values(*p, m);
    }
    EXPECT_TRUE(has_event({61, p->id()}));
    // A new story starts with a time of 2 and remembers p first and the enemy second, so the next
    // one is blocked until the time has run down to 0.
    EXPECT_EQ(dns::ints["partyevents0time"], 2);
    EXPECT_EQ(dns::ints["partyevents0id1"], p->id());
    EXPECT_EQ(dns::ints["partyevents0id2"], enemy.id());
    // With a story laid the record carries kind 0, where the blocked case above carries kind 2.
    EXPECT_TRUE(has_record(*p, {603, p->rejobint(false), p->id(), 0, 0}));
}

TEST_F(Calamity, TheOutcomeLadder) {
    struct row {
        double r;
        int rung;
        std::vector<int> tags;
    };
    // The last draw chooses the rung. 0.29 leaves nothing and 0.3 gives tag 17 alone; 0.69, 0.74
    // and 0.79 add a second tag to it; 0.8 makes the person disappear. Rung 2, reached with 0.64,
    // is death and leaves no tag.
    const row rows[] = {
        {0.29, 0, {}}, {0.3, 1, {17}}, {0.69, 3, {17, 14}}, {0.74, 4, {17, 15}}, {0.79, 5, {17, 13}}, {0.8, 6, {}},
        {0.64, 2, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.r);
        // A new person for each row, so tags and flags of an earlier rung cannot carry over.
        person& q = w.add(3, 30);
        const int title = q.rejobint(false);
        month_step step;
        {
            steady_random draws({0.0, 0.5, 0.6, r.r});  // kind 4
            step = person_month::month_values(q, m);
        }
        EXPECT_TRUE(has_record(q, {603, title, q.id(), 4, r.rung}));
        for (int t : r.tags) EXPECT_TRUE(q.tags.contains(t));
        // Checking 17 is enough here, since each rung that gives a tag gives 17 too.
        if (r.tags.empty()) { EXPECT_FALSE(q.tags.contains(17)); }
        EXPECT_EQ(q.leave(), r.rung == 6);
        // Flag 33 marks a disappearance through kind 4; kind 3 sets 32.
        EXPECT_EQ(q.flags.contains(33), r.rung == 6);
        EXPECT_EQ(q.live(), r.rung != 2);
        // Death is the one outcome that ends the month. Someone who disappears still goes on to
        // the later steps.
        EXPECT_EQ(step, r.rung == 2 ? month_step::month_ends : month_step::go_on);
    }
}

}  // namespace
