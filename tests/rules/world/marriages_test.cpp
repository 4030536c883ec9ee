/*
 * Walks a couple from betrothal to pregnancy. dns::premarry makes two people each other's par and
 * sets waitm to the months until the wedding; dns::marry looks for a host and either files a
 * request with the ruler or holds the wedding; dns::cmarry joins the pair and settles ranks,
 * posts, places and resentments. dns::changemarry decides whether a sibling takes a runaway's
 * place, and dns::getpreg who carries a child. A pair with waitm above 0 is betrothed, with 0
 * married. Scripted draws are used up in order, so a change in their number or order breaks the
 * tests that list them.
 */
#include "rules/world/marriages.h"

#include <gtest/gtest.h>

#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "platform/random.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

using records = std::vector<std::vector<int>>;

// Stored loyalty and love low enough that the betrothal's +30 leaves a person unwilling (loyalty -40 shown, love 0).
void make_unwilling(person& from, const person& to) {
    // Must run before premarry, which does the raising: -70 + 30 = -40. Only from's view of to is
    // set, so each side is made unwilling on its own.
    from.loyalty.set(to.id(), -70);
    from.love.set(to.id(), -40);
}

TEST(Premarry, TheWeddingWaitsForTheYoungerOneToTurn19) {
    struct row {
        int age1, age2, waitm;
    };
    // The wait is 12 months for each year the younger one lacks to 19, and never under 12: age 10
    // gives 9 * 12 = 108, 17 gives 24, 0 gives 228, and 45 still gives 12.
    for (const row& r : {row{10, 30, 108}, row{30, 10, 108}, row{17, 18, 24}, row{18, 18, 12}, row{45, 50, 12},
                         row{0, 20, 228}}) {
        world_builder w;
        person& a = w.add(3, r.age1);
        person& b = w.add(4, r.age2);
        {
            scripted_random none({});
            dns::premarry(a.id(), b.id(), false);
        }
        EXPECT_EQ(a.par(), b.id());
        EXPECT_EQ(b.par(), a.id());
        EXPECT_EQ(a.waitm(), r.waitm) << r.age1 << " & " << r.age2;
        EXPECT_EQ(b.waitm(), r.waitm) << r.age1 << " & " << r.age2;
        EXPECT_TRUE(a.history.empty());
    }
}

TEST(Premarry, GossipSaysWhoIsUnwilling) {
    struct row {
        bool first_unwilling, second_unwilling;
        int kind;
        bool first_named_first;
    };
    // Kind 13 is for two willing people, 53 for at least one unwilling, who is then named first.
    // If both are unwilling the order of the arguments stands.
    const row rows[] = {{false, false, 13, true}, {true, false, 53, true}, {false, true, 53, false},
                        {true, true, 53, true}};
    for (const row& r : rows) {
        world_builder w;
        person& a = w.add(3, 20);
        person& b = w.add(4, 20);
        if (r.first_unwilling) make_unwilling(a, b);
        if (r.second_unwilling) make_unwilling(b, a);
        dns::premarry(a.id(), b.id(), true);
        const int first = r.first_named_first ? a.id() : b.id();
        const int second = r.first_named_first ? b.id() : a.id();
        EXPECT_EQ(dns::gossips, (std::vector<gossiprecord>{{6, r.kind, first, second}}))
            << r.first_unwilling << r.second_unwilling;
        const std::vector<int> betrothal{58, a.rejobint(false), a.id(), b.rejobint(false), b.id()};
        EXPECT_EQ(history_bodies(a), (records{betrothal}));
        EXPECT_EQ(history_bodies(b), (records{betrothal}));
        // The bodies are equal, so the difference lies in the numbers ahead of the type, which
        // start with the person's own id.
        EXPECT_NE(a.history[0], b.history[0]);  // two records, not one shared
    }
}

TEST(Premarry, AnAttendantLeavesThePost) {
    world_builder w;
    person& a = w.official(9, 0, 4, 20);
    person& b = w.add(3, 22);
    a.pre(50.0f);
    dns::premarry(a.id(), b.id(), false);
    EXPECT_EQ(a.job(), 0);
    EXPECT_FLOAT_EQ(a.pre(), 10.0f);
    EXPECT_EQ(history_of_type(a, 208), (records{{208, a.id()}}));
    EXPECT_FALSE(dns::jobp.at(9).contains(a.id()));
}

