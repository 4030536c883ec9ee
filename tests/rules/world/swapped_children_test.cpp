/*
 * Checks the exchange of two newborns and what follows when it comes to light years later.
 * changechild swaps what the children were born with and their birth parents, while
 * changechildpjob corrects a rank that came from the former parents. childchange0, childchange1
 * and childchange2 then play out the reveal: the parents' and the child's reaction, the child's
 * feelings toward the other child, and its loves and match. Results are read back from the
 * persons' tables and histories and from the shared list dns::gossips. Draws are scripted where
 * they decide the outcome and seeded where they only add a side effect.
 */
#include "rules/world/swapped_children.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "platform/random.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

using records = std::vector<std::vector<int>>;

// Slot 0 holds the id and slot 1 the sex; the other 44 slots carry one fill value, so a test can
// tell whose face a record now shows. After an exchange the id must still match the key it is
// stored under, while sex and fill come from the other child.
facerecord face_of(int id, int sex, int fill) {
    facerecord f(46, fill);
    f[0] = id;
    f[1] = sex;
    return f;
}

// Uneven starting values show the direction of each swap: a has skills0 of 1.5 and b the default,
// so afterwards b has 1.5 and a has 1.0. The exchange is by value, and both persons keep their
// ids, legal parents and places in the registry.
TEST(Changechild, WhatTheNewbornsWereBornWithIsExchanged) {
    world_builder w;
    person& x = w.add(3, 30);
    person& y = w.spouse(x);
    person& u = w.add(3, 30);
    person& v = w.spouse(u);
    person& a = w.child(x, &y, 0, 3);
    person& b = w.child(u, &v, 0, 4);
    person& past = w.add(3, 80);
    past.live(false);
    a.tags.add(3);
    a.tags.add(18);
    b.tags.add(5);
    b.tags.add(16);
    b.tags.add(17);
    a.skills0(1.5f);
    b.skills1(0.5f);
    a.bl(3.0f);
    b.cha(2);
    b.blacknum(40);
    b.pastlife(past.id());
    dns::personsface.set(a.id(), face_of(a.id(), 3, 7));
    dns::personsface.set(b.id(), face_of(b.id(), 4, 9));

    dns::changechild(a.id(), b.id());

    // Each child keeps the other's id in oid, the link by which the pair can be found again later.
    EXPECT_EQ(a.oid(), b.id());
    EXPECT_EQ(b.oid(), a.id());
    EXPECT_EQ(dns::personsface.at(a.id()), face_of(a.id(), 4, 9));
    EXPECT_EQ(dns::personsface.at(b.id()), face_of(b.id(), 3, 7));
    // Both ids must be in saveface as well, since both stored faces were altered.
    EXPECT_TRUE(dns::saveface.contains(a.id()));
    EXPECT_TRUE(dns::saveface.contains(b.id()));
    EXPECT_EQ(a.sex(), 4);
    EXPECT_EQ(b.sex(), 3);
    EXPECT_FLOAT_EQ(a.skills0(), 1.0f);
    EXPECT_FLOAT_EQ(b.skills0(), 1.5f);
    EXPECT_FLOAT_EQ(a.skills1(), 0.5f);
    const auto sorted_tags = [](const person& p) {
        std::vector<int> t = p.tags.items();
        std::sort(t.begin(), t.end());
        return t;
    };
    EXPECT_EQ(sorted_tags(a), (std::vector<int>{5, 16, 18}));  // tags from 17 on stay with their holder
    EXPECT_EQ(sorted_tags(b), (std::vector<int>{3, 17}));
    EXPECT_FLOAT_EQ(b.bl(), 3.0f);
    EXPECT_EQ(a.cha(), 2);
    EXPECT_EQ(a.blacknum(), 40);
    EXPECT_EQ(b.blacknum(), 0);
    EXPECT_EQ(a.pastlife(), past.id());
    EXPECT_EQ(b.pastlife(), -1);
    // The link to a past life runs both ways. Since a took over b's pastlife, the dead person's
    // nextlife has to be moved from b to a, or the two ends would disagree.
    EXPECT_EQ(past.nextlife(), a.id());

    // Each family raises the other's child: legal parents stay, birth parents change.
    EXPECT_EQ(a.fa(), x.id());
    EXPECT_EQ(a.mo(), y.id());
    EXPECT_EQ(a.fa0(), u.id());
    EXPECT_EQ(a.mo0(), v.id());
    EXPECT_EQ(b.fa0(), x.id());
    EXPECT_EQ(b.mo0(), y.id());
    EXPECT_EQ(x.cds.items(), (std::vector<int>{a.id()}));
    EXPECT_EQ(x.cds0.items(), (std::vector<int>{b.id()}));
    EXPECT_EQ(v.cds0.items(), (std::vector<int>{a.id()}));
}

