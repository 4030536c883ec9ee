/*
 * Checks the social steps of a banquet's outcome: good wishes at a wedding, meetings of guests
 * near in age, and the wider turn of friends, quarrels, introductions and clashes. Each test sets
 * up persons and the shared banquet state, scripts the random draws and runs a step for one guest
 * g, whose partner the step finds among the others by further draws. Flag 4 marks a guest who
 * already has an outcome; whether it bars a partner depends on the step and the option, so the
 * tests set it on purpose.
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

// ---- 5e ----

TEST(Wellwishers, AWeddingGuestRaisesBothSpousesAndTheHostAndKeepsNoMark) {
    struct row {
        bool tag6;
        double draw;
        bool fires;
    };
    // Tag 6 lowers the chance: without it a draw of 0.009 still fires, while with it 0.004 fires
    // and 0.006 does not.
    for (const row& r : {row{false, 0.009, true}, row{true, 0.004, true}, row{true, 0.006, false}}) {
        world_builder w;
        person& host = w.add(3, 50);
        person& a = w.add(3, 24);
        person& b = w.add(4, 20);
        person& g = w.add(4, 30);
        if (r.tag6) g.addtag(6);
        set_banquet({7, host.id(), a.id(), b.id()}, {host.id(), a.id(), b.id(), g.id()});
        const context c{7, host.id(), host.rejobint(false)};
        if (r.fires) {
            // After the chance come three amounts, for the three loyalties that rise: the host's
            // and both spouses', all toward g. A miss stops after the first draw, so its script
            // holds no more.
            scripted_random draws({r.draw, 5, 6, 7});
            banquet_outcome::wellwishers(c, g);
        } else {
            scripted_random draws({r.draw});
            banquet_outcome::wellwishers(c, g);
        }
        for (const person* p : {&host, &a, &b}) EXPECT_EQ(p->getloyalty(g.id()) > 0, r.fires) << r.draw;
        const std::vector<int> record{151, g.rejobint(false), g.id(), host.rejobint(false), host.id(), 7};
        EXPECT_EQ(has_record(host, record), r.fires);
        EXPECT_EQ(has_record(g, record), r.fires);
        EXPECT_EQ(has_gossip({54, g.id(), a.id(), b.id()}), r.fires);
        EXPECT_FALSE(g.flags.contains(4));  // 5f and 5g still come
    }
}

// ---- 5f ----

TEST(Peers, BothDirectionsChangeAtEveryKindAndThePrestigeOutcomeIsTold) {
    struct row {
        int kind;
        double d;
        int type, outcome;  // outcome -1: no tail
        int gossip;         // 0 for none
        int sign;           // of the change in both loyalties, 0 for the prestige outcome
    };
    // The draw d picks the result: 0.1 is prestige, 0.5 a gain and 0.8 a loss. Kinds 0 and 1 write
    // gain and loss as two types, 153 and 154; kinds 4 and 12 use 156 for both and tell them apart
    // by a last element, 0 or 1.
    const row rows[] = {
        {0, 0.1, 152, -1, 24, 0},  {1, 0.1, 152, -1, 57, 0}, {4, 0.1, 155, -1, 58, 0}, {12, 0.1, 155, -1, 59, 0},
        {0, 0.5, 153, -1, 0, 1},   {1, 0.8, 154, -1, 0, -1}, {4, 0.5, 156, 0, 0, 1},   {12, 0.8, 156, 1, 0, -1},
    };
    for (const row& r : rows) {
        world_builder w;
        person& g = w.add(3, 20);
        person& old = w.add(3, 40);
        person& x = w.add(4, 22);
        set_banquet({r.kind, -1}, {g.id(), old.id(), x.id()});
        const context c{r.kind, -1, 0};
        {
            // The peers' chance; the old guest is out of age and draws nothing; x passes; d; the amounts.
            scripted_random draws({0.01, 0.05, r.d});
            if (r.sign == 0) {
                draws.push(-4);  // only x's loyalty changes
            } else {
                draws.push(r.sign * 3);
                draws.push(r.sign * 3);
            }
            banquet_outcome::peers(c, g);
        }
        SCOPED_TRACE(r.type);
        std::vector<int> body{r.type, g.rejobint(false), g.id(), x.rejobint(false), x.id()};
        // Types up to 154 end with the kind alone; 155 and 156 add the host's title and id, here 0
        // and -1 for no host.
        if (r.type <= 154) body.push_back(r.kind);
        else body.insert(body.end(), {r.kind, 0, -1});
        if (r.outcome >= 0) body.push_back(r.outcome);
        EXPECT_TRUE(has_record(g, body));
        EXPECT_TRUE(has_record(x, body));
        if (r.gossip) EXPECT_TRUE(has_gossip({r.gossip, g.id(), x.id()}));
        if (r.sign == 0) {
            EXPECT_FLOAT_EQ(g.pre(), 2.0f);
        } else {
            // Multiplying by the sign lets one check serve both directions: a loss leaves a
            // negative loyalty, and times -1 it is above zero.
            EXPECT_GT(g.getloyalty(x.id()) * r.sign, 0);
            EXPECT_GT(x.getloyalty(g.id()) * r.sign, 0);
        }
        EXPECT_TRUE(old.history.empty());
    }
}

TEST(Peers, APeerWithAnOutcomeIsLeftAloneAndTheWinterCourtHasNoSocialTurn) {
    world_builder w;
    person& g = w.add(3, 20);
    person& x = w.add(4, 21);
    x.addflag(4);
    set_banquet({0, -1}, {g.id(), x.id()});
    {
        scripted_random draws({0.01, 0.05});  // found, then passed over: no d
        banquet_outcome::peers({0, -1, 0}, g);
        banquet_outcome::social_turn({0, -1, 0}, g);  // no draw at all
    }
    EXPECT_TRUE(g.history.empty());
    EXPECT_TRUE(x.history.empty());
}

// ---- 5g ----

struct room {
    world_builder w;
    person& g = w.add(3, 30);
    person& x = w.add(4, 31);
    person& z = w.add(3, 60);
    const context c{1, -1, 0};
    room() {
        // Both start with character 1; the 170 row below changes x to 3 before its clash.
        x.cha(1);
        g.cha(1);
        set_banquet({1, -1}, {g.id(), x.id(), z.id()});
    }
};

// The mark on x bars the friend only: the two 162 rows differ in nothing else, and the marked one
// writes no record. The other three options take a marked x.
TEST(SocialTurn, PartnersWithAnOutcomeAreTakenForQuarrelsAcquaintancesAndClashesOnly) {
    struct row {
        double r, partner;  // the turn's draw, the draw x passes
        int loyalty;        // g's toward x
        int type;
        bool marked;
        bool happens;
    };
    const row rows[] = {
        {0.05, 0.05, 10, 162, false, true}, {0.05, 0.05, 10, 162, true, false},  // friend
        {0.1, 0.005, 0, 164, true, true},                                         // quarrel
        {0.15, 0.01, 0, 166, true, true},                                         // acquaintance
        {0.25, 0.1, -10, 170, true, true},                                        // clash, x of character 3
    };
    for (const row& r : rows) {
        room t;
        if (r.type == 170) t.x.cha(3);
        // Loyalty is kept on both sides, under x's id with g and under g's id with x's reloyalty.
        // Writing the fields directly means entering both, and with the same value.
        t.g.loyalty.set(t.x.id(), r.loyalty);
        t.x.reloyalty.set(t.g.id(), r.loyalty);
        if (r.marked) t.x.addflag(4);
        {
            steady_random draws({r.r, r.partner}, 0.99f);  // z, too old to quarrel, is never x
            banquet_outcome::social_turn(t.c, t.g);
        }
        // A friend and a quarrel read "g and x, at the banquet": the other guest before the banquet's fields.
        const int tg = t.g.rejobint(false), tx = t.x.rejobint(false), g = t.g.id(), x = t.x.id();
        const std::vector<int> body = r.type == 162 || r.type == 164
                                          ? std::vector<int>{r.type, tg, g, tx, x, 1, 0, -1}
                                          : std::vector<int>{r.type, tg, g, 1, 0, -1, tx, x};
        EXPECT_EQ(has_record(t.g, body), r.happens) << r.type << r.marked;
        EXPECT_EQ(has_record(t.x, body), r.happens) << r.type << r.marked;
        EXPECT_TRUE(t.z.history.empty());
    }
}

TEST(SocialTurn, TheOverMightyAndServantsFallThroughToLaterOptions) {
    {
        room t;
        // With isbahu set, the turn's low draw of 0.015 ends in the friend, record 162, instead of
        // record 160. The loyalty of 10 on both sides matches the friend rows above.
        t.g.isbahu = true;
        t.g.loyalty.set(t.x.id(), 10);
        t.x.reloyalty.set(t.g.id(), 10);
        scripted_random draws({0.015, 0.05, 2, 2});  // the friend, not the cooling room
        banquet_outcome::social_turn(t.c, t.g);
        EXPECT_TRUE(has_record_of_type(t.x, 162));
        EXPECT_FALSE(has_record_of_type(t.g, 160));
    }
    {
        // A servant is introduced by x to y, whom x favours: y is at g's place, less influential, not a guest.
        room t;
        person& y = t.w.add(3, 40);
        t.g.job(6);
        // The rest of the case depends on office 6 making g a servant, so the test stops here if
        // it does not.
        ASSERT_TRUE(t.g.isjian());
        t.g.eff = 20;
        y.eff = 10;
        t.g.loyalty.set(t.x.id(), 40);
        t.x.reloyalty.set(t.g.id(), 40);
        // This loyalty makes y the one x introduces g to. The influence set above matters as well:
        // y's 10 has to be below g's 20.
        t.x.loyalty.set(y.id(), 20);
        y.reloyalty.set(t.x.id(), 20);
        // The turn's draw of 0.15 is the one that gives an acquaintance, 166, in the table above;
        // for a servant it leads to the introduction, 168. The last three numbers are the amounts
        // for the three loyalties checked below.
        scripted_random draws({0.15, 0.05, 4, 5, 2});
        banquet_outcome::social_turn(t.c, t.g);
        // The introducer x comes first, then the banquet's fields, then g and y; all three persons
        // hold the same record.
        const std::vector<int> body{168, t.x.rejobint(false), t.x.id(), 1, 0, -1, t.g.rejobint(false), t.g.id(),
                                    y.rejobint(false), y.id()};
        for (const person* p : {&t.g, &y, &t.x}) EXPECT_TRUE(has_record(*p, body)) << p->id();
        EXPECT_GT(y.getloyalty(t.g.id()), 0);
        EXPECT_GT(t.g.getloyalty(y.id()), 0);
        EXPECT_GT(y.getloyalty(t.x.id()), 0);
    }
}

// The turn draw of 0.25, the partner draw of 0.1 and the loyalty of -10 are those of the 170 row,
// but x keeps character 1 here and the result is record 176.
TEST(SocialTurn, InTheLastClashTheWholeRoomGuestIncludedMayTurnOnTheOther) {
    room t;
    t.g.loyalty.set(t.x.id(), -10);
    t.x.reloyalty.set(t.g.id(), -10);
    {
        // The clash; x found; line 3 misses; x's loss; g passes the room's draw, z does not.
        scripted_random draws({0.25, 0.1, 0.6, -3, 0.005, -4, 0.5});
        banquet_outcome::social_turn(t.c, t.g);
    }
    EXPECT_LT(t.g.getloyalty(t.x.id()), -10);
    // The draw of 0.5 misses, so z's loyalty stays at 0, while g, who passed with 0.005, drops
    // below the starting -10.
    EXPECT_EQ(t.z.getloyalty(t.x.id()), 0);
    EXPECT_LT(t.x.getloyalty(t.g.id()), 0);
    EXPECT_TRUE(has_record_of_type(t.x, 176));
    EXPECT_TRUE(has_gossip({28, t.x.id()}));
}

}  // namespace