// A betrothed pair with parents, for the wedding's host.
struct betrothed_pair {
    world_builder w;
    person& king = w.ruler(4);
    person& a = w.add(3, 20);
    person& b = w.add(4, 19);
    betrothed_pair() { wed(a, b, 1); }
    // Links both ends: the child's fa slot for sex 3 or its mo slot otherwise, and the parent's
    // cds. Used on a parent it yields a grandparent. A second call with the same child and sex
    // overwrites the slot but leaves the first parent's cds entry.
    person& parent_of(person& child, int sex, int eff) {
        person& p = w.add(sex, 45);
        (sex == 3 ? child.ni[person::slot::fa] : child.ni[person::slot::mo]) = p.id();
        p.cds.add(child.id());
        p.eff = eff;
        return p;
    }
    // Reads the host from index 2 of the first 102 record found on anyone, counting the type as
    // index 0, and gives -1 if no banquet was held.
    int host_of_banquet() const {
        for (const auto& [id, p] : dns::persons)
            for (const auto& r : history_of_type(*p, 102)) return r.at(2);
        return -1;
    }
};

TEST(Marry, TheMostInfluentialPresentRelativeHosts) {
    betrothed_pair pair;
    person& fa = pair.parent_of(pair.a, 3, 50);
    person& mo = pair.parent_of(pair.a, 4, 80);
    person& bfa = pair.parent_of(pair.b, 3, 80);  // equal to mo, later: mo stays
    // The higher numbers all drop out: 500 is in mourning, 400 is at place 6, 300 has loyalty -5
    // to the bride. That leaves 50, 80 and 80.
    person& grand = pair.parent_of(fa, 3, 500);
    grand.mourning(3);
    person& grandma = pair.parent_of(fa, 4, 400);
    grandma.pos(6);
    person& bmo = pair.parent_of(pair.b, 4, 300);
    bmo.loyalty.set(pair.b.id(), -5);
    (void)bfa;
    platform::seed_random(1);
    dns::marry(pair.a.id(), pair.b.id(), 0, false);
    EXPECT_EQ(pair.host_of_banquet(), mo.id());
    EXPECT_EQ(pair.a.par(), pair.b.id());
    EXPECT_EQ(pair.a.waitm(), 0);
    EXPECT_TRUE(dns::apply[2].empty());
}

TEST(Marry, WithoutAnInfluentialRelativeAnAcquaintanceOfFiftyHosts) {
    betrothed_pair pair;
    pair.parent_of(pair.a, 3, 0);  // influence 0 never counts
    person& friend_ = pair.w.add(3, 40);
    friend_.loyalty.set(pair.b.id(), 55);
    pair.b.reloyalty.set(friend_.id(), 55);
    person& admirer = pair.w.add(3, 40);  // more loyal, but in love with the bride
    admirer.loyalty.set(pair.b.id(), 90);
    pair.b.reloyalty.set(admirer.id(), 90);
    admirer.love.set(pair.b.id(), 75);
    person& child = pair.w.add(3, 15);  // too young
    child.loyalty.set(pair.a.id(), 95);
    pair.a.reloyalty.set(child.id(), 95);
    platform::seed_random(2);
    dns::marry(pair.a.id(), pair.b.id(), 0, false);
    EXPECT_EQ(pair.host_of_banquet(), friend_.id());
}

TEST(Marry, WithoutAHostNothingHappens) {
    betrothed_pair pair;
    person& lukewarm = pair.w.add(3, 40);
    lukewarm.loyalty.set(pair.a.id(), 49);
    pair.a.reloyalty.set(lukewarm.id(), 49);
    {
        scripted_random none({});
        dns::marry(pair.a.id(), pair.b.id(), 0, true);
    }
    // The pair stays betrothed with its month untouched, so nothing of the betrothal is lost.
    EXPECT_EQ(pair.a.waitm(), 1);
    EXPECT_TRUE(dns::gossips.empty());
    EXPECT_TRUE(dns::apply[2].empty());
}

