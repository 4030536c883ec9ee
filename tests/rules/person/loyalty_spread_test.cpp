/*
 * Checks how a change of loyalty spreads from the doer to the people around it. addlo changes the
 * doer's loyalty toward a target and hands shrinking shares to parents, partner, children,
 * siblings, mentors and pupils, and through some of them to people further off. The clan fixture
 * builds such receivers around self, and the tests then kill a link, make it resentful or turn it
 * into the target to see who is still reached. Fractions are cut, and a person reached in two ways
 * gets both shares. addfamilo instead changes one person's loyalty toward another's family and
 * spreads no further.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/world_builder.h"
#include "shell/notices.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// The link is written on both people, since the spread runs from pupil to mentor as well as from
// mentor to pupil.
void teach(person& mentor, person& pupil) {
    pupil.ma(mentor.id());
    mentor.apps.add(pupil.id());
}

// Sets both sides, because either partner may be the one the spread starts from. A waitm above 0
// makes the pair betrothed instead of married.
void wed(person& a, person& b, int waitm = 0) {
    a.par(b.id());
    b.par(a.id());
    a.waitm(waitm);
    b.waitm(waitm);
}

// One parent's side: its parents, a full and a half sibling, a mentor and a pupil.
struct parent_side {
    person* grandfather;
    person* grandmother;
    person* parent;
    person* full_sibling;
    person* half_sibling;
    person* mentor;
    person* pupil;

    // The grandparents must exist before the parent and its siblings can be made their children.
    // The half sibling has the grandfather alone as a parent, which is what sets its share of 3
    // apart from the full sibling's 6.
    parent_side(world_builder& w, int sex) {
        grandfather = &w.add(3, 80);
        grandmother = &w.add(4, 80);
        parent = &w.child(*grandfather, grandmother, 60, sex);
        full_sibling = &w.child(*grandfather, grandmother, 58, 4);
        half_sibling = &w.child(*grandfather, nullptr, 50, 3);
        mentor = &w.add(3, 70);
        teach(*mentor, *parent);
        pupil = &w.add(3, 30);
        teach(*parent, *pupil);
    }
};

// Self with every kind of receiver of the spread, everybody alive and without traits; the target is a stranger.
struct clan {
    world_builder w;
    person& target = w.add(3, 50);
    // Members are built in the order of declaration, so the two sides must come before father and
    // mother, which are taken out of them, and those before the children.
    parent_side father_side{w, 3};
    parent_side mother_side{w, 4};
    person& father = *father_side.parent;
    person& mother = *mother_side.parent;
    person& half_sibling = w.child(father, nullptr, 32, 4);  // listed before the full sibling
    person& self = w.child(father, &mother, 30, 3);
    person& full_sibling = w.child(father, &mother, 28, 4);
    person& sibling_partner = w.spouse(full_sibling);
    person& sibling_child = w.child(full_sibling, &sibling_partner, 5);
    person& mentor = w.add(3, 60);
    person& partner = w.add(4, 30);
    person& child = w.child(self, &partner, 12, 3);
    person& child_partner = w.spouse(child);
    person& pupil = w.add(3, 18);

    clan() {
        wed(father, mother);
        teach(mentor, self);
        wed(self, partner);
        teach(self, pupil);
    }
    int toward_target(const person& p) { return p.getloyalty(target.id()); }
};

// Shares are fractions of the doer's 20: a parent gets 0.7, which is 14, and a grandparent 0.7 of
// that again, 9.8 cut to 9. Both parents' sides must give the same numbers.
TEST(LoyaltySpread, TheWorkedExample) {
    clan c;
    c.self.addlo(c.target.id(), 20, false, false);

    // Self: its own 20, and 6 more as one of its mentor's pupils.
    EXPECT_EQ(c.toward_target(c.self), 26);
    for (parent_side* side : {&c.father_side, &c.mother_side}) {
        // The parent: 14, and 6 more as a full sibling of itself in its parents' children.
        EXPECT_EQ(c.toward_target(*side->parent), 20);
        EXPECT_EQ(c.toward_target(*side->grandfather), 9);
        EXPECT_EQ(c.toward_target(*side->grandmother), 9);
        EXPECT_EQ(c.toward_target(*side->mentor), 5);
        EXPECT_EQ(c.toward_target(*side->pupil), 6);
        EXPECT_EQ(c.toward_target(*side->full_sibling), 6);
        EXPECT_EQ(c.toward_target(*side->half_sibling), 3);
    }
    EXPECT_EQ(c.toward_target(c.mentor), 10);
    EXPECT_EQ(c.toward_target(c.partner), 16);
    EXPECT_EQ(c.toward_target(c.child), 14);
    EXPECT_EQ(c.toward_target(c.child_partner), 12);
    EXPECT_EQ(c.toward_target(c.pupil), 12);
    EXPECT_EQ(c.toward_target(c.full_sibling), 8);
    EXPECT_EQ(c.toward_target(c.half_sibling), 4);
    EXPECT_EQ(c.toward_target(c.sibling_partner), 0);
    EXPECT_EQ(c.toward_target(c.sibling_child), 0);
    EXPECT_TRUE(c.sibling_child.loyalty.contains(c.target.id()));  // reached, with a share of 0
    EXPECT_TRUE(c.target.loyalty.empty());
    // The mirrors follow.
    EXPECT_EQ(c.target.reloyalty.get_or(c.pupil.id(), 0), 12);
}

TEST(LoyaltySpread, ABetrothedPartnerFeelsLess) {
    world_builder w;
    person& target = w.add(3, 50);
    person& self = w.add(3, 30);
    person& in_law = w.add(3, 60);
    person& partner = w.child(in_law, nullptr, 25, 4);
    // 16 is what a married partner gets from 20. The two shares are cut separately, 12.8 to 12 and
    // 4.8 to 4, which makes 16, whereas cutting the sum of 17.6 would give 17. The in-law is there
    // to give the partner a sibling set.
    wed(self, partner, 3);
    self.addlo(target.id(), 20, false, false);
    EXPECT_EQ(partner.getloyalty(target.id()), 12 + 4);  // 0.8 of 16, and 0.3 of 16 in its own sibling set
    EXPECT_EQ(in_law.getloyalty(target.id()), 7);
}

TEST(LoyaltySpread, ADeadLinkPassesHalfOn) {
    clan c;
    c.father.live(false);
    // The dead father stores nothing himself, but the people behind him are reckoned from 10
    // instead of 20, so the grandfather's 4.9 is cut to 4. The mother's side keeps its full 9.
    c.self.addlo(c.target.id(), 20, false, false);
    EXPECT_FALSE(c.father.loyalty.contains(c.target.id()));
    EXPECT_EQ(c.toward_target(*c.father_side.grandfather), 4);  // 0.49 of 10
    EXPECT_EQ(c.toward_target(*c.father_side.full_sibling), 3);
    EXPECT_EQ(c.toward_target(*c.father_side.mentor), 2);
    EXPECT_EQ(c.toward_target(*c.mother_side.grandfather), 9);

    clan d;  // a dead child still passes half of its share on
    d.child.live(false);
    d.self.addlo(d.target.id(), 20, false, false);
    EXPECT_FALSE(d.child.loyalty.contains(d.target.id()));
    EXPECT_EQ(d.toward_target(d.child_partner), 6);
}

TEST(LoyaltySpread, ResentmentStopsAShare) {
    clan c;
    // What counts is the relative's loyalty toward the doer, not toward the target, and -1 is
    // already enough to refuse the share.
    c.father.loyalty.set(c.self.id(), -1);
    c.child.loyalty.set(c.self.id(), -1);
    c.full_sibling.loyalty.set(c.self.id(), -1);
    c.self.addlo(c.target.id(), 20, false, false);
    // A resentful parent gets nothing, not even as its own sibling; its people still do.
    EXPECT_EQ(c.toward_target(c.father), 0);
    EXPECT_EQ(c.toward_target(*c.father_side.grandfather), 9);
    EXPECT_EQ(c.toward_target(*c.father_side.pupil), 6);
    EXPECT_EQ(c.toward_target(*c.father_side.full_sibling), 6);
    // A resentful child or sibling takes the people behind it along.
    EXPECT_EQ(c.toward_target(c.child), 0);
    EXPECT_FALSE(c.child_partner.loyalty.contains(c.target.id()));
    EXPECT_FALSE(c.sibling_child.loyalty.contains(c.target.id()));
    EXPECT_EQ(c.toward_target(c.half_sibling), 4);
}

TEST(LoyaltySpread, TheTargetsOwnBranchIsSkipped) {
    clan c;
    c.self.addlo(c.father.id(), 20, false, false);
    EXPECT_EQ(c.self.getloyalty(c.father.id()), 26);
    EXPECT_FALSE(c.father_side.grandfather->loyalty.contains(c.father.id()));
    EXPECT_FALSE(c.father_side.mentor->loyalty.contains(c.father.id()));
    EXPECT_EQ(c.mother_side.grandfather->getloyalty(c.father.id()), 9);
    // Siblings are found through the mother only: the father's other child is not reached.
    EXPECT_EQ(c.full_sibling.getloyalty(c.father.id()), 8);
    EXPECT_FALSE(c.half_sibling.loyalty.contains(c.father.id()));
}

TEST(LoyaltySpread, ADeedNeverLeavesTheDoerIndifferent) {
    struct row {
        int before;
        int add;
        int want;
        int child_wants;
    };
    // A result of exactly 0 becomes 1 for the doer, as in 0 + 0 and -20 + 20, while 5 + 0 stays 5.
    // The child starts at -14 so that its share of 14 lands on 0 and shows that relatives are not
    // lifted to 1.
    const row rows[] = {{0, 0, 1, 0}, {5, 0, 5, 0}, {-20, 20, 1, 14}, {-20, 25, 5, 17}};
    for (const auto& r : rows) {
        world_builder w;
        person& target = w.add(3, 50);
        person& self = w.add(3, 30);
        person& child = w.child(self, nullptr, 10);
        child.loyalty.set(target.id(), -14);
        self.loyalty.set(target.id(), r.before);
        self.addlo(target.id(), r.add, false, false);
        EXPECT_EQ(self.getloyalty(target.id()), r.want) << r.before << " + " << r.add;
        // Only the doer's own change: a relative may well land on 0.
        EXPECT_EQ(child.getloyalty(target.id()), r.child_wants - 14);
    }
}

TEST(LoyaltySpread, PreviewOnlyAddsUpTheShares) {
    world_builder w;
    person& king = w.ruler();
    king.addtag(5);
    person& self = w.add(3, 30);
    person& father = w.add(3, 60);
    father.cds.add(self.id());
    self.fa(father.id());
    person& partner = w.add(4, 30);
    wed(self, partner);
    root::lotexts.clear();
    dns::root0 = true;

    self.addlo(king.id(), 10, true, false);
    // Tag 5 on the target raises gains by a fifth: self's 10 becomes 12, the father's 7 becomes
    // 8.4 and the partner's 8 becomes 9.6, both cut. The sums go to temployalty, and the loyalty
    // maps, mirrors and notices stay untouched.
    EXPECT_EQ(self.temployalty(), 12);
    EXPECT_EQ(father.temployalty(), 8);
    EXPECT_EQ(partner.temployalty(), 9);
    for (const person* p : {&self, &father, &partner}) EXPECT_TRUE(p->loyalty.empty());
    EXPECT_TRUE(king.reloyalty.empty());
    EXPECT_TRUE(king.history.empty());
    EXPECT_TRUE(root::lotexts.empty());

    // The earlier 12 is still there afterwards, so a new preview adds to the old sum and does not
    // clear it first.
    self.addlo(king.id(), 0, true, false);  // no 0-to-1 rule in a preview
    EXPECT_EQ(self.temployalty(), 12);
}

TEST(LoyaltySpread, UnknownTargetOrSelfChangesNothing) {
    clan c;
    c.self.addlo(9999, 20, false, false);
    c.self.addlo(c.self.id(), 20, false, false);
    EXPECT_TRUE(c.self.loyalty.empty());
    EXPECT_TRUE(c.father.loyalty.empty());
}

TEST(LoyaltySpread, AddfamiloReachesTheParentsAndTheNameLine) {
    world_builder w;
    person& self = w.add(3, 40);
    person& grandfather = w.add(3, 80);
    person& grandmother = w.add(4, 78);
    grandmother.live(false);
    person& father = w.child(grandfather, &grandmother, 55, 3);
    person& mother = w.add(4, 50);
    person& maternal = w.add(3, 75);
    mother.fa(maternal.id());
    maternal.cds.add(mother.id());
    person& wronged = w.child(father, &mother, 20, 4);
    person& brother = w.child(father, &mother, 18, 3);
    person& dead_brother = w.child(father, &mother, 16, 3);
    dead_brother.live(false);
    for (person* p : {&father, &grandfather, &wronged, &brother}) p->namel(7);
    mother.namel(8);

    // The parents get the full -30 and the name line behind them 0.6 of it, -18. The brother is a
    // child of both parents, but the mother's name is 8 and not 7, so he is counted through the
    // father alone and does not end at -36.
    self.addfamilo(wronged.id(), -30);
    EXPECT_EQ(self.getloyalty(father.id()), -30);  // past the floor
    EXPECT_EQ(self.getloyalty(mother.id()), -30);
    EXPECT_EQ(self.getloyalty(grandfather.id()), -18);
    EXPECT_EQ(self.getloyalty(brother.id()), -18);  // once: only the father shares the name
    EXPECT_FALSE(self.loyalty.contains(grandmother.id()));
    EXPECT_FALSE(self.loyalty.contains(dead_brother.id()));
    EXPECT_FALSE(self.loyalty.contains(maternal.id()));
    EXPECT_FALSE(self.loyalty.contains(wronged.id()));
    // Nothing spreads further.
    EXPECT_TRUE(father.loyalty.empty());
}

}  // namespace
