/*
 * Damages a small built world one way at a time, runs root::loadrepair over it and checks which
 * links, ranks, offices and faces were changed and which were left alone. The fixture supplies a
 * ruler with a face on record, and its repair() rebuilds the indexes before each pass, so a test
 * edits persons first and repairs afterwards. Ids in the nineties belong to nobody, while persons
 * marked dead stay registered; the link tests rest on that difference.
 */
#include "persistence/repair.h"

#include <gtest/gtest.h>

#include "fixtures/world_builder.h"
#include "rules/world/faces.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

class Repair : public ::testing::Test {
protected:
    world_builder w;
    person* king = nullptr;
    void SetUp() override {
        king = &w.ruler();
        // The second value is the sex code: the ruler starts with a face on record for code 4,
        // which the face test overrides.
        dns::personsface.set(king->id(), {king->id(), 4});
    }
    // Runs the pass with the indexes rebuilt as the load leaves them; answers its failure text.
    std::string repair() {
        // Has to run after the test's edits and again before every pass, as a test may add persons
        // between two repairs.
        dns::cliveperson(true);
        return root::loadrepair();
    }
    // Clears only the live flag, so the person can still be found by id. Returning the argument
    // lets a person be created and marked dead in one expression.
    person& dead(person& p) {
        p.live(false);
        return p;
    }
};

TEST_F(Repair, LinksChildrenAndFeelingsToMissingPersonsAreCut) {
    person& p = w.add();
    person& gone_child = dead(w.child(p));
    p.cds.add(99);
    p.apps.add(98);
    // Zero counts as a link to nobody, just like the unknown id 97 below: both must end as -1.
    p.fa(0);
    p.mo(97);
    p.nextlife(96);
    person& partner = dead(w.add(4));
    p.par(partner.id());
    p.relove.set(95, 40);
    p.loyalty.set(94, 10);
    // The control entry: cutting the unknown id 94 must leave the rest of the map alone.
    p.loyalty.set(king->id(), 10);
    EXPECT_EQ(repair(), "");
    EXPECT_FALSE(p.cds.contains(99));
    EXPECT_TRUE(p.cds.contains(gone_child.id()));  // dead but registered: stays
    EXPECT_FALSE(p.apps.contains(98));
    EXPECT_EQ(p.fa(), -1);
    EXPECT_EQ(p.mo(), -1);
    EXPECT_EQ(p.nextlife(), -1);
    EXPECT_EQ(p.par(), partner.id());
    EXPECT_FALSE(p.relove.contains(95));
    EXPECT_FALSE(p.loyalty.contains(94));
    EXPECT_TRUE(p.loyalty.contains(king->id()));
}

TEST_F(Repair, OnlyTheFirstStrongLoveOfALivingPersonStays) {
    person& p = w.add();
    person& a = w.add(4);
    person& b = w.add(4);
    p.love.set(a.id(), 90);
    p.love.set(b.id(), 80);
    // The highest value points at an unknown id; it is cut and must not take the strong place from
    // the 90 for a.
    p.love.set(99, 95);
    repair();
    EXPECT_EQ(*p.love.find(a.id()), 90);
    // With a at 90, the 80 for b drops to 69, and b's relove receives the same 69 although the
    // test never set it.
    EXPECT_EQ(*p.love.find(b.id()), 69);
    EXPECT_EQ(*b.relove.find(p.id()), 69);
    EXPECT_FALSE(p.love.contains(99));

    // With tag 12 both stay; toward a dead first love, the second does not count as second.
    person& q = w.add();
    q.tags.add(12);
    q.love.set(a.id(), 90);
    q.love.set(b.id(), 80);
    person& r = w.add();
    person& lost = dead(w.add(4));
    r.love.set(lost.id(), 90);
    r.love.set(b.id(), 80);
    // The ruler has no tag 12 here, yet both of his loves at 80 survive.
    king->love.set(a.id(), 80);
    king->love.set(b.id(), 80);
    repair();
    EXPECT_EQ(*q.love.find(b.id()), 80);
    EXPECT_EQ(*r.love.find(lost.id()), 90);
    EXPECT_EQ(*r.love.find(b.id()), 80);
    EXPECT_EQ(*king->love.find(b.id()), 80);
}

TEST_F(Repair, RanksOfTheRulersFamilyFollowTheirParents) {
    // Rank 15: a dead rank-11 father hands over rank 11; no rank-11 parent: rank 0; a living one: stays.
    person& heir_of_dead = w.add();
    person& dead_father = dead(w.add(3, 60));
    world_builder::hold_rank(dead_father, 11);
    heir_of_dead.fa(dead_father.id());
    world_builder::hold_rank(heir_of_dead, 15);
    person& orphan = w.add();
    world_builder::hold_rank(orphan, 15);
    person& kept = w.add();
    person& living_father = w.add(3, 60);
    world_builder::hold_rank(living_father, 11);
    kept.fa(living_father.id());
    world_builder::hold_rank(kept, 15);
    // Rank 9 whose mother is not the ruler: 17, and a partner of rank 10 becomes 18; rank 12 stays.
    person& princess = w.add(4);
    world_builder::hold_rank(princess, 9);
    person& husband = w.spouse(princess, 10);
    person& other = w.add(4);
    world_builder::hold_rank(other, 9);
    w.spouse(other, 12);
    repair();
    EXPECT_EQ(heir_of_dead.pjob(), 11);
    EXPECT_EQ(orphan.pjob(), 0);
    EXPECT_EQ(kept.pjob(), 15);
    EXPECT_EQ(princess.pjob(), 17);
    EXPECT_EQ(husband.pjob(), 18);
    // Looked up through the link of other, so the marriage itself must have survived too.
    EXPECT_EQ(dns::person_at(other.par()).pjob(), 12);
}