TEST(Marry, AHostOfRankAsksTheRulerForTheBanquet) {
    for (bool addev : {true, false}) {
        betrothed_pair pair;
        person& host = pair.parent_of(pair.a, 3, 100);
        world_builder::hold_post(host, 24, 3);
        platform::seed_random(3);
        dns::marry(pair.a.id(), pair.b.id(), 0, addev);
        if (addev) {
            // With addev the banquet only becomes a request naming host and couple; the month
            // stays at 1 and flag 70 marks both as waiting. dns::cmarry takes flag 70 off again,
            // as a later test shows.
            EXPECT_EQ(dns::apply[2], (std::vector<applyrecord>{{7, host.id(), pair.a.id(), pair.b.id()}}));
            EXPECT_EQ(pair.a.waitm(), 1);
            EXPECT_EQ(pair.b.waitm(), 1);
            EXPECT_TRUE(pair.a.flags.contains(70));
            EXPECT_TRUE(pair.b.flags.contains(70));
            EXPECT_EQ(pair.host_of_banquet(), -1);
        } else {
            EXPECT_TRUE(dns::apply[2].empty());
            EXPECT_EQ(pair.host_of_banquet(), host.id());
            EXPECT_EQ(pair.a.waitm(), 0);
        }
    }
}

TEST(Marry, TheRulersConsortHostsForTheRulersChild) {
    betrothed_pair pair;
    person& queen = pair.w.spouse(pair.king, 1);
    // The ruler here has sex code 4, so the link goes into mo; the consort is no parent of the
    // couple yet is accepted as host.
    pair.a.mo(pair.king.id());
    pair.king.cds.add(pair.a.id());
    platform::seed_random(4);
    dns::marry(pair.a.id(), pair.b.id(), 0, false);
    EXPECT_EQ(pair.host_of_banquet(), queen.id());
}

TEST(Marry, AWeddingWithTheRulerNeedsNoHost) {
    betrothed_pair pair;
    {
        scripted_random draws({5, 6});  // the two loves
        // b is still betrothed to a when this starts; the ruler takes her all the same, at rank 1,
        // and no request is filed although addev is true.
        dns::marry(pair.b.id(), pair.king.id(), 0, true);
    }
    EXPECT_EQ(pair.b.par(), pair.king.id());
    EXPECT_EQ(pair.king.par(), pair.b.id());
    EXPECT_EQ(pair.b.pjob(), 1);
    EXPECT_TRUE(dns::apply[2].empty());
}

TEST(Cmarry, ANewConsortOfAMarriedRulerGetsRank19EvenWhenItIsHeld) {
    world_builder w;
    person& king = w.ruler(3);
    w.spouse(king, 1);
    for (int rank : {2, 3, 4, 5, 19}) world_builder::hold_rank(w.add(4, 25), rank);
    person& s = w.official(30, 2, 4, 22);
    s.pos(4);
    const int title_before = s.rejobint(false);
    {
        scripted_random draws({10, 20});  // the two loves drawn from 0 to 49
        dns::cmarry(king.id(), s.id(), 1);
    }
    EXPECT_EQ(s.pjob(), 19);
    EXPECT_EQ(s.par(), king.id());
    // The first consort stays the ruler's par, so the link between ruler and newcomer runs one way
    // only.
    EXPECT_NE(king.par(), s.id());
    EXPECT_EQ(s.job(), 0);
    EXPECT_EQ(s.jobl(), 0);
    EXPECT_EQ(s.pos(), 0);
    const auto h = history_bodies(s);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0], (std::vector<int>{9, s.id(), title_before, 10019}));
    EXPECT_EQ(h[1], (std::vector<int>{462, title_before, s.id()}));  // written while the post is still held
    // Rank 19 now has two holders, so code reading pjobp must not expect a single one there.
    EXPECT_EQ(dns::pjobp.at(19).size(), 2u);
}

TEST(Cmarry, AnUnmarriedRulerTakesAFirstConsort) {
    world_builder w;
    person& king = w.ruler(3);
    world_builder::hold_rank(w.add(4, 25), 2);
    person& s = w.add(4, 20);
    {
        scripted_random draws({0, 49});
        dns::cmarry(s.id(), king.id(), 1);
    }
    EXPECT_EQ(s.pjob(), 1);
    EXPECT_EQ(king.par(), s.id());
    EXPECT_EQ(s.par(), king.id());
    EXPECT_EQ(history_of_type(king, 21), (records{{21, s.id()}}));
    EXPECT_EQ(history_of_type(s, 21), (records{{21, s.id()}}));
    EXPECT_TRUE(history_of_type(s, 461).empty());  // no rank held before
    EXPECT_EQ(dns::pjobp.at(1), (std::vector<int>{s.id()}));
}

