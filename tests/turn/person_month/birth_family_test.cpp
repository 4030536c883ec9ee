// Row 15: a grown person living apart from a birth parent goes to that family, which takes the person in or not.
#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

using person_month::month_context;

// p (25, tag 19) is the legal child of a couple and the birth child of b, a man of 45 without children.
class BirthFamily : public ::testing::Test {
protected:
    void SetUp() override {
        load_text_tables();
        king = &w.ruler();
        fam = w.family(1);
        p = fam.children[0];
        p->age(25);
        p->tags.add(19);
        b = &w.add(3, 45);
        p->fa0(b->id());
        dns::cliveperson(false);
    }
    void month() { person_month::birth_family(*p, m); }
    bool taken_in() const { return p->fa() == b->id() && !p->tags.contains(19); }

    world_builder w;
    person* king = nullptr;
    world_builder::family_t fam;
    person* p = nullptr;
    person* b = nullptr;
    month_context m;
};

TEST(BirthFamilyDecision, TheLivingParentDecidesByLoveAgeAndThePartnersSay) {
    struct row {
        const char* what;
        int age;
        int love;               // b's love toward p's mother
        bool stronger_partner;  // b has a living partner more influential than b
        int cha;
        double r;  // -1: no draw
        bool accepts;
    };
    const row rows[] = {
        {"old and childless, no love", 45, 0, false, 1, -1, true},
        {"young, no love", 39, 0, false, 1, -1, false},
        {"love, no partner in the way", 39, 80, false, 1, -1, true},
        {"love, partner, rare draw, character 3", 39, 80, true, 3, 0.05, false},
        {"love, partner, rare draw", 39, 80, true, 1, 0.05, true},
        {"love, partner, common draw, old", 45, 80, true, 3, 0.5, true},
        {"love, partner, common draw, young", 39, 80, true, 1, 0.5, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        load_text_tables();
        world_builder fresh;
        month_context m;
        fresh.ruler();
        auto f = fresh.family(1);
        person& child = *f.children[0];
        child.age(25);
        child.tags.add(19);
        person& father = fresh.add(3, r.age);
        father.cha(r.cha);
        child.fa0(father.id());
        father.love.set(f.mother->id(), r.love);
        if (r.stronger_partner) {
            person& wife = fresh.spouse(father);
            wife.eff = father.eff + 100;
        }
        dns::cliveperson(false);
        {
            steady_random draws(r.r < 0 ? std::initializer_list<double>{} : std::initializer_list<double>{r.r});
            person_month::birth_family(child, m);
        }
        const std::vector<int> accept{469, child.rejobint(false), child.id(), father.rejobint(false), father.id()};
        EXPECT_EQ(child.fa() == father.id(), r.accepts);
        EXPECT_EQ(child.tags.contains(19), !r.accepts);
        EXPECT_EQ(child.rfa(), r.accepts ? -1 : father.id());
        EXPECT_EQ(has_record_of_type(father, r.accepts ? 469 : 470), true);
        if (r.accepts) { EXPECT_TRUE(has_record(child, accept)); }
    }
}

TEST_F(BirthFamily, APersonWhoCannotMoveGetsNothingNotEvenTheRulersEvent) {
    b->mo(king->id());
    b->pos(4);
    world_builder::hold_post(*p, 12, 3);  // an office keeps p where it is
    month();
    EXPECT_TRUE(dns::events.empty());
    EXPECT_TRUE(p->tags.contains(19));
    EXPECT_EQ(p->rfa(), -1);
    // At the same place the ruler is asked instead of b deciding.
    p->pos(4);
    month();
    EXPECT_TRUE(has_event({58, p->id(), b->id()}));
    EXPECT_FALSE(taken_in());
}

TEST_F(BirthFamily, WithTheBirthFatherTheLegalOneTheMotherIsTried) {
    p->fa0(p->fa());
    person& mother = w.add(4, 45);
    p->mo0(mother.id());
    month();
    EXPECT_EQ(p->mo(), mother.id());
    EXPECT_TRUE(has_gossip({113, mother.id()}));
}

TEST_F(BirthFamily, ADeadParentsGrandparentDecides) {
    b->live(false);
    person& grandfather = w.add(3, 70);
    b->fa(grandfather.id());
    grandfather.cds.add(b->id());
    grandfather.eff = 50;
    p->eff = 10;
    person& other_child = w.child(*b, nullptr, 10);  // b has a living child and the grandfather outweighs p
    (void)other_child;
    month();
    EXPECT_EQ(p->rfa(), b->id());
    EXPECT_TRUE(has_record(grandfather, {472, p->rejobint(false), p->id(), b->rejobint(false), b->id()}));
    EXPECT_TRUE(p->tags.contains(19));
    // A refusal in a dead parent's name is final: the later approach needs a living parent.
    month();
    EXPECT_EQ(count_records_of_type(*p, 472), 1);
}

TEST_F(BirthFamily, ARefuserLeftChildlessTakesThePersonInLater) {
    p->rfa(b->id());
    p->eff = 100;  // at least b's: no draw (one at 0 would refuse)
    {
        steady_random draws({}, 0.0f);
        month();
    }
    EXPECT_TRUE(taken_in());
    EXPECT_TRUE(has_record(*b, {476, b->rejobint(false), b->id(), p->rejobint(false), p->id()}));
}

}  // namespace