// The swap also works when one side has no birth parents. The missing value -1 moves over like any
// id, so the newborn ends with -1 for both, and x and y list the twin in cds0 instead of it.
TEST(Changechild, AParentlessTwinTakesTheOtherNewbornsParents) {
    world_builder w;
    person& x = w.add(3, 30);
    person& y = w.spouse(x);
    person& twin = w.add(3, 0);
    person& newborn = w.child(x, &y, 0, 3);
    dns::changechild(twin.id(), newborn.id());
    EXPECT_EQ(twin.fa0(), x.id());
    EXPECT_EQ(twin.mo0(), y.id());
    EXPECT_EQ(newborn.fa0(), -1);
    EXPECT_EQ(newborn.mo0(), -1);
    EXPECT_EQ(x.cds0.items(), (std::vector<int>{twin.id()}));
    EXPECT_EQ(y.cds0.items(), (std::vector<int>{twin.id()}));
}

// With a shared father, removing one child and adding the other must not drop or double an entry:
// f still lists a and b, in that order. Only the mothers trade places, so a moves from m1 to m2.
TEST(Changechild, AParentOfBothKeepsBoth) {
    world_builder w;
    person& f = w.add(3, 30);
    person& m1 = w.add(4, 25);
    person& m2 = w.add(4, 26);
    person& a = w.child(f, &m1, 0, 3);
    person& b = w.child(f, &m2, 0, 4);
    dns::changechild(a.id(), b.id());
    EXPECT_EQ(f.cds0.items(), (std::vector<int>{a.id(), b.id()}));
    EXPECT_EQ(m1.cds0.items(), (std::vector<int>{b.id()}));
    EXPECT_EQ(m2.cds0.items(), (std::vector<int>{a.id()}));
    EXPECT_EQ(a.fa0(), f.id());
    EXPECT_EQ(a.mo0(), m2.id());
    EXPECT_EQ(b.mo0(), m1.id());
}

// The last digit and the legal father decide the new rank. A 0 turns into 6 even under a ruling
// father (90 gives 96). A 3 turns into 1 if he rules and 6 if not, so 83 gives 81 or 86. A 2 or 5
// does the same and also sets pos, to 20 in the eighties and 30 in the nineties. Rank 9 drops to
// 13, and 81 and 0 stay.
TEST(Changechildpjob, RanksThatFollowedTheFormerParents) {
    struct row {
        int pjob;
        bool father_rules;
        int want, pos;
        bool changed;
    };
    const row rows[] = {{80, false, 86, 0, true},  {90, true, 96, 0, true},   {83, true, 81, 0, true},
                        {83, false, 86, 0, true},  {93, true, 91, 0, true},   {82, true, 81, 20, true},
                        {92, false, 96, 30, true}, {85, true, 81, 20, true},  {95, false, 96, 30, true},
                        {81, false, 81, 0, false}, {9, false, 13, 0, false},  {0, false, 0, 0, false}};
    for (const row& r : rows) {
        world_builder w;
        person& foreign = w.add(3, 50);
        // The foreign person gets the top rank of the same group of ten as the child's, 80 or 90,
        // so that making him the legal father is what changes the outcome.
        world_builder::hold_rank(foreign, r.pjob >= 90 ? 90 : 80);
        person& child = w.add(3, 15);
        if (r.father_rules) child.fa(foreign.id());
        world_builder::hold_rank(child, r.pjob);
        // Rank 9 comes with a post here, so the later checks for job and jobl of 0 prove that the
        // post is cleared along with the rank.
        if (r.pjob == 9) world_builder::hold_post(child, 4, 2);
        EXPECT_EQ(dns::changechildpjob(child), r.changed) << r.pjob;
        EXPECT_EQ(child.pjob(), r.want) << r.pjob;
        EXPECT_EQ(child.pos(), r.pos) << r.pjob;
        if (r.pjob == 9) {
            EXPECT_EQ(child.job(), 0);
            EXPECT_EQ(child.jobl(), 0);
        }
    }
}