TEST_F(Repair, TheInnerPalaceAndTheRulersPartnerAreMadeConsistent) {
    person& lonely = w.add();
    world_builder::hold_rank(lonely, 3);
    lonely.ni[person::slot::job] = 150;
    person& married = w.add();
    world_builder::hold_rank(married, 3);
    person& wife = w.add(4);
    married.par(wife.id());
    wife.par(married.id());
    person& principal = w.add();
    world_builder::hold_rank(principal, 1);
    repair();
    // A partnerless rank 3 is tied to the ruler and loses office 150. The link runs one way, since
    // the ruler's own partner is the rank 1 person.
    EXPECT_EQ(lonely.par(), king->id());
    EXPECT_EQ(lonely.job(), 0);
    // Married to someone else, this one loses rank 3 instead; which rank follows is left open.
    EXPECT_NE(married.pjob(), 3);
    EXPECT_EQ(king->par(), principal.id());
    EXPECT_EQ(principal.par(), king->id());
}

// The dowager ranks (7, 8) are a former ruler's consorts: the ruler's widowed father is not made her partner.
TEST_F(Repair, ADowagerKeepsHisLatePartnerAndIsNeverTheRulersSpouse) {
    for (int rank : {7, 8}) {
        SCOPED_TRACE(rank);
        person& father = w.add();
        world_builder::hold_rank(father, rank);
        person& late = dead(w.add(4));
        father.par(late.id());
        late.par(father.id());
        // No partner at all: unlike the lonely rank 3 above, this one must stay at -1.
        person& alone = w.add();
        world_builder::hold_rank(alone, rank);
        repair();
        EXPECT_EQ(father.par(), late.id());
        EXPECT_EQ(father.pjob(), rank);
        EXPECT_EQ(alone.par(), -1);
        EXPECT_NE(king->par(), father.id());
    }
}

TEST_F(Repair, AMarriedPartnerOfTheRulerOutsideThePalaceBecomesThePrincipalConsort) {
    person& p = w.add();
    p.par(king->id());
    king->par(p.id());
    p.pos(4);
    w.hold_post(p, 150, 3);
    // Names the ruler, who names p in return: only the mutual pair holds, and this one-sided link
    // is cut.
    person& stray = w.add();
    stray.par(king->id());
    repair();
    EXPECT_EQ(p.pjob(), 1);
    EXPECT_EQ(p.job(), 0);
    EXPECT_EQ(p.pos(), 0);
    EXPECT_EQ(stray.par(), -1);
    EXPECT_EQ(king->par(), p.id());
}

TEST_F(Repair, OfficeLevelsAndTheRulersSexAndFace) {
    person& official = w.add();
    // Office and level are written straight into their slots to get a mismatched pair: level 9
    // gives way to the one getjobl finds for 150, while level 7 with office 5 stays.
    official.ni[person::slot::job] = 150;
    official.ni[person::slot::jobl] = 9;
    person& household = w.add();
    household.ni[person::slot::job] = 5;
    household.ni[person::slot::jobl] = 7;
    king->sex(3);
    dns::personsface.set(king->id(), {king->id(), 3});
    // Emptied first, so that the ruler's entry found afterwards can only come from the pass.
    dns::saveface.clear();
    repair();
    EXPECT_EQ(official.jobl(), dns::getjobl(150));
    EXPECT_EQ(household.jobl(), 7);
    EXPECT_EQ(king->sex(), 4);
    EXPECT_EQ(dns::personsface.find(king->id())->at(1), 4);
    EXPECT_TRUE(dns::saveface.contains(king->id()));
    // A face that already fits is kept; only the sex code changes.
    king->sex(3);
    const facerecord face = *dns::personsface.find(king->id());
    repair();
    EXPECT_EQ(*dns::personsface.find(king->id()), face);
}

TEST_F(Repair, ABadRecordDoesNotStopTheRepairOfTheOthers) {
    person& broken = w.add();
    broken.ni.resize(20);  // too short for the link slots
    person& fine = w.add();
    fine.fa(99);
    // The text names the failing person by id and a colon, while fa going from 99 to -1 shows that
    // the other record was still repaired.
    const std::string failed = repair();
    EXPECT_NE(failed.find(std::to_string(broken.id()) + ":"), std::string::npos) << failed;
    EXPECT_EQ(fine.fa(), -1);
}

}  // namespace
