// Identities of the month: the false identity of one sent away, leaving with a scheming relative, and the old
// family's whispers.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/queued_random.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/error.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"

namespace {

using person_month::month_context;
using person_month::month_step;

// The highest id in the registry: the person made last.
int newest_person() {
    int newest = -1;
    for (const auto& [id, record] : dns::persons) newest = std::max(newest, id);
    return newest;
}

class FalseIdentity : public ::testing::Test {
protected:
    void SetUp() override {
        load_text_tables();
        w.ruler();
        fam = w.family(2);
        x = fam.children[0];
        sibling = fam.children[1];
        x->age(20);
        x->leave(true);
        x->flags.add(23);
        // The father heads the family, at his own place.
        fam.father->eff = 400;
        // With the whole family at pos 3, a test that moves one person shows the effect of the
        // place rule on its own.
        for (person* q : {fam.father, fam.mother, x, sibling}) q->pos(3);
        dns::cliveperson(false);
    }
    // The stranger made for x this month.
    void taken_with_grandfather(bool heads);

    world_builder w;
    world_builder::family_t fam;
    person* x = nullptr;
    person* sibling = nullptr;
};

// Each candidate fails one condition. The mother has blacknum 80 but is loyal to the head, and the
// sibling has 90 but is elsewhere. A draw of 0.5 would pass for either, as 50 is below both. The
// impostor still appears (flag 28), just with no schemer recorded in fakeid1.
TEST_F(FalseIdentity, OnlyALiveDisloyalSchemerAtTheHeadsPlaceIsRecorded) {
    fam.mother->blacknum(80);
    fam.mother->loyalty.set(fam.father->id(), 40);  // loyal to the head: not a schemer
    sibling->blacknum(90);
    sibling->pos(5);  // elsewhere
    steady_random draws({}, 0.5f);
    person_month::false_identity(*x);
    EXPECT_EQ(x->fakeid1(), -1);
    EXPECT_TRUE(x->flags.contains(28));
}

TEST_F(FalseIdentity, ASchemerOf100IsAlwaysRecordedAndTheFirstOfEqualsStays) {
    fam.mother->blacknum(100);
    sibling->blacknum(100);
    // The order of the family list is not assumed. The expected schemer is read from the list
    // itself, as the first of the two with equal blacknum.
    int first = -1;
    for (int k : dns::getfami(fam.father->id(), false, true))
        if (k == fam.mother->id() || k == sibling->id()) {
            first = k;
            break;
        }
    steady_random draws({0.995}, 0.5f);  // 99.5 < 100; then the stranger takes the record
    person_month::false_identity(*x);
    EXPECT_EQ(x->fakeid1(), first);
    EXPECT_TRUE(x->flags.contains(28));
    EXPECT_FALSE(x->leave());
    EXPECT_TRUE(has_gossip({126, x->id()}));
}

// Takes x's record with a grandfather of the name line who heads the family or not; says who got record 571.
void FalseIdentity::taken_with_grandfather(bool heads) {
    person& grandfather = w.add(3, 70);
    // The link is made on both sides, and the surname is copied so that the grandfather belongs to
    // the father's name line and can be head of it.
    grandfather.cds.add(fam.father->id());
    fam.father->fa(grandfather.id());
    grandfather.namel(fam.father->namel());
    grandfather.pos(3);
    // The father's influence is 400, so 900 makes the grandfather head and 0 leaves the father in
    // place.
    grandfather.eff = heads ? 900 : 0;
    steady_random draws({}, 0.5f);
    person_month::false_identity(*x);
    // The father gets one record in both cases, though without a leading grandfather he is told as
    // parent and is head as well. The sibling, neither parent nor head, gets none.
    EXPECT_EQ(count_records_of_type(*fam.father, 571), 1);
    EXPECT_EQ(count_records_of_type(*fam.mother, 571), 1);
    EXPECT_EQ(count_records_of_type(grandfather, 571), heads ? 1 : 0);
    EXPECT_EQ(count_records_of_type(*sibling, 571), 0);
}

TEST_F(FalseIdentity, TheRecordsGoToBothParentsAndNotAgainToAParentHead) { taken_with_grandfather(false); }

TEST_F(FalseIdentity, AHeadWhoIsNotAParentGetsTheRecordToo) { taken_with_grandfather(true); }

TEST_F(FalseIdentity, AFailedPlanStillLeavesAStrangerAtTheHeadsPlace) {
    fam.mother->blacknum(100);
    steady_random draws({}, 0.9f);  // recorded (90 < 100), then the plan fails
    person_month::false_identity(*x);
    // The schemer was recorded before the plan was tried, so a failure has to take back fakeid1
    // and flag 28. x stays away with flag 23, as before the month.
    EXPECT_EQ(x->fakeid(), -1);
    EXPECT_EQ(x->fakeid1(), -1);
    EXPECT_TRUE(x->leave());
    EXPECT_TRUE(x->flags.contains(23));
    EXPECT_FALSE(x->flags.contains(28));
    // fakeid was reset, so x no longer leads to the stranger, who lives on as a person apart at
    // the head's pos.
    person& f = dns::person_at(newest_person());
    EXPECT_TRUE(f.live());
    EXPECT_EQ(f.pos(), 3);
    EXPECT_EQ(f.blacknum(), 70);
    EXPECT_LT(f.getloyalty(x->id()), -30);
    EXPECT_TRUE(has_record(f, {505, f.id()}));
    EXPECT_TRUE(has_record(f, {570, f.rejobint(false), f.id(), x->id()}));
}

// The relatives are tried in turn and a later one replaces an earlier one: with father and married
// spouse both scheming the code is 12, the spouse's, and not the father's 6.
TEST(SchemingRelative, TheLastQualifyingRelativeLeadsAndOnlyAMarriedSpouseCounts) {
    struct row {
        const char* what;
        bool father_schemes, spouse_schemes, married, ruler_child;
        int own_blacknum;
        int code;  // -1: stays
    };
    const row rows[] = {
        {"father and married spouse", true, true, true, false, 10, 12},
        {"betrothed spouse only", false, true, false, false, 10, -1},
        {"father, betrothed spouse", true, true, false, false, 10, 6},
        {"too scheming himself", true, false, false, false, 51, -1},
        {"the ruler's child", true, false, false, true, 10, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        load_text_tables();
        world_builder w;
        person& king = w.ruler();
        person& father = w.add(3, 50);
        // In the ruler's row the father schemes as well, so it is the ruler as parent that keeps
        // the person at home.
        person& p = r.ruler_child ? w.child(king, &father, 20) : w.child(father, nullptr, 20);
        person& spouse = w.add(4, 20);
        p.par(spouse.id());
        spouse.par(p.id());
        // A waitm of 0 means married and 5 means still betrothed. A betrothed spouse is passed
        // over even at blacknum 70, which leaves the father's code 6 in the third row and nobody
        // in the second.
        p.waitm(r.married ? 0 : 5);
        p.blacknum(r.own_blacknum);
        if (r.father_schemes) father.blacknum(80);
        if (r.spouse_schemes) spouse.blacknum(70);
        dns::cliveperson(false);
        month_context m;
        // The queued 0 lets the chance pass, so a person who stays does so because of the
        // conditions in the row.
        queued_random draws({0.0f});
        const month_step step = person_month::scheming_relative(p, m);
        EXPECT_EQ(step, r.code == -1 ? month_step::go_on : month_step::month_ends);
        EXPECT_EQ(p.leave(), r.code != -1);
        if (r.code != -1) {
            const int relative = r.code == 6 ? father.id() : spouse.id();
            EXPECT_TRUE(has_record(p, {600, p.rejobint(false), p.id(), r.code, relative}));
            EXPECT_TRUE(has_gossip({77, p.id()}));
        }
    }
}

class Whispers : public ::testing::Test {
protected:
    void SetUp() override {
        load_text_tables();
        w.ruler();
        fam = w.family(1);
        // The child's record is the old identity, dead and gone away, and p is the person now
        // living who points to it through oid. The family's loyalty is held towards the old id,
        // not towards p.
        old = fam.children[0];
        old->live(false);
        old->leave(true);
        p = &w.add(3, 20);
        p->oid(old->id());
        p->flags.add(51);
        dns::cliveperson(false);
    }
    world_builder w;
    world_builder::family_t fam;
    person* old = nullptr;
    person* p = nullptr;
    month_context m;
};

// Both parents hold loyalty 60, so either could recognise p. The script has one number for the
// month's chance and one for a member, which leaves none for a second member.
TEST_F(Whispers, OneMemberRecognisesThePersonAndLaterOnesDrawNothing) {
    fam.father->loyalty.set(old->id(), 60);
    fam.mother->loyalty.set(old->id(), 60);
    // Which parent comes first is taken from the same family walk, so the test does not depend on
    // its order.
    int first = -1;
    for (int k : dns::getfami3(old->id()))
        if (k == fam.father->id() || k == fam.mother->id()) {
            first = k;
            break;
        }
    {
        scripted_random draws({0.05, 0.05});  // the month's chance, then the first member recognises
        person_month::whispers(*p, m);
    }
    person& member = dns::person_at(first);
    // The member is named before p and the old id comes last. The same body is expected in both
    // histories.
    const std::vector<int> record{602, member.rejobint(false), first, p->id(), old->id()};
    EXPECT_TRUE(has_record(*p, record));
    EXPECT_TRUE(has_record(member, record));
    EXPECT_EQ(count_records_of_type(*p, 602), 1);
    EXPECT_TRUE(has_gossip({66, old->id()}));
}

TEST_F(Whispers, NobodyLoyalToTheOldRecordMeansNoDrawAndNoRecord) {
    // Loyalty 49 falls short where 60 was enough, so after the month's chance no member is drawn
    // for.
    fam.father->loyalty.set(old->id(), 49);
    {
        scripted_random draws({0.05});
        person_month::whispers(*p, m);
    }
    EXPECT_FALSE(has_record_of_type(*p, 602));
    // An oid with no record behind it throws once the chance has passed; it is not treated as
    // having no family.
    p->oid(9999);
    scripted_random draws({0.05});
    EXPECT_THROW(person_month::whispers(*p, m), game_error);
}

}  // namespace