// Two exchanged children p0 and p1, each raised by the other's birth parents, all alive and at home.
struct swapped_pair {
    // Declared first because members are initialised in declaration order and the references below
    // are all made from this world.
    world_builder w;
    person& x = w.add(3, 40);  // raised p0
    person& y = w.spouse(x);
    person& u = w.add(3, 40);  // raised p1: p0's birth parents
    person& v = w.spouse(u);
    person& p0 = w.child(x, &y, 16, 3);
    person& p1 = w.child(u, &v, 16, 3);
    // w.child makes the raising parents the birth parents too, so the constructor overwrites fa0
    // and mo0 crosswise and links the pair through oid. This is the state in which the childchange
    // functions expect their two persons.
    swapped_pair() {
        p0.fa0(u.id());
        p0.mo0(v.id());
        p1.fa0(x.id());
        p1.mo0(y.id());
        p0.oid(p1.id());
        p1.oid(p0.id());
    }
};

// The third argument true means the child returns. Each birth parent takes one draw, father first:
// 0.3 gives u a loyalty of 30 and record 638, while 0.7 leaves v without the record. The child's
// blacknum falls by 10, from 25 to 15, and it gains 10 loyalty toward both birth parents.
TEST(Childchange0, GoingBackIsTold) {
    swapped_pair s;
    s.u.love.set(s.v.id(), 60);  // p0's birth parents are attached, the parents who raised it are not
    s.v.loyalty.set(s.u.id(), 60);
    s.p0.blacknum(25);
    // The family ids are read before the call because the expected record names the families as
    // they stood then.
    const int a = s.p0.getfamifa();
    const int b = s.p1.getfamifa();
    {
        scripted_random draws({0.3, 0.7});  // the birth father welcomes p0, the mother does not
        dns::childchange0(s.p0, s.p1, true);
    }
    // The whole list is compared, so it must start out empty and hold this single entry.
    EXPECT_EQ(dns::gossips, (std::vector<gossiprecord>{{6, 84, s.p0.id()}}));
    const std::vector<int> news{636, s.p0.id(), a, b};
    for (person* p : {&s.p0, &s.p1, &s.x, &s.y, &s.u, &s.v}) EXPECT_EQ(history_of_type(*p, 636), (records{news}));
    EXPECT_EQ(s.u.loyalty.get_or(s.p0.id(), 0), 30);
    EXPECT_EQ(history_of_type(s.u, 638), (records{{638, s.u.rejobint(false), s.u.id(), s.p0.id()}}));
    EXPECT_TRUE(history_of_type(s.v, 638).empty());
    EXPECT_EQ(s.p0.blacknum(), 15);
    EXPECT_EQ(history_of_type(s.p0, 665), (records{{665, s.p0.id()}}));
    EXPECT_EQ(s.p0.loyalty.get_or(s.u.id(), 0), 10);
    EXPECT_EQ(s.p0.loyalty.get_or(s.v.id(), 0), 10);
}

// With false the child stays where it was raised, gets tag 21, and news 637 goes to all six
// people. The father's draw of 0.9 misses and the mother's 0.2 hits, which is why record 639 is
// checked for v.
TEST(Childchange0, StayingIsResented) {
    swapped_pair s;
    {
        scripted_random draws({0.9, 0.2});
        dns::childchange0(s.p0, s.p1, false);
    }
    EXPECT_TRUE(s.p0.tags.contains(21));
    EXPECT_EQ(dns::gossips, (std::vector<gossiprecord>{{6, 85, s.p0.id(), s.p1.id()}}));
    for (person* p : {&s.p0, &s.p1, &s.x, &s.y, &s.u, &s.v}) EXPECT_EQ(history_of_type(*p, 637).size(), 1u);
    EXPECT_LT(s.v.loyalty.get_or(s.p0.id(), 0), s.u.loyalty.get_or(s.p0.id(), 0));  // only the mother drew
    EXPECT_EQ(history_of_type(s.v, 639), (records{{639, s.v.rejobint(false), s.v.id(), s.p0.id()}}));

    s.p1.live(false);
    s.p1.history.clear();
    {
        // The script is empty, as this path should end before any draw is needed.
        scripted_random none({});
        dns::childchange0(s.p1, s.p0, false);  // a child no longer alive hears nothing
    }
    EXPECT_TRUE(s.p1.history.empty());
}

