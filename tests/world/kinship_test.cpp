/*
 * Builds families by hand and checks the queries that walk their links, then the household moves
 * and grudges that act on them. The list queries take a person's id and return ids, often in an
 * order the tests pin down; switches leave out enemies or add partners. getboss and getbigboss
 * choose a head among relatives, and changefamipos takes a household to a new place and writes
 * history records. At the end the yes/no queries are compared with the lists, on one family and on
 * random worlds.
 */
#include "world/kinship.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "fixtures/partners.h"
#include "fixtures/random_families.h"
#include "fixtures/world_builder.h"
#include "platform/error.h"
#include "platform/log.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/office_chart.h"

namespace {

bool has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

int ids(const person& p) { return p.id(); }

// Three generations around P: the father's parents with an uncle's line, the mother's parents, a sibling and a
// child of P.
struct clan {
    // Members are initialised from top to bottom, so the builder comes first and every relative
    // stands below the people it is made from.
    world_builder w;
    person& gf = w.add(3, 70);
    person& gm = w.spouse(gf);
    person& f = w.child(gf, &gm, 45, 3);
    person& u = w.child(gf, &gm, 43, 3);
    person& mgf = w.add(3, 70);
    person& mgm = w.spouse(mgf);
    person& m = w.child(mgf, &mgm, 44, 4);
    person& p = w.child(f, &m, 20, 3);
    person& s = w.child(f, &m, 18, 4);
    person& pc = w.child(p, nullptr, 1);
    person& a = w.spouse(u);
    person& c = w.child(u, &a, 20, 3);
    person& cc = w.child(c, nullptr, 2);
    person& ccc = w.child(cc, nullptr, 0);  // five generations below the grandfather: out of reach