TEST(Cmarry, TheRulersBetrothedBecomesTheFirstConsort) {
    world_builder w;
    person& king = w.ruler(3);
    person& s = w.add(4, 18);
    // The ruler already has a par, but with waitm 3 this is a betrothal; counting it as a marriage
    // would send her to rank 19.
    wed(king, s, 3);
    {
        scripted_random draws({1, 2});
        dns::cmarry(king.id(), s.id(), 1);
    }
    EXPECT_EQ(s.pjob(), 1);
    EXPECT_EQ(king.par(), s.id());
    EXPECT_EQ(king.waitm(), 0);
    EXPECT_EQ(s.waitm(), 0);
    EXPECT_EQ(history_of_type(s, 21), (records{{21, s.id()}}));
}

TEST(Cmarry, SubjectsOfEqualInfluenceBothFreeToMove) {
    world_builder w;
    person& a = w.add(3, 25);
    person& b = w.add(4, 22);
    person& stepchild = w.child(a, nullptr, 10, 3);
    stepchild.blacknum(100);  // would resent on any draw, but equal influence asks nobody
    a.pos(3);
    b.pos(5);
    a.addflag(70);
    b.marryyear(4);
    wed(a, b, 1);
    {
        // One draw for each of the two in dns::changemarry; 0.9 lies above its limit of 0.4, so
        // the pair stays as it is.
        scripted_random draws({0.9, 0.9});  // neither is replaced by a sibling
        dns::cmarry(a.id(), b.id(), 0);
    }
    EXPECT_EQ(a.par(), b.id());
    EXPECT_EQ(b.par(), a.id());
    EXPECT_EQ(a.waitm(), 0);
    EXPECT_FALSE(a.flags.contains(70));
    EXPECT_EQ(b.marryyear(), 0);
    EXPECT_EQ(a.pos(), 5);
    EXPECT_EQ(b.pos(), 5);
    EXPECT_TRUE(history_of_type(stepchild, 543).empty());
}

TEST(Cmarry, MarryingBelowOnesStandingCostsPrestige) {
    struct row {
        int pjob_a, job_a;
        std::vector<int> record;  // written to b, after b's id is known: [type, value]
        int gossip;
    };
    // Each row gives a one standing that lowers b: pjob -1 or -2 yields type 517, posts 6, 7 and 8
    // yield 518, and the value itself is the second number. The gossip kind runs from 61 to 65 in
    // the same order.
    const row rows[] = {{-1, 0, {517, -1}, 61}, {-2, 0, {517, -2}, 62}, {0, 6, {518, 6}, 63},
                        {0, 7, {518, 7}, 64},   {0, 8, {518, 8}, 65}};
    for (const row& r : rows) {
        world_builder w;
        person& a = w.add(3, 25);
        person& b = w.add(4, 22);
        a.ni[person::slot::pjob] = r.pjob_a;
        world_builder::hold_post(a, r.job_a, 0);
        b.pre(20.0f);
        {
            scripted_random draws({0.9, 0.9});
            dns::cmarry(a.id(), b.id(), 0);
        }
        EXPECT_FLOAT_EQ(b.pre(), 10.0f);
        EXPECT_EQ(history_bodies(b), (records{{r.record[0], r.record[1], b.rejobint(false), b.id()}}));
        EXPECT_EQ(dns::gossips, (std::vector<gossiprecord>{{6, r.gossip, b.id()}}));
        EXPECT_EQ(a.job(), 0);  // a servant leaves the post
    }
}

TEST(Cmarry, ChildrenOfTheMoreInfluentialSpouseMayResentTheNewcomer) {
    world_builder w;
    person& a = w.add(3, 40);
    person& b = w.add(4, 35);
    a.eff = 10;
    person& resentful = w.child(a, nullptr, 15, 3);
    resentful.blacknum(50);
    person& content = w.child(a, nullptr, 14, 4);
    content.blacknum(50);
    person& shared = w.child(a, &b, 12, 3);  // also b's child: never asks
    shared.blacknum(100);
    {
        // 0.9 twice for no sibling swap, then 0.3 makes the first child resent, -20 is by how
        // much, and 0.6 lets the second off; both have blacknum 50. The shared child takes no
        // number, though its blacknum is 100.
        scripted_random draws({0.9, 0.9, 0.3, -20, 0.6});
        dns::cmarry(a.id(), b.id(), 0);
    }
    // Both children share in their father's warmth toward the bride; one of them also resents her by 20.
    EXPECT_EQ(resentful.loyalty.get_or(b.id(), 0), content.loyalty.get_or(b.id(), 0) - 20);
    const std::vector<int> record{543, resentful.rejobint(false), resentful.id(), b.id()};
    EXPECT_EQ(history_bodies(resentful), (records{record}));
    EXPECT_EQ(history_bodies(b), (records{record}));
    EXPECT_TRUE(content.history.empty());
}

