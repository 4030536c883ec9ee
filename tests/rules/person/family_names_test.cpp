/*
 * Checks how a person is tied to parents and to a family name. The setfalo tests attach a child to
 * a parent and look at the feelings that spread from that bond; the name tests change a family and
 * see how far down the line it travels. The last two ask which parent represents the family, and
 * whose opinion stands in for a person's own. Loyalty is kept on both ends, as loyalty on the one
 * who feels and reloyalty on the target, so the setups that spread feelings fill both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/partners.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/person.h"

namespace {

TEST(Setfalo, TheSlotFollowsTheParentsSexCode) {
    world_builder w;
    person& child = w.add(3, 5);
    person& mother = w.add(4, 30);
    person& father = w.add(3, 30);
    child.fa(99);  // whatever the slots hold
    {
        // The first draw becomes the child's loyalty toward the parent and the second the parent's
        // toward the child, as the 80 and 99 checked below show.
        scripted_random draws({80, 99});
        child.setfalo(mother.id());
    }
    EXPECT_EQ(child.mo(), mother.id());
    EXPECT_EQ(child.fa(), 99);
    EXPECT_TRUE(mother.cds.contains(child.id()));
    EXPECT_EQ(child.loyalty.get_or(mother.id(), 0), 80);
    EXPECT_EQ(mother.loyalty.get_or(child.id(), 0), 99);
    {
        scripted_random draws({85, 86});
        child.setfalo(father.id());
    }
    // The 99 placed here earlier is overwritten: an occupied slot neither blocks the new parent
    // nor sends the id elsewhere.
    EXPECT_EQ(child.fa(), father.id());
    EXPECT_TRUE(father.cds.contains(child.id()));
}

TEST(Setfalo, TheRulersCourtFeelsAFractionOfItsLoyaltyTowardTheNewChild) {
    world_builder w;
    person& king = w.ruler();
    person& child = w.add(3, 2);
    person& loyal = w.add(3, 40);
    person& hostile = w.add(3, 40);
    person& gone = w.add(3, 40);
    for (auto [p, v] : {std::pair{&loyal, 100}, std::pair{&hostile, -40}, std::pair{&gone, 100}}) {
        p->loyalty.set(king.id(), v);
        king.reloyalty.set(p->id(), v);
    }
    gone.leave(true);
    {
        scripted_random draws({90, 90});
        child.setfalo(king.id());
    }
    // ruler() without a sex code builds one of code 4, so the ruler lands in the mother's slot.
    EXPECT_EQ(child.mo(), king.id());
    EXPECT_EQ(loyal.loyalty.get_or(child.id(), 0), 3);  // 100 x 0.15 x 0.25
    // -40 x 0.15 x 0.25 is -1.5 and ends as -1, so the fraction is cut toward zero, just as 3.75
    // became 3. Someone who has left gets no entry at all, not a zero.
    EXPECT_EQ(hostile.loyalty.get_or(child.id(), 0), -1);
    EXPECT_FALSE(gone.loyalty.contains(child.id()));
}

// Feelings spread in two directions: the child moves toward the father's view of others, and
// others move toward the child as they feel about the father. A missing entry counts as 0, so the
// rival goes from 0 halfway to -60.
TEST(Setfalo, AnOrdinaryParentsFeelingsMeetTheChildsHalfway) {
    world_builder w;
    person& child = w.add(3, 2);
    person& father = w.add(3, 40);
    person& friend_ = w.add(3, 40);
    person& rival = w.add(3, 40);
    father.loyalty.set(friend_.id(), 40);
    friend_.reloyalty.set(father.id(), 40);
    child.loyalty.set(friend_.id(), 10);
    friend_.reloyalty.set(child.id(), 10);
    rival.loyalty.set(father.id(), -60);
    father.reloyalty.set(rival.id(), -60);
    {
        scripted_random draws({90, 90});
        child.setfalo(father.id());
    }
    EXPECT_EQ(child.loyalty.get_or(friend_.id(), 0), 25);  // 10 + (40 - 10) / 2
    EXPECT_EQ(rival.loyalty.get_or(child.id(), 0), -30);   // -60 / 2
}

// Three generations under one head, all starting with name 5 and province 2. The two exceptions
// are a daughter who has since taken name 9 and a son who is dead.
struct named_line {
    world_builder w;
    person& head = w.add(3, 70);
    person& kept = w.child(head, nullptr, 45, 3);
    person& grandchild = w.child(kept, nullptr, 20, 4);
    person& married_out = w.child(head, nullptr, 40, 4);
    person& her_child = w.child(married_out, nullptr, 15, 3);
    person& dead_son = w.child(head, nullptr, 35, 3);
    named_line() {
        for (person* p : {&head, &kept, &grandchild, &married_out, &her_child, &dead_son}) {
            p->namel(5);
            p->prov(2);
        }
        married_out.namel(9);  // left the family: her line keeps its names
        dead_son.live(false);
    }
};

TEST(Changelastname, TheNewFamilyRunsDownEveryLineThatKeptTheOldOne) {
    named_line f;
    f.head.changelastname0(11, true, 6, 3);
    for (person* p : {&f.head, &f.kept, &f.grandchild}) {
        EXPECT_EQ(p->namel(), 11) << p->id();
        EXPECT_TRUE(p->namels());
        EXPECT_EQ(p->prov(), 6);
        EXPECT_EQ(p->pos(), 3);
    }
    EXPECT_EQ(f.married_out.namel(), 9);
    // The grandson still carries the old name 5, yet is not renamed: the walk stops at his mother,
    // whose name differs, and never reaches him.
    EXPECT_EQ(f.her_child.namel(), 5);
    EXPECT_EQ(f.her_child.pos(), 0);
    EXPECT_EQ(f.dead_son.namel(), 5);
}

TEST(Changelastname, TakingAnothersFamilyTakesItsNameProvinceAndPlace) {
    world_builder w;
    person& king = w.ruler();
    person& p = w.add(3, 30);
    person& other = w.add(3, 30);
    other.namel(42);
    other.prov(7);
    other.pos(7);
    p.changelastname(other.id());
    EXPECT_EQ(p.namel(), 42);
    EXPECT_EQ(p.prov(), 7);
    EXPECT_EQ(p.pos(), 7);
    // The ruler never moves.
    king.changelastname(other.id());
    EXPECT_EQ(king.namel(), 42);
    EXPECT_EQ(king.pos(), 0);
}

TEST(Getfamifa, NameFirstThenTheGreaterInfluenceAndOnATieTheMother) {
    world_builder w;
    person& f = w.add(3, 40);
    person& m = w.add(4, 40);
    person& c = w.child(f, &m, 10);
    f.namel(1);
    m.namel(2);
    c.namel(3);
    f.eff = 50;
    m.eff = 50;
    // The child's name 3 matches neither parent, so influence decides, and at 50 to 50 the mother
    // wins. A single point more is enough for the father.
    EXPECT_EQ(c.getfamifa(), m.id());
    f.eff = 51;
    EXPECT_EQ(c.getfamifa(), f.id());
    // A shared name outranks influence: the mother is chosen although the father still leads 51 to
    // 50.
    c.namel(2);
    EXPECT_EQ(c.getfamifa(), m.id());
    c.mo(-1);
    // With one parent missing the other answers without any name test, since the names here are 2
    // and 1. With both slots at -1 the result is -1, which callers must not use as an id.
    EXPECT_EQ(c.getfamifa(), f.id());
    c.fa(-1);
    EXPECT_EQ(c.getfamifa(), -1);
}

TEST(Getfalo, ParentsThenGrandparentsThenAnElderSiblingAnswer) {
    world_builder w;
    person& target = w.add(3, 50);
    person& gf = w.add(3, 80);
    person& gm = w.add(4, 78);
    person& f = w.child(gf, &gm, 50, 3);
    person& m = w.add(4, 48);
    person& younger = w.child(f, &m, 16, 3);
    person& p = w.child(f, &m, 20, 4);
    person& elder = w.child(f, &m, 25, 3);
    f.loyalty.set(target.id(), 31);
    m.loyalty.set(target.id(), 40);
    // Two living parents are averaged and the half is dropped: (31 + 40) / 2 gives 35. When one
    // dies, the survivor's value is used undivided.
    EXPECT_EQ(p.getfalo(target.id()), 35);
    m.live(false);
    EXPECT_EQ(p.getfalo(target.id()), 31);

    // Both parents dead: the father's side (same family name) answers through its parents.
    f.live(false);
    gf.loyalty.set(target.id(), -10);
    gm.loyalty.set(target.id(), 20);
    // The grandparents are averaged the same way, (-10 + 20) / 2 = 5, and are asked only once both
    // parents are dead.
    EXPECT_EQ(p.getfalo(target.id()), 5);
    gf.live(false);
    gm.live(false);
    younger.loyalty.set(target.id(), 77);
    elder.loyalty.set(target.id(), 66);
    // Only a sibling older than the person counts: the 25-year-old's 66 is taken over the
    // 16-year-old's 77. When the elder dies the younger is still passed over and the result is
    // -999, the mark for nobody to ask.
    EXPECT_EQ(p.getfalo(target.id()), 66);
    elder.live(false);
    EXPECT_EQ(p.getfalo(target.id()), -999);

    f.namel(8);  // neither side shares the person's name
    m.namel(8);
    EXPECT_EQ(p.getfalo(target.id()), -999);
    EXPECT_EQ(w.add().getfalo(target.id()), -999);
}

}  // namespace