// The first draw alone can settle it: 0.05 gives 30 loyalty and record 649. Otherwise a high
// blacknum with a second draw of 0.3 gives -50 and record 647. If that misses too, standing
// decides: an eff of 500 gives 10 and record 648, while 100 leaves no trace at all.
TEST(Childchange1, FeelingsTowardTheOtherChild) {
    struct row {
        std::vector<double> draws;
        int blacknum, eff0;
        int loyalty, record;
    };
    const row rows[] = {{{0.05}, 0, 0, 30, 649},
                        {{0.5, 0.3}, 60, 0, -50, 647},
                        {{0.5, 0.9}, 60, 500, 10, 648},
                        {{0.5, 0.9}, 60, 100, 0, 0}};
    for (const row& r : rows) {
        swapped_pair s;
        s.p0.blacknum(r.blacknum);
        s.p0.eff = r.eff0;
        {
            scripted_random draws({});
            for (double d : r.draws) draws.push(d);
            dns::childchange1(s.p0, s.p1, true, true);
        }
        EXPECT_EQ(s.p0.loyalty.get_or(s.p1.id(), 0), r.loyalty) << r.record;
        if (r.record) {
            EXPECT_EQ(history_bodies(s.p0), (records{{r.record, s.p0.id(), s.p1.id()}}));
        } else {
            EXPECT_TRUE(s.p0.history.empty());
        }
        EXPECT_TRUE(dns::gossips.empty());
    }
}

TEST(Childchange1, WhenTheOtherGoesBackOrThisOneIsGone) {
    {
        swapped_pair s;
        {
            // 0.9 misses the first chance and 0.4 hits the second. p0 then gains 50 loyalty toward
            // p1, and gossip 86 is spread once for each of p0's birth parents.
            scripted_random draws({0.9, 0.4});
            dns::childchange1(s.p0, s.p1, false, true);
        }
        EXPECT_EQ(s.p0.loyalty.get_or(s.p1.id(), 0), 50);
        EXPECT_EQ(history_bodies(s.p0), (records{{646, s.p0.id(), s.p1.id()}}));
        EXPECT_EQ(dns::gossips, (std::vector<gossiprecord>{{6, 86, s.u.id()}, {6, 86, s.v.id()}}));
    }
    {
        swapped_pair s;
        s.p0.live(false);
        {
            scripted_random none({});
            // p0 is dead, so its own feelings drop out and only the bereaved parents react. They
            // are u and v, who raised p1, and their resentment goes to x and y, who raised p0.
            dns::childchange1(s.p0, s.p1, true, false);
        }
        // p1's parents resent the family that raised the child they lost.
        for (person* parent : {&s.u, &s.v}) {
            // 50 each, and a share of the partner's resentment.
            EXPECT_LE(parent->loyalty.get_or(s.x.id(), 0), -50);
            EXPECT_LE(parent->loyalty.get_or(s.y.id(), 0), -50);
            EXPECT_EQ(history_of_type(*parent, 644), (records{{644, parent->id(), s.p1.id()}}));
        }
    }
}

