/*
 * Plays single banquet mishaps out on a small built world and checks the traces they leave on the
 * people involved. A test builds persons, puts their ids in the global dns::partyp, prepares the
 * random numbers, calls one function of banquet_outcome and then reads histories, flags, tags and
 * gossip. The guest list needs ids, so it is filled after the persons exist and before the call.
 * Numbers are consumed in the order the rule asks for them, so adding or moving a draw inside a
 * rule changes what the later numbers of a script decide.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "rules/banquets/outcome.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

using banquet_outcome::context;

// The loyalty `from` holds toward `to`, with its mirror.
void holds(person& from, const person& to, int value) {
    from.loyalty.set(to.id(), value);
    // The two maps are keyed from opposite ends, and `to` is const, so its half is written through
    // the record looked up by id. Setting one half alone would leave the pair disagreeing.
    dns::person_at(to.id()).reloyalty.set(from.id(), value);
}

// ---- 7a, the lost child ----

struct court_banquet {
    // Must stay the first member: the references below are initialised from it in declaration
    // order, and the child also needs both parents to be there already.
    world_builder w;
    person& king = w.ruler();
    person& father = w.add(3, 40);
    person& mother = w.spouse(father);
    person& child = w.child(father, &mother, 6);
    person& guest = w.add(3, 30);
    // The order here is kind, host id, host title, while history records carry kind, title, host.
    // A host of -1 with title 0 means that there is no host.
    const context c{0, -1, 0};
    // The mother is left off the list on purpose, so a test can tell what reaches a parent at home
    // from what reaches one at the table.
    court_banquet() { dns::partyp = {child.id(), father.id(), guest.id()}; }
};

TEST(LostChild, AFinderTakesTheChildIn) {
    court_banquet t;
    {
        // Lost (0.001); the father is 16 or older but passes no draw (0.5), the guest does (0.001) and takes the
        // child in (0.5).
        scripted_random draws({0.001, 0.5, 0.001, 0.5});
        banquet_outcome::lost_child(t.c, t.child);
    }
    // The whole record is compared: the type, then title and id of the child, then title and id of
    // the finder.
    EXPECT_EQ(history_of_type(t.child, 178),
              (std::vector<std::vector<int>>{{178, t.child.rejobint(false), t.child.id(), t.guest.rejobint(false),
                                              t.guest.id()}}));
    EXPECT_EQ(count_records_of_type(t.guest, 178), 1);
    EXPECT_GT(t.child.getloyalty(t.guest.id()), 0);
    EXPECT_TRUE(has_gossip({30, t.guest.id(), t.child.id()}));
    EXPECT_FALSE(t.child.leave());
    // Flag 4 marks a guest whom something has befallen during the outcome; a guest marked by a
    // mishap is passed over for the later pregnancy and attack steps.
    EXPECT_TRUE(t.child.flags.contains(4));
    EXPECT_TRUE(t.father.history.empty());
}

TEST(LostChild, WithoutAFinderTheChildIsSentAwayAndTheParentsGrieve) {
    court_banquet t;
    {
        // Lost; no finder (0.5, 0.5); the father's grief (+5, 0.1: ill), the mother's (+0, 0.9).
        steady_random draws({0.001, 0.5, 0.5, 5, 0.1, 0, 0.9}, 0.9f);
        // The two 0.5 draws are the father and the guest failing to find the child. Each parent
        // then uses two numbers, an amount and a chance of illness, and the mother is reached
        // although she is not at the banquet.
        banquet_outcome::lost_child(t.c, t.child);
    }
    EXPECT_TRUE(t.child.leave());
    EXPECT_TRUE(t.child.flags.contains(23));
    EXPECT_EQ(history_of_type(t.child, 180),
              (std::vector<std::vector<int>>{{180, t.child.rejobint(false), t.child.id()}}));
    EXPECT_TRUE(has_gossip({19, t.child.id()}));
    // The drawn 5 arrives unchanged, and the 0.1 after it brings tag 17 and record 181. The
    // mother's 0 and 0.9 give record 182 instead.
    EXPECT_EQ(t.father.blacknum(), 5);
    EXPECT_TRUE(t.father.tags.contains(17));
    EXPECT_EQ(history_of_type(t.father, 181),
              (std::vector<std::vector<int>>{{181, t.father.rejobint(false), t.father.id(), t.child.id()}}));
    EXPECT_EQ(count_records_of_type(t.mother, 182), 1);
    EXPECT_TRUE(t.father.flags.contains(4));    // a guest
    EXPECT_FALSE(t.mother.flags.contains(4));   // not a guest
}

TEST(LostChild, TheRulersChildIsNeverSentAway) {
    // The third draw is varied: 0.5 is a finder who takes a child in, as in the first test, and
    // 0.9 one who would not. Both must end in record 178.
    for (float takes : {0.5f, 0.9f}) {
        world_builder w;
        person& king = w.ruler();  // sex 4: the mother
        person& prince = w.child(king, nullptr, 5);
        person& guest = w.add(3, 30);
        dns::partyp = {prince.id(), guest.id()};
        {
            // A finder (0.001) who would or would not take the child in: it does, for the ruler's child.
            scripted_random draws({0.001, 0.001, takes});
            banquet_outcome::lost_child({0, -1, 0}, prince);
        }
        EXPECT_EQ(count_records_of_type(prince, 178), 1) << takes;
        EXPECT_FALSE(prince.leave());
    }
    world_builder w;
    person& king = w.ruler();
    person& prince = w.child(king, nullptr, 5);
    // With nobody but the prince on the list there is no one to ask, so the script holds the loss
    // draw alone.
    dns::partyp = {prince.id()};
    {
        scripted_random draws({0.001});  // no finder among the guests
        banquet_outcome::lost_child({0, -1, 0}, prince);
    }
    EXPECT_FALSE(prince.leave());
    EXPECT_FALSE(has_record_of_type(prince, 180));
    EXPECT_TRUE(dns::events.empty());
}

// ---- 7b, mishaps ----

TEST(Mishaps, OneDrawChoosesTheMishap) {
    struct row {
        int kind;
        float r2;
        int record;  // the history type on the guest
    };
    // The second draw picks a band, and the kind decides what the band holds: 0.45 gives 193 at
    // kind 1 but 157 at kind 4. The values lie inside the bands, so exact boundaries are not
    // tested here.
    const row rows[] = {{1, 0.10f, 183}, {1, 0.30f, 189}, {1, 0.45f, 193}, {1, 0.55f, 194}, {1, 0.65f, 196},
                        {1, 0.75f, 197}, {1, 0.85f, 157}, {4, 0.30f, 189}, {4, 0.45f, 157}, {12, 0.65f, 196}};
    load_text_tables();  // one who leaves may be replaced by a new person
    for (const row& r : rows) {
        // A fresh world for each row keeps the records and flags of one mishap from showing up in
        // the next.
        world_builder w;
        person& host = w.add(3, 50);
        person& g = w.add(3, 25);
        person& x = w.add(4, 25);
        holds(x, g, -5);  // an enemy of g for the harm, yet loving g for the help
        x.setlove(g.id(), 30);
        g.setlove(x.id(), 30);
        g.pre(10.0f);
        dns::partyp = {host.id(), g.id(), x.id()};
        const context c{r.kind, host.id(), host.rejobint(false)};
        {
            // 0.01 lets a mishap happen and r2 chooses it; the fallback of 0 then answers whatever
            // else that mishap asks.
            steady_random draws({0.01, r.r2}, 0.0f);  // every later chance passes
            banquet_outcome::mishaps(c, g);
        }
        // Stops the test here on failure, because the next line reads the first record.
        ASSERT_FALSE(g.history.empty()) << r.kind << " " << r.r2;
        const std::vector<int> rec = record_body(g, 0);
        EXPECT_EQ(rec[0], r.record) << r.kind << " " << r.r2;
        // Compares just the five fields after the type, which these mishaps share. What follows
        // differs by mishap, such as the carer and severity in 183.
        EXPECT_EQ(std::vector<int>(rec.begin() + 1, rec.begin() + 6),
                  (std::vector<int>{g.rejobint(false), g.id(), r.kind, host.rejobint(false), host.id()}));
        EXPECT_TRUE(g.flags.contains(4));
        if (r.record == 157) EXPECT_TRUE(g.leave() && g.flags.contains(63) && g.flags.contains(30));
        if (r.record == 197) EXPECT_FLOAT_EQ(g.pre(), 5.0f);
        if (r.record != 157 && r.record != 197 && r.record != 194) EXPECT_TRUE(g.tags.contains(17));
    }
}

TEST(Mishaps, AnOfficialWhoWalksOutLeavesThePostButKeepsTheRank) {
    load_text_tables();
    world_builder w;
    person& host = w.add(3, 50);
    // The arguments are post 300, rank 4, sex 3 and age 25; the checks below expect the post to be
    // emptied and the rank to stay at 4.
    person& g = w.official(300, 4, 3, 25);
    dns::partyp = {host.id(), g.id()};
    const context c{1, host.id(), host.rejobint(false)};
    {
        steady_random draws({0.01, 0.85f}, 0.0f);
        banquet_outcome::mishaps(c, g);
    }
    ASSERT_EQ(record_body(g, 0)[0], 157);
    EXPECT_TRUE(g.leave());
    EXPECT_EQ(g.job(), 0);
    EXPECT_EQ(g.jobl(), 4);
    EXPECT_FALSE(dns::jobcontain(300));
}

TEST(Mishaps, IllGuestIsCaredForByTheOneLovedMost) {
    world_builder w;
    person& g = w.add(3, 25);
    person& friendly = w.add(3, 30);
    person& beloved = w.add(4, 30);
    holds(g, friendly, 60);
    // Love of 40 must win over the loyalty of 60 held toward the other guest, so the two scales
    // are not compared by size.
    g.setlove(beloved.id(), 40);
    dns::partyp = {g.id(), friendly.id(), beloved.id()};
    const context c{12, -1, 0};
    {
        steady_random draws({0.01, 0.01, 30}, 0.9f);  // ill (severity 1), the carer's loyalty +30
        banquet_outcome::mishaps(c, g);
    }
    EXPECT_TRUE(g.tags.contains(14) && g.tags.contains(17));
    // After the guest come kind 12, title 0 and host -1, then the carer's title and id, and last
    // the severity of 1. The same record goes into both histories.
    const std::vector<int> expected{183, g.rejobint(false), g.id(), 12, 0, -1, beloved.rejobint(false), beloved.id(),
                                    1};
    EXPECT_EQ(history_of_type(g, 183), std::vector<std::vector<int>>{expected});
    EXPECT_EQ(history_of_type(beloved, 183), std::vector<std::vector<int>>{expected});
    EXPECT_TRUE(beloved.flags.contains(4));
    EXPECT_FALSE(friendly.flags.contains(4));
    EXPECT_TRUE(has_gossip({31, g.id(), beloved.id()}));
}

TEST(Mishaps, OnlyAtGatheringsAndForTheYoungGrown) {
    world_builder w;
    person& g = w.add(3, 37);
    person& young = w.add(3, 25);
    dns::partyp = {g.id(), young.id()};
    // The script is empty, so kind and age have to turn the guest away before a number is drawn.
    scripted_random none({});
    // One condition fails at a time: here the age fits and the kind does not, while the next call
    // has a fitting kind and a guest of 37.
    for (int kind : {0, 2, 3, 5, 7, 11}) banquet_outcome::mishaps({kind, -1, 0}, young);
    banquet_outcome::mishaps({1, -1, 0}, g);
    EXPECT_TRUE(g.history.empty() && young.history.empty());
}

// ---- 7c, the pregnant guest ----

TEST(PregnantGuest, TakenIllEndsTheGuestsTurnAndNeedsAHost) {
    world_builder w;
    person& host = w.add(3, 50);
    person& g = w.add(4, 25);
    g.addtag(18);
    dns::partyp = {host.id(), g.id()};
    {
        scripted_random none({});
        // Without a host the answer is false before any draw, even though the guest carries tag
        // 18.
        EXPECT_FALSE(banquet_outcome::pregnant_guest({4, -1, 0}, g));
    }
    const context c{4, host.id(), host.rejobint(false)};
    {
        scripted_random draws({0.001});
        // True tells the caller that this guest's turn is over, so no attack follows.
        EXPECT_TRUE(banquet_outcome::pregnant_guest(c, g));
    }
    EXPECT_TRUE(g.tags.contains(17) && g.flags.contains(4));
    EXPECT_EQ(history_of_type(g, 198),
              (std::vector<std::vector<int>>{{198, g.rejobint(false), g.id(), 4, host.rejobint(false), host.id()}}));
    EXPECT_LT(g.getloyalty(host.id()), 0);
    EXPECT_TRUE(has_gossip({38, g.id()}));
}

// ---- 7d, the attack ----

struct attack_scene {
    world_builder w;
    person& host = w.add(3, 50);
    person& mother = w.add(4, 50);
    person& g = w.child(mother, nullptr, 25, 4);
    person& a = w.add(3, 30);
    context c{4, host.id(), host.rejobint(false)};
    attack_scene() {
        load_text_tables();  // a death may make persons
        // The strong dislike makes this guest the attacker, and the mother's 50 below makes her
        // the one who may answer for the daughter.
        holds(a, g, -60);
        holds(mother, g, 50);
        // A known start makes the cost readable: 20 falls to 10 after a death and to 15 after a
        // wound.
        host.pre(20.0f);
        dns::partyp = {host.id(), mother.id(), g.id(), a.id()};
    }
};

TEST(Attack, AKilledGuestCostsTheHostTenAndHasAnAvenger) {
    attack_scene t;
    {
        // Attacked (0.0005), the attacker passes (0.1), the attack kills (0.1); the death's own draws miss.
        steady_random draws({0.0005, 0.1, 0.1}, 0.9f);
        banquet_outcome::attack(t.c, t.g);
    }
    EXPECT_FALSE(t.g.live());
    EXPECT_EQ(history_of_type(t.g, 124), (std::vector<std::vector<int>>{{124, t.g.rejobint(false), t.g.id(), 4,
                                                                           t.host.rejobint(false), t.host.id(), 1}}));
    EXPECT_FLOAT_EQ(t.host.pre(), 10.0f);
    // A death leaves two records of type 150 with the host, where a wound leaves one. The last
    // number is 1 for killed and 2 for wounded.
    EXPECT_EQ(count_records_of_type(t.host, 150), 2);
    EXPECT_EQ(history_of_type(t.host, 150).front().back(), 1);
    EXPECT_TRUE(has_gossip({80, t.host.id()}));
    // Gossip 78 pairs the victim with her mother here, but with the attacker when she is merely
    // wounded.
    EXPECT_TRUE(has_gossip({78, t.g.id(), t.mother.id()}));
    EXPECT_EQ(history_of_type(t.mother, 106),
              (std::vector<std::vector<int>>{{106, t.g.id(), 7, t.mother.id(), t.a.rejobint(false), t.a.id()}}));
}

TEST(Attack, AWoundedGuestCostsTheHostFive) {
    attack_scene t;
    {
        // The third draw settles the result: 0.1 killed in the test above, 0.5 wounds.
        steady_random draws({0.0005, 0.1, 0.5}, 0.9f);  // wounded; the family's answer draws miss
        banquet_outcome::attack(t.c, t.g);
    }
    EXPECT_TRUE(t.g.live());
    EXPECT_EQ(history_of_type(t.g, 124).front().back(), 2);
    EXPECT_TRUE(t.g.tags.contains(17));
    EXPECT_EQ(history_of_type(t.g, 147),
              (std::vector<std::vector<int>>{{147, t.g.rejobint(false), t.g.id(), t.a.rejobint(false), t.a.id()}}));
    EXPECT_TRUE(has_gossip({79, t.g.id()}));
    EXPECT_TRUE(has_gossip({78, t.g.id(), t.a.id()}));
    EXPECT_FLOAT_EQ(t.host.pre(), 15.0f);
    EXPECT_EQ(history_of_type(t.host, 150),
              (std::vector<std::vector<int>>{{150, t.g.rejobint(false), t.g.id(), 4, t.host.rejobint(false),
                                              t.host.id(), 2}}));
    EXPECT_FALSE(has_record_of_type(t.mother, 106));
}

TEST(Attack, AWoundedPregnantGuestWhoDiesOfTheLossCountsAsKilled) {
    attack_scene t;
    t.g.addtag(18);
    {
        // Wounded (0.5); the miscarriage: no illness (0.5), death (0.001); the death's draws miss.
        steady_random draws({0.0005, 0.1, 0.5, 0.5, 0.001}, 0.9f);
        banquet_outcome::attack(t.c, t.g);
    }
    EXPECT_FALSE(t.g.live());
    EXPECT_EQ(count_records_of_type(t.g, 489), 1);
    // Although the draw said wounded, the wound record is not written once she dies of the loss.
    EXPECT_FALSE(has_record_of_type(t.g, 147));
    // The host pays ten in all, 20 to 10. Charging the wound's five as well would leave 5.
    EXPECT_FLOAT_EQ(t.host.pre(), 10.0f);
    EXPECT_EQ(count_records_of_type(t.host, 150), 2);
    EXPECT_EQ(count_records_of_type(t.mother, 106), 1);
}

TEST(Attack, NeverTheRulersChildNorAtTheCourtsBanquets) {
    attack_scene t;
    person& king = t.w.ruler();
    t.g.mo(king.id());
    {
        // The chance is drawn before the parentage is looked at, so the script needs this one
        // number even though nothing happens.
        scripted_random draws({0.0005});  // the draw passes, but the ruler's child is spared
        EXPECT_FALSE(banquet_outcome::attack(t.c, t.g));
    }
    // Gives the guest her own mother back, so that the ruler's protection cannot be what stops the
    // calls below.
    t.g.mo(t.mother.id());
    {
        scripted_random none({});
        for (int kind : {0, 1, 2}) banquet_outcome::attack({kind, -1, 0}, t.g);
    }
    EXPECT_FALSE(t.g.flags.contains(4));
    EXPECT_FALSE(has_record_of_type(t.g, 124));
}

}  // namespace