    // Both were created as children of their own parents, not through spouse, so the marriage has
    // to be added once they exist.
    clan() { wed(f, m); }
};

TEST(Kinship, EnemiesAreEitherSideBelowMinus29) {
    world_builder w;
    person& x = w.add();
    person& y = w.add();
    EXPECT_FALSE(dns::checken(x.id(), y.id()));
    // The two values around the limit: -29 is still no enemy, -30 is.
    x.loyalty.set(y.id(), -29);
    EXPECT_FALSE(dns::checken(x.id(), y.id()));
    x.loyalty.set(y.id(), -30);
    EXPECT_TRUE(dns::checken(x.id(), y.id()));
    EXPECT_TRUE(dns::checken(y.id(), x.id()));  // one side's dislike is enough
    // An id without a record gives false and does not throw.
    EXPECT_FALSE(dns::checken(x.id(), 999));
}

TEST(Kinship, GetfamiReachesTwoUpAndThreeDownFromEveryAncestor) {
    clan k;
    // The order follows the walk. From gf it goes down the line of f (p, pc, s) and then that of u
    // (c, cc). gm adds only herself, as her descendants are already listed, and mgf adds himself
    // and m before mgm ends the list.
    const std::vector<int> expected{ids(k.gf), ids(k.f), ids(k.p), ids(k.pc), ids(k.s), ids(k.u),
                                    ids(k.c),  ids(k.cc), ids(k.gm), ids(k.mgf), ids(k.m), ids(k.mgm)};
    EXPECT_EQ(dns::getfami(k.p.id(), false, false), expected);

    // withpar adds the married partner of everyone reached.
    const auto withpar = dns::getfami(k.p.id(), false, true);
    EXPECT_TRUE(has(withpar, k.a.id()));
    EXPECT_FALSE(has(withpar, k.ccc.id()));
    // As many distinct ids as entries, so nobody is listed twice even when reached both by descent
    // and as a partner.
    EXPECT_EQ(std::set<int>(withpar.begin(), withpar.end()).size(), withpar.size());

    // An unknown person gives an empty list, where getson throws.
    EXPECT_TRUE(dns::getfami(999, false, false).empty());
}

TEST(Kinship, GetfamiLeavesAnEnemyFatherOutButKeepsHisChildren) {
    clan k;
    k.p.loyalty.set(k.f.id(), -30);
    // The second argument leaves out enemies of the person, the third adds partners. An enemy is
    // only left off the list: the walk still passes through him, or s would be lost too.
    const auto fam = dns::getfami(k.p.id(), true, false);
    EXPECT_FALSE(has(fam, k.f.id()));
    EXPECT_TRUE(has(fam, k.s.id()));
    EXPECT_TRUE(has(fam, k.p.id()));
    EXPECT_TRUE(has(fam, k.gf.id()));
    EXPECT_TRUE(has(dns::getfami(k.p.id(), false, false), k.f.id()));
}

TEST(Kinship, GetfamiWithABetrothedPartnerSeedsThePartnersParents) {
    clan k;
    person& bf = k.w.add(3, 50);
    person& bm = k.w.spouse(bf);
    person& b = k.w.child(bf, &bm, 19, 4);
    person& bsib = k.w.child(bf, &bm, 15, 3);
    // With 3 as third argument this is a betrothal, not a marriage. getfami then starts from the
    // partner's parents as well, and bsib can be reached only that way.
    wed(k.p, b, 3);
    const auto fam = dns::getfami(k.p.id(), false, true);
    for (const person* x : {&bf, &bm, &b, &bsib}) EXPECT_TRUE(has(fam, x->id())) << x->id();
    // p is reached from its own grandparents and again beside the betrothed, but must be listed
    // once.
    EXPECT_EQ(std::count(fam.begin(), fam.end(), k.p.id()), 1);
    // Without withpar the betrothed's family stays out.
    EXPECT_FALSE(has(dns::getfami(k.p.id(), false, false), bf.id()));
    // A dead partner seeds nothing.
    b.live(false);
    EXPECT_FALSE(has(dns::getfami(k.p.id(), false, true), bsib.id()));
}

TEST(Kinship, WithoutParentsTheFamilyIsSelfAndDescendants) {
    world_builder w;
    person& p = w.add(3, 50);
    person& c = w.child(p, nullptr, 20);
    person& g = w.child(c, nullptr, 2);
    EXPECT_EQ(dns::getfami(p.id(), false, false), (std::vector<int>{p.id(), c.id(), g.id()}));
    // getfamiold starts from the recorded parents, so without any it does not even list the person
    // itself, who is in the result when parents are known.
    EXPECT_TRUE(dns::getfamiold(p.id(), false, false).empty());
}

TEST(Kinship, Getfami3AddsTheMarriedPartnerAndItsRecordedParents) {
    clan k;
    person& q = k.w.spouse(k.p);  // parents not recorded
    auto fam = dns::getfami3(k.p.id());
    EXPECT_TRUE(fam.contains(q.id()));
    // A parent that is not recorded reads as -1, which must not slip into the set as if it were a
    // person.
    EXPECT_FALSE(fam.contains(-1));
    EXPECT_EQ(fam.size(), dns::getfami(k.p.id(), false, false).size() + 1);

    person& qf = k.w.add(3, 60);
    q.fa(qf.id());
    EXPECT_TRUE(dns::getfami3(k.p.id()).contains(qf.id()));
    // A betrothed partner is not of the household.
    q.waitm(2);
    // The betrothal is marked on both partners. q's father is still recorded, so only the changed
    // state can take q out.
    k.p.waitm(2);
    EXPECT_FALSE(dns::getfami3(k.p.id()).contains(q.id()));
}

TEST(Kinship, Getfami1NeverHoldsTheRuler) {
    world_builder w;
    person& king = w.ruler();
    person& consort = w.spouse(king, 1);
    person& prince = w.child(king, &consort, 10);
    person& princess = w.child(king, &consort, 8, 4);
    // The ruler is the prince's father and the link to much of the family. He alone is dropped;
    // the consort and the princess stay.
    const auto fam = dns::getfami1(prince.id(), false, true);
    EXPECT_FALSE(has(fam, king.id()));
    EXPECT_TRUE(has(fam, consort.id()));
    EXPECT_TRUE(has(fam, princess.id()));
}

TEST(Kinship, Getfami2ListsParentsPartnerSelfChildrenGrandchildrenOnce) {
    clan k;
    person& q = k.w.spouse(k.p);
    // pc is now a child of both p and q, so the query meets it twice and has to list it once.
    q.cds.add(k.pc.id());
    person& g = k.w.child(k.pc, nullptr, 0);
    EXPECT_EQ(dns::getfami2(k.p.id(), true, true),
              (std::vector<int>{k.f.id(), k.m.id(), q.id(), k.p.id(), k.pc.id(), g.id()}));
}

TEST(Kinship, GetfamioldHoldsParentsGrandparentsUnclesSiblingsCousins) {
    clan k;
    // Parents come first, then each grandparent with the children not yet listed (u after gf),
    // then p and its sibling, and cousins last. Descendants of p and of the cousins are not part
    // of this list.
    const auto old = dns::getfamiold(k.p.id(), false, false).items();
    const std::vector<int> expected{ids(k.f), ids(k.m), ids(k.gf), ids(k.u), ids(k.gm),
                                    ids(k.mgf), ids(k.mgm), ids(k.p), ids(k.s), ids(k.c)};
    EXPECT_EQ(old, expected);
    EXPECT_TRUE(dns::getfamiold(k.p.id(), false, true).contains(k.a.id()));

    // An enemy uncle is left out; his child is still a cousin.
    k.p.loyalty.set(k.u.id(), -40);
    const auto without = dns::getfamiold(k.p.id(), true, false);
    EXPECT_FALSE(without.contains(k.u.id()));
    EXPECT_TRUE(without.contains(k.c.id()));
}

TEST(Kinship, GetfamiWithPunishSparesTheRulersLineTheDeadAndForeignRanks) {
    world_builder w;
    person& king = w.ruler();
    person& gf = w.add(3, 70);
    person& x = w.child(gf, nullptr, 40);
    person& consort = w.child(gf, nullptr, 38, 4);
    // The marriage puts the prince two and the grandson three generations below gf, within
    // getfami's reach. Their absence from the result is therefore due to the ruler's line being
    // spared, not to distance.
    wed(king, consort);
    person& prince = w.child(king, &consort, 15);
    person& grandson = w.child(prince, nullptr, 1);
    person& dead = w.child(gf, nullptr, 35);
    dead.live(false);
    person& envoy = w.child(gf, nullptr, 33);
    // Rank 80 spares its holder. Rank 85, given to the hostage below, does not, so not every high
    // rank number counts as foreign here.
    world_builder::hold_rank(envoy, 80);
    person& hostage = w.child(gf, nullptr, 30);
    world_builder::hold_rank(hostage, 85);
    person& wife = w.spouse(x);

    // The wife is no descendant of gf; she comes in as the married partner of x, as in getfami3.
    const auto s = dns::getfami3withpunish(x.id());
    EXPECT_EQ(s.items(), (std::vector<int>{gf.id(), x.id(), hostage.id(), wife.id()}));
    for (const person* out : {&king, &consort, &prince, &grandson, &dead, &envoy})
        EXPECT_FALSE(s.contains(out->id())) << out->id();
}

TEST(Kinship, GetsonCutsOffDisloyalAndDeadLinesAtThreeGenerations) {
    world_builder w;
    person& p = w.add(3, 70);
    person& c1 = w.child(p, nullptr, 40);
    person& g1 = w.child(c1, nullptr, 20);
    person& c2 = w.child(p, nullptr, 38);
    person& g2 = w.child(c2, nullptr, 18);
    person& gg2 = w.child(g2, nullptr, 1);
    w.child(gg2, nullptr, 0);  // a fourth generation is out of reach
    // Any negative loyalty toward the parent cuts the line, while 0 does not. This is far stricter
    // than the -30 that makes an enemy.
    c1.loyalty.set(p.id(), -5);
    c2.loyalty.set(p.id(), 0);

    EXPECT_EQ(dns::getson(p.id(), false, false), (std::vector<int>{c1.id(), g1.id(), c2.id(), g2.id(), gg2.id()}));
    // g1 goes with c1 although g1 bears no grudge: unlike getfami, getson does not walk on through
    // a person it leaves out.
    EXPECT_EQ(dns::getson(p.id(), true, false), (std::vector<int>{c2.id(), g2.id(), gg2.id()}));
    c2.live(false);
    // The third argument does the same for the dead: g2 and gg2 are alive but hang below c2.
    EXPECT_EQ(dns::getson(p.id(), false, true), (std::vector<int>{c1.id(), g1.id()}));
    EXPECT_THROW(dns::getson(999, false, false), game_error);
}

TEST(Kinship, BloodFamilyFollowsBiologicalLinks) {
    world_builder w;
    person& legal = w.add(3, 45);
    person& bio_gf = w.add(3, 70);
    person& bio = w.child(bio_gf, nullptr, 44);
    person& p = w.child(legal, nullptr, 20);
    // A blood link has two ends, fa0 on the child and cds0 on the parent. Both are set, so that
    // the family can be followed up to bio and down again to half.
    p.fa0(bio.id());
    bio.cds0.add(p.id());
    person& half = w.child(bio, nullptr, 15);
    const auto blood = dns::getbloodfami(p.id());
    for (const person* in : {&bio_gf, &bio, &p, &half}) EXPECT_TRUE(has(blood, in->id())) << in->id();
    // legal is the recorded father and still does not count, as this query goes by blood alone.
    EXPECT_FALSE(has(blood, legal.id()));
    EXPECT_TRUE(dns::getbloodfami(999).empty());
}

TEST(Kinship, BloodFamilyOfCountingParentsTakesInOtherRecords) {
    world_builder w;
    person& f = w.add(3, 45);
    person& p = w.child(f, nullptr, 20);
    person& earlier = w.add(3, 20);  // the record p had before a new identity
    // The link runs from the present record to the earlier one, and the child of the earlier
    // record is taken in through it.
    p.oid(earlier.id());
    person& earlier_child = w.child(earlier, nullptr, 1);
    const auto blood = dns::getbloodfami1(p.id());
    for (const person* in : {&f, &p, &earlier, &earlier_child}) EXPECT_TRUE(has(blood, in->id())) << in->id();
    EXPECT_FALSE(has(blood, -1));
}

TEST(Kinship, GetunderListsTheNextRowOfTheDepartment) {
    world_builder w;
    // getunder finds the row below a post in the chart of posts, so the chart has to be filled
    // before any query.
    dns::setjobstate();
    // Department 3 runs 37 > 38 > 42 > 43 > 39 > {40, 46, 44} > {41, 47, 45}.
    person& head = w.official(37, 2);
    person& deputy = w.official(38, 3);
    person& deputy_wife = w.spouse(deputy);
    person& other_deputy = w.official(38, 3);
    person& lowest = w.official(41, 7);
    // Has the same rank 3 as the deputies but stands one row further down, so the result must
    // follow the chart and not the rank.
    w.official(42, 3);

    EXPECT_EQ(dns::getunder(head.id(), false, false), (std::vector<int>{deputy.id(), other_deputy.id()}));
    EXPECT_EQ(dns::getunder(head.id(), false, true),
              (std::vector<int>{deputy.id(), deputy_wife.id(), other_deputy.id()}));
    head.loyalty.set(other_deputy.id(), -50);
    // The dislike is the head's own. One side is enough, as in checken, and the deputy's view is
    // not asked.
    EXPECT_EQ(dns::getunder(head.id(), true, false), (std::vector<int>{deputy.id()}));
    // Post 41 is in the bottom row of its department, so there is no next row to list.
    EXPECT_TRUE(dns::getunder(lowest.id(), false, false).empty());
    EXPECT_TRUE(dns::getunder(w.add().id(), false, false).empty());  // no post
}

TEST(Kinship, ChildAndLogListsKeepDuplicates) {
    world_builder w;
    person& p = w.add(3, 60);
    person& wife = w.spouse(p);
    person& c1 = w.child(p, &wife, 30);
    person& c2 = w.child(p, &wife, 28, 4);
    person& g = w.child(c1, nullptr, 5);
    c2.cds.add(g.id());  // raised by both
    person& gg = w.child(g, nullptr, 0);
    // First come the children, then the descendants of each in turn: g and gg through c1, and both
    // again through c2.
    EXPECT_EQ(dns::getchild(p.id()), (std::vector<int>{c1.id(), c2.id(), g.id(), gg.id(), g.id(), gg.id()}));
    // The person's own children come twice here: g for c1, and c1 and c2 for p in the next check.
    // Code that counts or acts on entries of this list must allow for that.
    EXPECT_EQ(dns::getfamilog(c1.id()), (std::vector<int>{c1.id(), p.id(), wife.id(), g.id(), g.id()}));
    EXPECT_EQ(dns::getfamilog(p.id()),
              (std::vector<int>{p.id(), c1.id(), c2.id(), c1.id(), c2.id(), wife.id()}));
}

// ---- family heads ----

struct head_family {
    world_builder w;
    person& gf = w.add(3, 80);
    person& mgf = w.add(3, 80);
    person& f = w.child(gf, nullptr, 50, 3);
    person& m = w.child(mgf, nullptr, 48, 4);
    person& p = w.child(f, &m, 20, 3);