// The reveal turns a marriage into one between siblings. It is annulled under record 609, and love
// between p0 and its blood kin is cut to 69, just below the 70 that counts as being in love in the
// betrothal cases further down. The stranger's 95 shows that others are untouched.
TEST(Childchange2, ASpouseWhoIsNowBloodKinIsAnnulledAndLovesCapped) {
    world_builder w;
    person& father = w.add(3, 45);
    person& mother = w.spouse(father);
    person& p0 = w.child(father, &mother, 20, 3);
    person& q = w.child(father, &mother, 19, 4);  // now p0's sister
    person& p1 = w.add(3, 20);
    person& stranger = w.add(4, 20);
    p0.oid(p1.id());
    p1.oid(p0.id());
    wed(p0, q);
    p0.love.set(q.id(), 80);
    q.love.set(p0.id(), 75);
    // relove is the mirror of love kept by the person who is loved, here q's 75 for p0. Love
    // toward p0 has to be entered on both sides, as is done for father and mother.
    p0.relove.set(q.id(), 75);
    p0.love.set(mother.id(), 90);
    mother.relove.set(p0.id(), 90);
    father.love.set(p0.id(), 72);
    p0.relove.set(father.id(), 72);
    p0.love.set(stranger.id(), 95);

    platform::seed_random(9);  // the annulment may leave a regret
    dns::childchange2(p0, p1);

    // The annulment gossip has to be first in the list; later entries are left open.
    EXPECT_EQ(dns::gossips.front(), (gossiprecord{6, 87, p0.id(), q.id()}));
    EXPECT_EQ(history_of_type(p0, 609), (records{{609, p0.id(), q.id()}}));
    EXPECT_EQ(history_of_type(q, 609), (records{{609, p0.id(), q.id()}}));
    EXPECT_EQ(p0.par(), -1);
    EXPECT_EQ(q.par(), -1);
    EXPECT_EQ(p0.love.get_or(q.id(), 0), 69);
    EXPECT_EQ(q.love.get_or(p0.id(), 0), 69);
    EXPECT_EQ(p0.love.get_or(mother.id(), 0), 69);
    EXPECT_EQ(father.love.get_or(p0.id(), 0), 69);
    EXPECT_EQ(p0.love.get_or(stranger.id(), 0), 95);
    // Record 572 names the one who loves first and the one who is loved second, and both of them
    // get it. p0 therefore has two, its own love for its mother before its father's love for it. q
    // has none, since the annulment already covers that pair.
    EXPECT_EQ(history_of_type(mother, 572), (records{{572, p0.id(), mother.id()}}));
    EXPECT_EQ(history_of_type(father, 572), (records{{572, father.id(), p0.id()}}));
    EXPECT_EQ(history_of_type(p0, 572), (records{{572, p0.id(), mother.id()}, {572, father.id(), p0.id()}}));
    EXPECT_TRUE(history_of_type(q, 572).empty());
}

// waitm is the wait left before the wedding: 0 means married, 5 still betrothed. The marriage to
// the ruler survives without a single record, while the betrothal ends with record 650 for both
// sides.
TEST(Childchange2, AMarriageWithTheRulerStandsABetrothalDoesNot) {
    for (int waitm : {0, 5}) {
        world_builder w;
        person& king = w.ruler(4);
        person& p0 = w.add(3, 20);
        person& p1 = w.add(3, 20);
        wed(p0, king, waitm);
        platform::seed_random(10);
        dns::childchange2(p0, p1);
        if (waitm == 0) {
            EXPECT_EQ(p0.par(), king.id());
            EXPECT_TRUE(p0.history.empty());
        } else {
            EXPECT_EQ(p0.par(), -1);
            EXPECT_EQ(history_of_type(king, 650), (records{{650, p0.id(), p1.id()}}));
            EXPECT_EQ(history_of_type(p0, 650), (records{{650, p0.id(), p1.id()}}));
        }
    }
}