TEST(Cmarry, SpouseRanksOfAFormerMarriageGoAndTheNewOnesCome) {
    world_builder w;
    person& a = w.add(3, 40);
    person& b = w.add(4, 35);
    world_builder::hold_rank(a, 84);
    world_builder::hold_rank(b, 13);
    {
        scripted_random draws({0.9, 0.9});
        dns::cmarry(a.id(), b.id(), 0);
    }
    EXPECT_EQ(a.pjob(), 14);
    EXPECT_EQ(b.pjob(), 13);
}

TEST(Changemarry, TheSwapIsOnlyConsideredForARunawayHeart) {
    world_builder w;
    person& p1 = w.add(4, 20);
    person& p2 = w.add(3, 22);
    person& beloved = w.add(3, 23);
    p1.blacknum(100);
    {
        scripted_random draws({0.41});  // 0.4 and below only
        EXPECT_EQ(dns::changemarry(p1, p2), -1);
    }
    {
        scripted_random draws({0.1});  // no beloved
        EXPECT_EQ(dns::changemarry(p1, p2), -1);
    }
    p1.love.set(p2.id(), 80);
    {
        scripted_random draws({0.1});  // the beloved is the spouse
        EXPECT_EQ(dns::changemarry(p1, p2), -1);
    }
    // 40 toward the spouse is enough to stay and 39, set further down, is not.
    p1.love.set(p2.id(), 40);
    p1.love.set(beloved.id(), 90);
    {
        scripted_random draws({0.1});  // fond enough of the spouse
        EXPECT_EQ(dns::changemarry(p1, p2), -1);
    }
    p1.love.set(p2.id(), 39);
    {
        // 0.4 itself still passes and so do the feelings, which leaves the missing sibling as the
        // reason for -1.
        scripted_random draws({0.4});  // no sibling of the same age
        EXPECT_EQ(dns::changemarry(p1, p2), -1);
    }
    EXPECT_EQ(p1.par(), -1);
    EXPECT_TRUE(p1.history.empty());
    EXPECT_TRUE(dns::gossips.empty());
}

TEST(Changemarry, AYoungerSisterTakesTheRunawaysPlaceAtTheWedding) {
    world_builder w;
    auto fam = w.family(0);
    person& bride = w.child(*fam.father, fam.mother, 20, 4);
    person& sister = w.child(*fam.father, fam.mother, 19, 4);
    person& groom = w.add(3, 22);
    person& lover = w.add(3, 21);
    wed(bride, groom, 1);
    bride.love.set(lover.id(), 85);
    lover.relove.set(bride.id(), 85);
    bride.eff = 500;
    sister.eff = 100;
    bride.blacknum(50);
    bride.pre(30.0f);
    const int kin = bride.resisterrela(sister.id());
    {
        scripted_random draws({0.1, 0.3});
        // The bride is passed in, yet the sister is the one married. A caller must read par()
        // afterwards and not assume that its two arguments are now a couple.
        dns::cmarry(bride.id(), groom.id(), 0);
    }
    EXPECT_EQ(sister.par(), groom.id());
    EXPECT_EQ(groom.par(), sister.id());
    EXPECT_EQ(bride.par(), -1);
    EXPECT_EQ(bride.waitm(), 0);
    EXPECT_FLOAT_EQ(bride.pre(), 20.0f);
    EXPECT_TRUE(bride.didwife.contains(groom.id()));
    EXPECT_TRUE(groom.didwife.contains(bride.id()));
    EXPECT_LT(groom.loyalty.get_or(bride.id(), 0), 0);
    const std::vector<int> record{785, bride.rejobint(false), bride.id(), groom.rejobint(false), groom.id(), kin,
                                  sister.id()};
    for (person* p : {&bride, &groom, &sister}) EXPECT_EQ(history_of_type(*p, 785), (records{record}));
    EXPECT_EQ(dns::gossips.front(), (gossiprecord{6, 60, bride.id(), groom.id()}));
}

