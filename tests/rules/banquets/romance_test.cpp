/*
 * Checks the romantic steps of a banquet's outcome, from guests in love to the wedding couple. A
 * test builds persons with loves and marks, then puts the banquet into the shared dns state with
 * set_banquet: first the kind, the host's id or -1 and, at some kinds, further persons, then the
 * guests. It calls a step with a context that has to agree with that state. Random numbers are
 * scripted in the order the step asks for them, so adding or moving a draw in the rules shifts the
 * ones after it. The results are read from records, loves, loyalties, flags and gossip.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/banquet_state.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/world_builder.h"
#include "rules/banquets/outcome.h"
#include "world/dns.h"

namespace {

using banquet_outcome::context;

// ---- 5b ----

struct wedding {
    // Members are initialised in the order they are declared, so the world comes first: the
    // references below bind to persons it makes, and c reads host.
    world_builder w;
    person& host = w.add(3, 50);
    person& a = w.add(3, 24);
    person& b = w.add(4, 20);
    person& g = w.add(4, 22);
    const context c{7, host.id(), host.rejobint(false)};
    // The couple stand in the first list as elements 2 and 3, and again among the guests together
    // with the host.
    wedding() { set_banquet({7, host.id(), a.id(), b.id()}, {host.id(), a.id(), b.id(), g.id()}); }
};

// The record goes to the guest and to element 2 of the banquet, whichever spouse is loved; this is
// why b's history stays empty even in the rows where b is the loved one.
TEST(Lovestruck, AWeddingGuestInLoveIsTreatedByTheBridesSide) {
    struct row {
        int love_a, love_b, cha, pick;  // pick: the index drawn from the character's reactions
        int loved;                      // 0 for element 2, 1 for element 3
        int type;
    };
    // In these rows the record type is 403 plus the reaction. Character 0 with pick 3 takes the
    // last of 0, 1, 2, 4, which is reaction 4 and type 407; character 7 with pick 2 takes 5 from
    // 1, 2, 5, which is type 408.
    const row rows[] = {
        {80, 0, 0, 3, 0, 407},  // character 0: 0, 1, 2, 4
        {0, 80, 1, 2, 1, 406},  // character 1: 0, 2, 3 (reaction 3 names the other spouse too)
        {90, 90, 2, 0, 0, 404}, // both loved: element 2 it is
        {0, 75, 7, 2, 1, 408},  // any other character: 1, 2, 5
    };
    for (const row& r : rows) {
        wedding t;
        t.g.cha(r.cha);
        t.g.setlove(t.a.id(), r.love_a);
        t.g.setlove(t.b.id(), r.love_b);
        {
            scripted_random draws({4, double(r.pick)});  // the blacknum, the reaction
            EXPECT_TRUE(banquet_outcome::lovestruck(t.c, t.g));
        }
        const person& loved = r.loved == 0 ? t.a : t.b;
        const person& other = r.loved == 0 ? t.b : t.a;
        std::vector<int> body{r.type, t.g.rejobint(false), t.g.id(), loved.id()};
        // The 406 body is one element longer: the spouse who is not loved follows the loved one.
        if (r.type == 406) body.push_back(other.id());
        EXPECT_EQ(history_of_type(t.g, r.type), std::vector<std::vector<int>>{body}) << r.type;
        EXPECT_EQ(history_of_type(t.a, r.type), std::vector<std::vector<int>>{body}) << r.type;
        EXPECT_TRUE(t.b.history.empty());
        EXPECT_EQ(t.g.blacknum(), 4);
        EXPECT_TRUE(t.g.flags.contains(4));
        EXPECT_TRUE(has_gossip({68, loved.id(), t.g.id()}));
    }
}

// The first part gives all three a love of 90, so a refusal cannot come from too little love: a
// and b are barred as the couple, g by flag 2.
TEST(Lovestruck, TheCoupleAndTheSingledOutNeverFireAndAMournerWritesByLoyalty) {
    {
        wedding t;
        t.a.setlove(t.b.id(), 90);
        t.b.setlove(t.a.id(), 90);
        t.g.setlove(t.a.id(), 90);
        t.g.addflag(2);
        scripted_random none({});
        for (person* p : {&t.a, &t.b, &t.g}) EXPECT_FALSE(banquet_outcome::lovestruck(t.c, *p));
        EXPECT_FALSE(t.a.flags.contains(4));
    }
    // Loyalty 0 and -1 lie on the two sides of the limit: 0 still gives record 410, -1 gives 409.
    for (int loyalty : {0, -1}) {
        world_builder w;
        person& d = w.add(3, 60);
        person& g = w.add(4, 50);
        d.live(false);
        g.setlove(d.id(), 70);
        g.loyalty.set(d.id(), loyalty);
        // The dead person is element 2 of the banquet but not a guest, and still receives the
        // record.
        set_banquet({11, g.id(), d.id()}, {g.id()});
        scripted_random none({});
        EXPECT_TRUE(banquet_outcome::lovestruck({11, g.id(), 0}, g));
        const int type = loyalty >= 0 ? 410 : 409;
        EXPECT_EQ(history_of_type(d, type),
                  (std::vector<std::vector<int>>{{type, g.rejobint(false), g.id(), d.id()}}));
        EXPECT_TRUE(has_record_of_type(g, type));
        EXPECT_TRUE(has_gossip({69, d.id(), g.id()}));
    }
}

// ---- 5c ----

struct court0 {
    world_builder w;
    person& g = w.add(3, 30);
    person& s = w.add(4, 28);
    person& p = w.add(4, 30);  // g's partner
    const context c{0, -1, 0};
    court0() {
        g.par(p.id());
        p.par(g.id());
        g.setlove(s.id(), 80);
        set_banquet({0, -1}, {g.id(), s.id(), p.id()});
    }
};

// The limit for the partner lies between 39 and 40. At 40 the step ends without a draw and changes
// nothing, although g's love for s is twice that; at 39 the sweetheart is taken.
TEST(Sweethearts, APartnerPresentAndLovedKeepsTheSweetheartAwayEvenWhenMarked) {
    court0 t;
    t.g.setlove(t.p.id(), 40);
    // Flag 2 stays on the partner through both halves, so the change from 40 to 39 alone makes the
    // difference.
    t.p.addflag(2);
    {
        scripted_random none({});
        banquet_outcome::sweethearts(t.c, t.g);
    }
    EXPECT_FALSE(t.g.flags.contains(3));
    EXPECT_EQ(t.s.getlove(t.g.id()), 0);
    EXPECT_EQ(t.s.getloyalty(t.g.id()), 0);
    // Loved less, the partner gives way to the sweetheart.
    t.g.setlove(t.p.id(), 39);
    {
        scripted_random draws({10});  // the sweetheart's loyalty
        banquet_outcome::sweethearts(t.c, t.g);
    }
    EXPECT_TRUE(t.g.flags.contains(3));
    EXPECT_GT(t.s.getloyalty(t.g.id()), 0);
    EXPECT_TRUE(has_record_of_type(t.s, 142));
    EXPECT_TRUE(has_gossip({21, t.g.id(), t.s.id()}));
}

// The sweetheart already loves someone else at 100. Without tag 12 she gives no love back and both
// hold the refusal, record 893; with it her love for g rises and no refusal is written.
TEST(Sweethearts, OneWhoLovesAnotherWhollyAnswersOnlyWithTagTwelve) {
    for (bool free_heart : {true, false}) {
        court0 t;
        person& other = t.w.add(3, 30);
        t.s.setlove(other.id(), 100);
        if (free_heart) t.s.addtag(12);
        // With g as the winner the meeting is record 141 and gossip 20, where the test above,
        // which names no winner, expects 142 and 21.
        dns::partywiner = t.g.id();
        {
            scripted_random draws({20});
            banquet_outcome::sweethearts(t.c, t.g);
        }
        EXPECT_TRUE(has_record_of_type(t.g, 141));
        EXPECT_TRUE(has_gossip({20, t.g.id(), t.s.id()}));
        EXPECT_EQ(t.s.getlove(t.g.id()) > 0, free_heart);
        const std::vector<std::vector<int>> refusal{{893, t.s.id(), t.g.id()}};
        EXPECT_EQ(history_of_type(t.s, 893), free_heart ? std::vector<std::vector<int>>{} : refusal);
        EXPECT_EQ(history_of_type(t.g, 893), free_heart ? std::vector<std::vector<int>>{} : refusal);
        // The guest's own love grows past its starting 80 in both cases, even when it is refused.
        EXPECT_GT(t.g.getlove(t.s.id()), 80);
    }
}

TEST(Sweethearts, AGuestWhoFellForTheRulerOnLeavingHasNoFurtherRomance) {
    world_builder w;
    person& g = w.add(3, 30);
    person& s = w.add(4, 28);
    g.setlove(s.id(), 80);
    // Sweethearts and flirting leave this same flag on a guest they have matched, so a guest who
    // carries it gets no second romance at this banquet.
    g.addflag(3);
    for (int kind : {0, 1, 4}) {
        set_banquet({kind, -1}, {g.id(), s.id()});
        dns::partywiner = s.id();
        scripted_random none({});  // neither the admirer's draws nor the flirt's
        banquet_outcome::sweethearts({kind, -1, 0}, g);
        banquet_outcome::flirting({kind, -1, 0}, g);
    }
    EXPECT_TRUE(g.history.empty());
    EXPECT_EQ(s.getloyalty(g.id()), 0);
}

// ---- 5d ----

struct flirts {
    world_builder w;
    person& g = w.add(3, 30);
    person& x = w.add(4, 28);
    person& maid = w.official(6, 1, 4, 26);
    person& cook = w.official(7, 1, 4, 27);
    // The maid and the cook are on the guest list too, so the general search can reach them before
    // the separate look at the servants begins.
    void at(int kind) { set_banquet({kind, -1}, {g.id(), x.id(), maid.id(), cook.id()}); }
};

TEST(Flirting, NobodyFallsInLoveAtTheWinterCourt) {
    flirts t;
    t.at(0);
    {
        scripted_random draws({0.05});  // the flirting draw; no search follows
        banquet_outcome::flirting({0, -1, 0}, t.g);
    }
    EXPECT_TRUE(t.g.history.empty());
    // At another kind the first guest passing its draw is loved; the servants are not looked at.
    t.at(1);
    {
        scripted_random draws({0.05, 0.02, 0.5, 7});  // flirting, x's chance, falling in, the loyalty
        banquet_outcome::flirting({1, -1, 0}, t.g);
    }
    EXPECT_TRUE(t.g.flags.contains(3));
    // After the guest's title and id come the banquet's fields: kind 1, then 0 and -1 in the
    // places of the host's title and id, as this banquet has no host.
    EXPECT_EQ(history_of_type(t.x, 149),
              (std::vector<std::vector<int>>{{149, t.g.rejobint(false), t.g.id(), 1, 0, -1, t.x.rejobint(false),
                                              t.x.id()}}));
    EXPECT_GE(t.g.getlove(t.x.id()), 50);
    EXPECT_TRUE(t.maid.history.empty());
}

TEST(Flirting, ServantsOnlyAfterAnEmptySearchAndTheFirstWhoAnswers) {
    flirts t;
    t.at(4);
    {
        // Flirting; x, the maid and the cook miss their chance; then the maid (office 6) passes and falls.
        scripted_random draws({0.05, 0.9, 0.9, 0.9, 0.01, 0.5, 60});
        banquet_outcome::flirting({4, -1, 0}, t.g);
    }
    // Where record 149 has the loved one's title, this one has the plain office, 6. The romance
    // with a servant also leaves flag 3 off, unlike one with a guest.
    EXPECT_EQ(history_of_type(t.maid, 547),
              (std::vector<std::vector<int>>{{547, t.g.rejobint(false), t.g.id(), 4, 0, -1, 6, t.maid.id()}}));
    EXPECT_TRUE(has_record_of_type(t.g, 547));
    EXPECT_GT(t.g.getloyalty(t.maid.id()), 0);
    EXPECT_GE(t.g.getlove(t.maid.id()), 60);
    EXPECT_TRUE(has_gossip({71, t.g.id()}));
    EXPECT_TRUE(t.cook.history.empty());
    EXPECT_FALSE(t.g.flags.contains(3));
}

TEST(Flirting, TheFlirtAnswersTheBestLoveAboveFifty) {
    flirts t;
    t.at(6);
    t.g.cha(1);
    // A love of 55 is already above fifty, so the flirt turns to x through that love and the
    // record is 144, not the 149 of a guest newly fallen for.
    t.g.setlove(t.x.id(), 55);
    {
        scripted_random draws({0.05, 0.2, 4, 3});
        banquet_outcome::flirting({6, -1, 0}, t.g);
    }
    EXPECT_EQ(history_of_type(t.x, 144), (std::vector<std::vector<int>>{{144, t.g.rejobint(false), t.g.id(), 0,
                                                                          -1, t.x.rejobint(false), t.x.id()}}));
    EXPECT_TRUE(has_gossip({70, t.g.id(), t.x.id()}));
    EXPECT_TRUE(t.g.flags.contains(3));
}

// ---- 3 and 8 ----

TEST(Trysts, AConsortMeetsALoverWhoLovesHerAndPinesForOneWhoDoesNot) {
    world_builder w;
    person& king = w.ruler(3, 40);
    person& consort = w.spouse(king, 1);
    person& lover = w.add(3, 30);
    person& pined = w.add(3, 32);
    // The consort loves both men strongly, and only the lover loves her back. That splits the
    // results: both of the pair hold the tryst, 161, while the pining, 163, is written to her
    // alone.
    consort.setlove(lover.id(), 80);
    consort.setlove(pined.id(), 75);
    lover.setlove(consort.id(), 70);
    set_banquet({2, -1}, {consort.id(), lover.id(), pined.id()});
    {
        steady_random draws({0.2}, 0.99f);  // the tryst; no child comes of it
        banquet_outcome::trysts({2, -1, 0});
    }
    const std::vector<int> tryst{161, consort.rejobint(false), consort.id(), lover.rejobint(false), lover.id()};
    EXPECT_EQ(history_of_type(lover, 161), std::vector<std::vector<int>>{tryst});
    EXPECT_EQ(history_of_type(consort, 161), std::vector<std::vector<int>>{tryst});
    EXPECT_EQ(history_of_type(consort, 163),
              (std::vector<std::vector<int>>{
                  {163, consort.rejobint(false), consort.id(), pined.rejobint(false), pined.id()}}));
    EXPECT_TRUE(pined.history.empty());
}

TEST(WeddingCouple, GossipOfTheirFondnessThenACoolPartnerOrAChild) {
    struct row {
        double d;
        float rest;       // the pregnancy's own draws
        bool a_loves_another;
        int gossip;       // 40 for the cold partner, 41 for no child, 0 for a child
    };
    // The first two rows share their draws, so a's love for another alone turns gossip 41 into 40.
    // In the third the remaining draws are 0.0, which lets the pregnancy begin, where 0.99 makes
    // it miss.
    const row rows[] = {{0.05, 0.99f, true, 40}, {0.05, 0.99f, false, 41}, {0.5, 0.0f, false, 0}};
    for (const row& r : rows) {
        world_builder w;
        person& a = w.add(3, 24);
        person& b = w.add(4, 20);
        a.par(b.id());
        b.par(a.id());
        // These two values are the fondness behind gossip 51, which is expected in every row,
        // whatever follows it.
        a.loyalty.set(b.id(), 60);
        b.setlove(a.id(), 80);
        if (r.a_loves_another) a.setlove(w.add(4, 22).id(), 80);
        set_banquet({7, -1, a.id(), b.id()}, {a.id(), b.id()});
        {
            steady_random draws({r.d}, r.rest);
            banquet_outcome::wedding_couple({7, -1, 0});
        }
        EXPECT_TRUE(has_gossip({51, a.id(), b.id()}));
        EXPECT_EQ(has_gossip({40, a.id(), b.id()}), r.gossip == 40) << r.d;
        EXPECT_EQ(has_record(b, {368, a.id(), b.id()}), r.gossip == 40);
        EXPECT_EQ(has_gossip({41, a.id()}), r.gossip == 41) << r.d;  // a is no mother
        // The loyalty that falls is b's toward a, the opposite direction from the 60 set above.
        EXPECT_EQ(b.getloyalty(a.id()) < 0, r.gossip == 40);
        EXPECT_EQ(b.flags.contains(10) || a.flags.contains(10), r.gossip == 0);  // a pregnancy began
    }
}

}  // namespace