// A marriage ends only when influence differs by more than 300 and the higher side does not love
// the other, so 301 ends it and 300 does not. In a betrothal a lead of 1 makes p0's love count,
// and at 0 it is q's. If that side loves less than 70, the match breaks or needs a replacement.
TEST(Childchange2, TheNewStandingMayEndAMatch) {
    struct row {
        const char* what;
        int waitm;
        int eff_over_q;  // p0's influence less q's (q's is recomputed first)
        int p0_love, q_love;
        bool p1_other_sex;
        int record, gossip;
        bool ends;
    };
    const row rows[] = {
        {"p0 rose: leaves a spouse it cares little for", 0, 301, 0, 0, false, 656, 91, true},
        {"but not one it loves", 0, 301, 60, 0, false, 0, 0, false},
        {"q outranks p0 by far: q leaves", 0, -301, 0, 0, false, 657, 92, true},
        {"close in standing: the marriage stands", 0, 300, 0, 0, false, 0, 0, false},
        {"betrothed, p0 above q, not in love: broken off", 12, 1, 50, 0, false, 652, 0, true},
        {"betrothed, p0 above q, in love: kept", 12, 1, 70, 0, false, 651, 88, false},
        {"betrothed, q above p0, q in love: kept", 12, 0, 0, 70, false, 653, 89, false},
        {"betrothed, the other child cannot take the place", 12, 0, 0, 0, true, 655, 0, true},
    };
    for (const row& r : rows) {
        world_builder w;
        person& p0 = w.add(3, 18);
        // When p1 has q's sex it cannot step in as the partner, which forces the 655 outcome
        // instead of a passed betrothal.
        person& p1 = w.add(r.p1_other_sex ? 4 : 3, 18);
        person& q = w.add(4, 18);
        wed(p0, q, r.waitm);
        p0.love.set(q.id(), r.p0_love);
        q.love.set(p0.id(), r.q_love);
        // reseteff returns q's fresh influence, the same figure the call will compute again.
        // Building p0's value on it keeps the difference exact: if q has 40, a row with 301 sets
        // p0 to 341.
        p0.eff = q.reseteff() + r.eff_over_q;
        platform::seed_random(8);  // an ended match may leave a regret
        dns::childchange2(p0, p1);
        EXPECT_EQ(p0.par() == -1, r.ends) << r.what;
        EXPECT_EQ(q.par() == -1, r.ends) << r.what;
        // All six record types are checked in every row, so a case that wrote the right record
        // plus a second one would fail.
        for (int type : {651, 652, 653, 655, 656, 657})
            EXPECT_EQ(history_of_type(p0, type).size(), type == r.record ? 1u : 0u) << r.what << " " << type;
        if (r.record) {
            EXPECT_EQ(history_of_type(q, r.record).size(), 1u) << r.what;
        }
        // The search looks for the code anywhere in the list, because an ended match may add other
        // gossip. The size test guards the read of the second element.
        const bool told = std::any_of(dns::gossips.begin(), dns::gossips.end(), [&](const gossiprecord& g) {
            return g.size() > 1 && g[1] == r.gossip;
        });
        EXPECT_EQ(told, r.gossip != 0) << r.what;
    }
}

// Neither side is in love and p1 has p0's sex, so the betrothal moves to p1 rather than ending.
// All three get the same record 654, both partner links are rewritten, and p0 is left single with
// flag 99 and -30 loyalty toward q.
TEST(Childchange2, TheBetrothalPassesToTheChildInP0sPlace) {
    world_builder w;
    person& p0 = w.add(3, 17);
    person& p1 = w.add(3, 17);
    person& q = w.add(4, 17);
    wed(p0, q, 20);
    q.loyalty.set(p1.id(), 60);  // q's family is loyal to p1's
    dns::childchange2(p0, p1);

    const std::vector<int> passed{654, p0.id(), p1.id(), q.rejobint(false), q.id()};
    EXPECT_EQ(history_of_type(p0, 654), (records{passed}));
    EXPECT_EQ(history_of_type(p1, 654), (records{passed}));
    EXPECT_EQ(history_of_type(q, 654), (records{passed}));
    EXPECT_EQ(p1.par(), q.id());
    EXPECT_EQ(q.par(), p1.id());
    EXPECT_EQ(p0.par(), -1);
    EXPECT_TRUE(p0.flags.contains(99));
    EXPECT_EQ(dns::gossips.back(), (gossiprecord{6, 90, p0.id(), p1.id(), q.id()}));
    EXPECT_EQ(p0.loyalty.get_or(q.id(), 0), -30);

    // A second reveal for the same child does not pass a betrothal twice.
    person& r = w.add(4, 17);
    wed(p1, r, 20);
    dns::childchange2(p1, p0);
    EXPECT_EQ(p1.par(), -1);
    EXPECT_EQ(history_of_type(p1, 655).size(), 1u);
}

}  // namespace