    // The family names keep the two lines apart: 1 on the father's side, which p shares, and 2 on
    // the mother's. In influence m has 500, f 300 and p 100; the grandfathers keep the builder's
    // value until a test sets one.
    head_family() {
        gf.namel(1);
        f.namel(1);
        p.namel(1);
        mgf.namel(2);
        m.namel(2);
        p.eff = 100;
        f.eff = 300;
        m.eff = 500;
    }
};

TEST(FamilyHeads, GetbossTakesTheMostInfluentialTrustedParent) {
    head_family h;
    EXPECT_EQ(dns::getboss(h.p.id()), h.m.id());
    // At -30 the mother counts as an enemy and f with 300 comes next; at -29 she is eligible
    // again.
    h.p.loyalty.set(h.m.id(), -30);
    EXPECT_EQ(dns::getboss(h.p.id()), h.f.id());
    h.p.loyalty.set(h.m.id(), -29);
    EXPECT_EQ(dns::getboss(h.p.id()), h.m.id());
    h.f.eff = 500;  // a tie goes to the mother, who comes first
    EXPECT_EQ(dns::getboss(h.p.id()), h.m.id());
    // Both parents now have less than p's own 100, so p is its own head.
    h.f.eff = 90;
    h.m.eff = 90;
    EXPECT_EQ(dns::getboss(h.p.id()), h.p.id());
    // An unknown id is handed back as it came, so the result is not proof of a record.
    EXPECT_EQ(dns::getboss(999), 999);
}

TEST(FamilyHeads, GetbossPassesOverTheRuler) {
    head_family h;
    // The mother still has the highest influence, 500, but post 1 makes her the ruler, so the
    // choice falls to f.
    world_builder::hold_post(h.m, 1, 0);
    EXPECT_EQ(dns::kingid(), h.m.id());
    EXPECT_EQ(dns::getboss(h.p.id()), h.f.id());
}

TEST(FamilyHeads, GetbossGrandparentsComeFromTheFamilyNameLine) {
    head_family h;
    h.gf.eff = 1000;
    h.mgf.eff = 900;
    EXPECT_EQ(dns::getboss(h.p.id()), h.gf.id());
    // gf has more influence than mgf, 1000 against 900, so the name alone decides this answer.
    h.p.namel(2);  // the mother's name: her father is a candidate, the father's is not
    EXPECT_EQ(dns::getboss(h.p.id()), h.mgf.id());
    h.m.live(false);  // a dead mother still leads to her parents
    EXPECT_EQ(dns::getboss(h.p.id()), h.mgf.id());
    // With the mother and her father dead, f with 300 beats p with 100. The paternal grandfather's
    // 1000 still does not count under this name.
    h.mgf.live(false);
    EXPECT_EQ(dns::getboss(h.p.id()), h.f.id());
}

TEST(FamilyHeads, GetbigbossIsTheMostInfluentialLivingAdult) {
    head_family h;
    // At 15 the child is not yet an adult, so even an influence of 5000 must not win. The same age
    // is used below to rule out the others.
    person& kid = h.w.child(h.p, nullptr, 15);
    kid.eff = 5000;
    h.gf.live(false);
    h.gf.eff = 6000;
    h.mgf.live(false);
    h.f.age(15);
    h.m.age(15);
    h.p.age(15);
    EXPECT_EQ(dns::getbigboss(h.p.id()), h.p.id());  // nobody qualifies: the person itself
    h.m.age(48);
    EXPECT_EQ(dns::getbigboss(h.p.id()), h.m.id());
    h.mgf.live(true);
    // 700 beats the mother's 500. Unlike getboss, this query does not ask for a shared family
    // name: mgf bears 2 and p bears 1.
    h.mgf.eff = 700;
    EXPECT_EQ(dns::getbigboss(h.p.id()), h.mgf.id());
    h.p.loyalty.set(h.mgf.id(), -50);  // enemies are left out
    EXPECT_EQ(dns::getbigboss(h.p.id()), h.m.id());
}

// ---- household moves ----

bool has_record(const person& p, const std::vector<int>& list) {
    // The first three values of a record are skipped, and the rest must equal the list. A list of
    // 6 thus matches only a record of 9, and testing the size first keeps equal from reading past
    // a shorter record.
    for (historyview r : p.history)
        if (r.size() == list.size() + 3 && std::equal(list.begin(), list.end(), r.begin() + 3)) return true;
    return false;
}

TEST(HouseholdMove, TheRulerMovesOnlyToTheCapital) {
    world_builder w;
    person& king = w.ruler();
    dns::changefamipos(king.id(), 3, true);
    EXPECT_EQ(king.pos(), 0);
    // Set directly, because changefamipos would refuse to take the ruler anywhere but place 0.
    king.pos(5);
    dns::changefamipos(king.id(), 0, true);
    EXPECT_EQ(king.pos(), 0);
    EXPECT_EQ(king.lpos(), 5);
}

TEST(HouseholdMove, PartnerServantsAndChildrenFollowWithTheirRecords) {
    world_builder w;
    person& p = w.add(3, 40);
    person& q = w.spouse(p);
    person& c = w.child(p, &q, 15);
    person& stepchild = w.child(q, nullptr, 12);
    person& cw = w.spouse(c);
    person& grandchild = w.child(c, &cw, 0);
    person& servant = w.add(3, 30);
    person& tied_servant = w.add(3, 30);
    person& tied_wife = w.spouse(tied_servant);
    // The post keeps the wife where she is, and that in turn keeps her husband from following his
    // master.
    world_builder::hold_post(tied_wife, 12, 3);  // cannot move
    // Service is recorded at both ends, master on the servant and employee on the master.
    for (person* e : {&servant, &tied_servant}) {
        e->master(p.id());
        p.employee.add(e->id());
    }
    // 1 and 7 differ from each other and from the target 4, so the checks can tell an untouched
    // lpos from one overwritten with the old place.
    p.pos(1);
    p.lpos(7);
    for (person* x : {&q, &c, &cw, &stepchild, &grandchild, &servant, &tied_servant, &tied_wife}) x->pos(1);

    // The switch says whether the mover's former place is recorded. false leaves it alone for p
    // and for q, who moves along with p.
    dns::changefamipos(p.id(), 4, false);

    EXPECT_EQ(p.pos(), 4);
    EXPECT_EQ(p.lpos(), 7);  // the mover keeps its former place
    EXPECT_EQ(q.pos(), 4);
    EXPECT_EQ(q.lpos(), 0);  // the partner follows under the mover's switch
    // The child's own household follows it in turn.
    for (person* x : {&c, &cw, &stepchild, &grandchild, &servant}) {
        EXPECT_EQ(x->pos(), 4) << x->id();
        EXPECT_EQ(x->lpos(), 1) << x->id();  // followers record where they came from
    }
    EXPECT_EQ(tied_servant.pos(), 1);
    EXPECT_TRUE(has_record(q, {457, q.rejobint(false), q.id(), p.id(), 1, 4}));
    // The record names the parent who was followed: q for the stepchild, p for c. Both go on with
    // the old place 1 and the new place 4.
    EXPECT_TRUE(has_record(stepchild, {458, stepchild.rejobint(false), stepchild.id(), q.id(), 1, 4}));
    EXPECT_TRUE(has_record(c, {458, c.rejobint(false), c.id(), p.id(), 1, 4}));
    // A servant's record is laid out differently: it has the master's rejobint value before his
    // id, and only the new place.
    EXPECT_TRUE(has_record(servant, {496, servant.rejobint(false), servant.id(), p.rejobint(false), p.id(), 4}));
    EXPECT_TRUE(tied_servant.history.empty());
}

TEST(HouseholdMove, AnImmovablePartnerKeepsTheChildrenUnlessItOutranks) {
    struct row {
        int partner_jobl;
        int partner_pjob;
        bool children_follow;
    };
    // The mover has jobl 5, and a smaller number ranks higher: 3 outranks 5 and 7 does not. 0
    // means no rank, not the highest one.
    const row rows[] = {
        {0, 0, false},   // does not outrank: partner and children stay
        {7, 0, false},   // a lower rank than the mover's
        {3, 0, true},    // outranks: the children go with the mover
        {3, 80, false},  // outranks but holds a foreign court's rank
    };
    for (const auto& r : rows) {
        world_builder w;
        person& p = w.add(3, 40);
        p.ni[person::slot::jobl] = 5;
        person& q = w.spouse(p);
        // Post 12 keeps the partner in place in every row, so only the children's choice differs
        // between rows.
        world_builder::hold_post(q, 12, r.partner_jobl);
        if (r.partner_pjob != 0) world_builder::hold_rank(q, r.partner_pjob);
        person& c = w.child(p, &q, 10);
        dns::changefamipos(p.id(), 4, true);
        EXPECT_EQ(p.pos(), 4);
        EXPECT_EQ(q.pos(), 0);
        EXPECT_EQ(c.pos(), r.children_follow ? 4 : 0) << "jobl " << r.partner_jobl << " pjob " << r.partner_pjob;
    }
}

TEST(HouseholdMove, AnUnmarriedPersonsChildrenStay) {
    world_builder w;
    person& p = w.add(3, 40);
    person& c = w.child(p, nullptr, 10);
    person& betrothed = w.add(4, 38);
    // A betrothal does not make a household: neither the betrothed nor the child goes along, just
    // as if there were no partner.
    wed(p, betrothed, 3);
    dns::changefamipos(p.id(), 4, true);
    EXPECT_EQ(p.pos(), 4);
    EXPECT_EQ(p.lpos(), 0);
    EXPECT_EQ(c.pos(), 0);
    EXPECT_EQ(betrothed.pos(), 0);
}

TEST(HouseholdMove, ForeignMovesTakeOnlyThoseFreeToGoAbroad) {
    world_builder w;
    person& p = w.add(3, 40);
    person& q = w.spouse(p);
    world_builder::hold_rank(q, 11);  // may move in the realm, not abroad
    person& c = w.child(p, &q, 10);
    // Place 20 is abroad, so the partner's rank 11, which would allow a move within the realm,
    // holds her back.
    dns::changefamipos(p.id(), 20, true);
    EXPECT_EQ(q.pos(), 0);
    EXPECT_EQ(c.pos(), 0);  // the partner neither followed nor outranks
}

TEST(HouseholdMove, TheBelovedLeftBehindOrFoundThereIsRecorded) {
    world_builder w;
    person& p = w.add(3, 30);
    person& left = w.add(4, 28);
    p.love.set(left.id(), 80);
    // The beloved stays at place 0, so the move to 4 writes a record of the one left behind.
    dns::changefamipos(p.id(), 4, true);
    EXPECT_TRUE(has_record(p, {497, left.rejobint(false), left.id(), 4, p.rejobint(false), p.id()}));
    // Moved directly, so that the beloved is already at 6 when p arrives and the other record is
    // due.
    left.pos(6);
    dns::changefamipos(p.id(), 6, true);
    EXPECT_TRUE(has_record(p, {498, 6, left.rejobint(false), left.id(), p.rejobint(false), p.id()}));
    // One record for each move: arriving where the beloved lives must not also write that someone
    // was left behind.
    EXPECT_EQ(p.history.size(), 2u);
}

TEST(HouseholdMove, AFailedStepEndsTheMoveKeepsWhatWasDoneAndIsLogged) {
    world_builder w;
    person& p = w.add(3, 40);
    person& q = w.spouse(p);
    person& first = w.child(p, &q, 15);
    person& second = w.child(p, &q, 14);
    first.cds.add(999);  // names no record: the first child's title cannot be worked out
    platform::log_capture log;
    // The move goes in order: mover, partner, then children one by one. The failure at the first
    // child does not leave this call, nothing is taken back, and the second child is never reached
    // although nothing is wrong with it.
    dns::changefamipos(p.id(), 4, true);
    EXPECT_EQ(p.pos(), 4);
    EXPECT_EQ(q.pos(), 4);
    EXPECT_EQ(first.pos(), 0);
    EXPECT_EQ(second.pos(), 0);
    EXPECT_TRUE(log.contains("changefamipos"));
}

TEST(HouseholdMove, NewChildUpsetsTheParentsPartnerAndElderSiblings) {
    world_builder w;
    person& f = w.add(3, 40);
    person& q = w.spouse(f);
    // At 5 this child resents a newcomer on its own account, while the one aged 4 only takes over
    // what spreads from q.
    person& elder = w.child(f, &q, 5);
    person& small = w.child(f, &q, 4);
    person& outside_mother = w.add(4, 25);
    person& baby = w.child(f, &outside_mother, 0);
    dns::newbrosublo(f.id(), baby.id());
    // The baby is not hers, so she resents it; for her own child further down the value stays 0.
    EXPECT_EQ(q.getloyalty(baby.id()), -28);
    // The partner's resentment spreads to her children (share 0.7 of -28); the elder also resents on its own.
    EXPECT_EQ(elder.getloyalty(baby.id()), -24);
    // 0.7 of -28 is -19.6, kept as -19, and that is all the small one has. The elder adds its own
    // -5, which gives the -24 above.
    EXPECT_EQ(small.getloyalty(baby.id()), -19);
    EXPECT_TRUE(has_record(q, {473, q.rejobint(false), q.id(), f.rejobint(false), f.id(), baby.id()}));
    EXPECT_TRUE(has_record(elder, {474, elder.rejobint(false), elder.id(), baby.rejobint(false), baby.id()}));
    EXPECT_TRUE(small.history.empty());

    // The partner's own child upsets only the siblings.
    person& shared = w.child(f, &q, 0);
    dns::newbrosublo(f.id(), shared.id());
    EXPECT_EQ(q.getloyalty(shared.id()), 0);
    EXPECT_EQ(elder.getloyalty(shared.id()), -5);
    // A parent id of -1 is accepted and does not throw, so a caller need not check for an
    // unrecorded parent.
    EXPECT_NO_THROW(dns::newbrosublo(-1, shared.id()));
}

// ---- yes/no membership answers what contains on the built list answers ----

// The list a query builds, or nothing when building it throws (then the yes/no form must throw as well).
template <typename Build>
std::optional<std::vector<int>> built(Build&& build) {
    // Only game_error counts as "no list"; any other exception goes through and fails the test.
    try {
        return build();
    } catch (const game_error&) {
        return std::nullopt;
    }
}

// For pid: each yes/no query against its list, for members of the lists, ids without a record and (in a large
// world, a spread of) the other ids of the world.
void expect_membership_as_lists(int pid, int max_id) {
    // Ids that cannot name a person are probed too, below 1 and above the highest id, since the
    // yes/no form must agree on those as well.
    std::vector<int> probes{-1, 0, pid, max_id + 1, max_id + 7};
    const int spread = max_id <= 60 ? max_id : 40;
    // Small worlds are probed in full. In larger ones the formula gives 40 ids between 1 and
    // max_id: for pid 1 and max_id 300 it starts with 38 and 157. 7919 is prime, so with 300
    // people no id comes up twice.
    for (int k = 0; k < spread; ++k) probes.push_back(max_id <= 60 ? k + 1 : 1 + (pid * 37 + k * 7919) % max_id);
    // Up to 20 members of a list, spread over it (its first and last among them).
    auto members = [&](const std::vector<int>& list) {
        // The + 1 keeps the step from being 0 for short lists. A list of 45 gets step 3, so
        // entries 0, 3 and so on up to 42 are taken, and the last one is added separately.
        const size_t step = list.size() / 20 + 1;
        for (size_t i = 0; i < list.size(); i += step) probes.push_back(list[i]);
        if (!list.empty()) probes.push_back(list.back());
    };
    // Members of all four variants are gathered before anything is compared. An id that one
    // variant holds and another leaves out, such as an enemy, is thus tested against both.
    for (bool eney : {false, true})
        for (bool withpar : {false, true}) members(dns::getfami(pid, eney, withpar));
    members(dns::getbloodfami(pid));
    if (auto blood1 = built([&] { return dns::getbloodfami1(pid); })) members(*blood1);
    for (bool eney : {false, true})
        for (bool withpar : {false, true}) {
            const auto fam = dns::getfami(pid, eney, withpar);
            for (int id : probes)
                ASSERT_EQ(dns::in_fami(pid, id, eney, withpar), has(fam, id))
                    << "getfami(" << pid << ", " << eney << ", " << withpar << ") and " << id;
        }
    const auto blood = dns::getbloodfami(pid);
    for (int id : probes) ASSERT_EQ(dns::in_bloodfami(pid, id), has(blood, id)) << "getbloodfami " << pid << " " << id;
    const auto blood1 = built([&] { return dns::getbloodfami1(pid); });
    for (int id : probes) {
        // If the list cannot be built, the yes/no query must throw for every probe. It may not
        // answer early for an easy id such as pid itself.
        if (!blood1) {
            EXPECT_THROW(dns::in_bloodfami1(pid, id), game_error) << pid;
            continue;
        }
        ASSERT_EQ(dns::in_bloodfami1(pid, id), has(*blood1, id)) << "getbloodfami1 " << pid << " " << id;
    }
}

TEST(KinshipMembership, AnswersAsTheListsOnTheFixtureFamilies) {
    clan k;
    k.p.loyalty.set(k.f.id(), -30);  // an enemy father, left out with eney
    k.c.reloyalty.set(k.p.id(), -40);
    k.a.fa0(k.gf.id());               // a child by blood of the grandfather
    k.gf.cds0.add(k.a.id());
    k.s.tags.add(21);                 // false parentage: the counting parents follow the blood
    k.cc.oid(k.u.id());
    k.w.child(k.pc, nullptr, 0).cds.add(999);  // a child id without a record
    person& bf = k.w.add(3, 50);
    wed(k.p, k.w.child(bf, &k.w.spouse(bf), 19, 4), 3);  // betrothed: seeds the partner's parents with withpar
    // Read only after the last person has been added. Ids run from 1, so the number of persons is
    // also the highest id.
    const int max_id = static_cast<int>(dns::persons.size());
    // Starts and ends outside the valid ids, so persons without a record are asked about too.
    for (int pid = -1; pid <= max_id + 1; ++pid) expect_membership_as_lists(pid, max_id);
}

TEST(KinshipMembership, AnswersAsTheListsOnRandomWorlds) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        world_builder w;
        // The seed is fixed, so a failing world can be built again exactly.
        random_families(300, seed);
        int throwing = 0;
        // Every third person of each world (a different third per seed), against the lists.
        for (int pid = static_cast<int>(seed); pid <= 300; pid += 3) expect_membership_as_lists(pid, 300);
        // Counts over the whole world, not just the third compared above, how many persons' lists
        // cannot be built.
        for (int pid = 1; pid <= 300; ++pid)
            if (!built([&] { return dns::getbloodfami1(pid); })) ++throwing;
        // The random worlds reach the strict lookup's failure too, and not for everyone.
        EXPECT_GT(throwing, 0) << seed;
        EXPECT_LT(throwing, 100) << seed;
    }
}

}  // namespace