TEST(Getpreg, WhoCarriesAndWhetherTheChildIsThePartners) {
    struct row {
        const char* what;
        int eff1, eff2;
        int ruler_child;  // 0 none, 1 p1's mo is the ruler, 2 p2's
        int waitm;        // -1 not partners
        int type;
        bool p1_carries;
        bool flag1, par0_other;
    };
    const row rows[] = {
        {"spouses, less influence carries", 9, 3, 0, 0, 0, false, false, false},
        {"spouses, p1 on a tie", 5, 5, 0, 0, 0, true, false, false},
        {"spouses, an affair by type", 1, 5, 0, 0, 1, true, true, false},
        {"betrothed", 1, 5, 0, 4, 0, true, true, true},
        {"not partners", 5, 1, 0, -1, 0, false, true, true},
        {"the ruler's child never carries", 1, 9, 1, 0, 0, false, false, false},
        {"nor the other way round", 9, 1, 2, 0, 0, true, false, false},
    };
    for (const row& r : rows) {
        world_builder w;
        person& king = w.ruler(4);
        person& p1 = w.add(3, 25);
        person& p2 = w.add(4, 25);
        p1.eff = r.eff1;
        p2.eff = r.eff2;
        if (r.ruler_child == 1) p1.mo(king.id());
        if (r.ruler_child == 2) p2.mo(king.id());
        if (r.waitm >= 0) wed(p1, p2, r.waitm);
        bool got;
        {
            // 0.19 is below the 0.2 needed for the first step and 0.99 below the fertility of 1.0
            // for the second, so each row ends in a pregnancy and only the choice of carrier and
            // the marks on the child are tested.
            scripted_random draws({0.19, 0.99});  // fertility 1.0 at 25
            got = dns::getpreg(p1, p2, r.type);
        }
        ASSERT_TRUE(got) << r.what;
        // The one with less influence carries and p1 on a tie, unless that one is the ruler's
        // child: with 1 against 9 p1 would carry, but its mo is the ruler, so p2 does.
        person& c = r.p1_carries ? p1 : p2;
        person& o = r.p1_carries ? p2 : p1;
        EXPECT_TRUE(c.flags.contains(10)) << r.what;
        EXPECT_FALSE(o.checkpreg(true)) << r.what;
        // Flag 1 marks a child that is not from a plain marriage; par0 is named only if the two
        // are not married. Spouses with type 1 thus get the flag but par0 stays -1.
        EXPECT_EQ(c.flags.contains(1), r.flag1) << r.what;
        EXPECT_EQ(c.par0(), r.par0_other ? o.id() : -1) << r.what;
    }
}

TEST(Getpreg, NoPregnancy) {
    world_builder w;
    person& p1 = w.add(3, 40);
    person& p2 = w.add(4, 25);
    {
        scripted_random draws({0.2});  // 0.2 and above: nothing
        EXPECT_FALSE(dns::getpreg(p1, p2, 0));
    }
    {
        // 0.0 passes the first step and 0.8 fails the second, where the draw must be below 0.8.
        // The 40 of p1 counts, although p2 is 25.
        scripted_random draws({0.0, 0.8});  // at 40 the fertility is 0.8
        EXPECT_FALSE(dns::getpreg(p1, p2, 0));
    }
    {
        // These refusals come before any draw. Each obstacle is taken away before the next is set,
        // so only one is at work at a time.
        scripted_random none({});
        p2.addflag(20);  // has just given birth
        EXPECT_FALSE(dns::getpreg(p1, p2, 0));
        p2.removeflag(20);
        p1.age(17);
        EXPECT_FALSE(dns::getpreg(p1, p2, 0));
        p1.age(40);
        // At the population cap nothing is drawn.
        while (dns::liveperson.size() < static_cast<size_t>(dns::peoplemax)) dns::liveperson.push_back(0);
        EXPECT_FALSE(dns::getpreg(p1, p2, 0));
    }
    EXPECT_FALSE(p1.flags.contains(10));
    EXPECT_FALSE(p2.flags.contains(10));
}

}  // namespace
