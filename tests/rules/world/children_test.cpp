/*
 * Exercises dns::creatson, which turns two legal parent ids, a sex code and two birth parent ids
 * into a new person in the dns tables. The tests first set the parents' names, ranks or feelings,
 * since the child takes them over at the moment of the call, then install a random source and call
 * creatson. Results are read from the child, from the lists of its parents and from shared tables
 * such as dns::apply. An id of -1 means no such parent on the way in and no child made on the way
 * out.
 */
#include "rules/world/children.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "world/dns.h"
#include "world/person.h"

namespace {

// The member w is constructed before the constructor body runs, so the text tables are loaded into
// a world that is already set up.
struct newborn_world {
    newborn_world() { load_text_tables(); }
    world_builder w;
};

// The parent of sex code 4 is passed first, yet becomes mo. With no separate birth parents given,
// fa0 and mo0 stay -1 and both legal parents count as birth parents, so the child is in cds and
// cds0 of each.
TEST(Creatson, LegalSlotsFollowTheSexCodesNotTheArgumentOrder) {
    newborn_world n;
    person& a = n.w.add(4, 30);
    person& b = n.w.add(3, 30);
    steady_random draws({});
    const int id = dns::creatson(a.id(), b.id(), -1, -1, -1);
    ASSERT_NE(id, -1);
    const person& c = dns::person_at(id);
    EXPECT_EQ(c.fa(), b.id());
    EXPECT_EQ(c.mo(), a.id());
    EXPECT_EQ(c.fa0(), -1);
    EXPECT_EQ(c.mo0(), -1);
    EXPECT_EQ(c.age(), 0);
    for (const person* p : {&a, &b}) {
        EXPECT_TRUE(p->cds.contains(id));
        EXPECT_TRUE(p->cds0.contains(id));
    }
    EXPECT_TRUE(dns::personsface.contains(id));
}

TEST(Creatson, ABiologicalFatherOutsideTheLawIsOnlyABirthParent) {
    newborn_world n;
    person& mother = n.w.add(4, 30);
    person& lover = n.w.add(3, 30);
    mother.namel(12);
    mother.prov(3);
    mother.pos(5);
    lover.namel(40);
    // Must be set before the call: the newborn's birthm and the 9 in its history record both come
    // from this month.
    dns::ints.set("month", 9);
    steady_random draws({});
    const int id = dns::creatson(-1, mother.id(), 4, lover.id(), -1);
    ASSERT_NE(id, -1);
    const person& c = dns::person_at(id);
    EXPECT_EQ(c.fa(), -1);
    EXPECT_EQ(c.fa0(), lover.id());
    EXPECT_EQ(c.mo(), mother.id());
    EXPECT_EQ(c.mo0(), -1);
    EXPECT_TRUE(lover.cds0.contains(id));
    EXPECT_FALSE(lover.cds.contains(id));
    EXPECT_TRUE(mother.cds.contains(id));
    EXPECT_EQ(c.sex(), 4);
    // With no legal father the family is the mother's 12; the lover's 40 plays no part although he
    // is fa0.
    EXPECT_EQ(c.namel(), 12);
    EXPECT_EQ(c.prov(), 3);
    EXPECT_EQ(c.pos(), 5);
    EXPECT_EQ(c.birthm(), 9);
    EXPECT_EQ(c.history.back(), (historyrecord{id, 1, 9, 236, 5}));
}

TEST(Creatson, WithoutABirthParentOfEitherSexNothingIsMade) {
    newborn_world n;
    person& a = n.w.add(3, 30);
    person& b = n.w.add(3, 30);
    // Counted after both parents were added, so an equal size later shows that the refused call
    // left no person behind.
    const size_t before = dns::persons.size();
    platform::log_capture log;
    EXPECT_EQ(dns::creatson(a.id(), b.id(), -1, -1, -1), -1);
    EXPECT_EQ(dns::persons.size(), before);
    EXPECT_TRUE(log.contains(std::to_string(a.id()) + "_" + std::to_string(b.id()) + "_-1_-1"));
    EXPECT_TRUE(a.cds.empty());
    EXPECT_TRUE(b.cds.empty());
    // A biological parent of the missing sex code makes it possible.
    person& m = n.w.add(4, 30);
    steady_random draws({});
    // The same pair now succeeds because m fills the missing side as birth mother, which puts her
    // in mo0.
    const int id = dns::creatson(a.id(), b.id(), -1, -1, m.id());
    ASSERT_NE(id, -1);
    EXPECT_EQ(dns::person_at(id).fa(), b.id());  // the second of a pair of one sex code
    EXPECT_EQ(dns::person_at(id).mo0(), m.id());
}

TEST(Creatson, TheFamilyIsTheMoreInfluentialParentsUnlessTheRulerIsTheMother) {
    newborn_world n;
    person& king = n.w.ruler(4);
    person& f = n.w.add(3, 30);
    person& m = n.w.add(4, 30);
    f.namel(1);
    m.namel(2);
    king.namel(3);
    f.eff = 10;
    m.eff = 20;
    steady_random draws({});
    EXPECT_EQ(dns::person_at(dns::creatson(f.id(), m.id(), 3, -1, -1)).namel(), 2);
    f.eff = 20;
    // At 20 against 20 the father's family wins, so the mother's influence has to be strictly
    // greater to pass hers on.
    EXPECT_EQ(dns::person_at(dns::creatson(f.id(), m.id(), 3, -1, -1)).namel(), 1);
    f.eff = 500;
    // Influence is ignored for a ruling mother: 500 on the father's side still yields her family
    // 3.
    EXPECT_EQ(dns::person_at(dns::creatson(f.id(), king.id(), 3, -1, -1)).namel(), 3);
    f.mo(king.id());  // the ruler's own son keeps his family
    EXPECT_EQ(dns::person_at(dns::creatson(f.id(), king.id(), 3, -1, -1)).namel(), 1);
}

struct rank_case {
    bool ruler_mother;
    int father_rank;
    int mother_rank;
    int child_rank;
};

class NewbornRank : public ::testing::TestWithParam<rank_case> {};

TEST_P(NewbornRank, FromTheParentsRanks) {
    newborn_world n;
    person& king = n.w.ruler(4);
    person& f = n.w.add(3, 30);
    // A ruler exists in every case, but is a parent only when ruler_mother is set; then m and king
    // are the same person.
    person& m = GetParam().ruler_mother ? king : n.w.add(4, 30);
    world_builder::hold_rank(f, GetParam().father_rank);
    // Skipped for the ruler so that her own standing is not replaced by mother_rank, which those
    // rows leave at 0.
    if (!GetParam().ruler_mother) world_builder::hold_rank(m, GetParam().mother_rank);
    steady_random draws({});
    const int id = dns::creatson(f.id(), m.id(), 3, -1, -1);
    ASSERT_NE(id, -1);
    EXPECT_EQ(dns::person_at(id).pjob(), GetParam().child_rank);
}

// A ruling mother gives 13 whether the father holds 11 or 0. Otherwise 9 on the mother's side or
// 15 on the father's gives 17, and a father's 80, 85, 90 or 95 gives the next number up. A
// mother's 85 gives 0, so that step does not work through her.
INSTANTIATE_TEST_SUITE_P(
    Table, NewbornRank,
    ::testing::Values(rank_case{true, 11, 0, 13}, rank_case{true, 0, 0, 13}, rank_case{false, 0, 9, 17},
                      rank_case{false, 15, 0, 17}, rank_case{false, 80, 0, 81}, rank_case{false, 85, 0, 86},
                      rank_case{false, 90, 0, 91}, rank_case{false, 95, 0, 96}, rank_case{false, 0, 85, 0},
                      rank_case{false, 0, 0, 0}));

TEST(Creatson, AChildOfTheRulerTakesTheFathersFeelingsAndAShareOfTheCourts) {
    newborn_world n;
    person& king = n.w.ruler(4);
    person& f = n.w.add(3, 30);
    person& courtier = n.w.add(3, 40);
    person& friend_ = n.w.add(3, 40);
    // Each feeling is written twice, as loyalty on the one who feels it and as reloyalty on its
    // object, so both sides agree whichever one is read.
    courtier.loyalty.set(f.id(), 40);
    f.reloyalty.set(courtier.id(), 40);
    courtier.loyalty.set(king.id(), 100);
    king.reloyalty.set(courtier.id(), 100);
    f.loyalty.set(friend_.id(), 50);
    friend_.reloyalty.set(f.id(), 50);
    f.skills0(1.2f);
    king.skills0(0.8f);
    steady_random draws({});
    const int id = dns::creatson(f.id(), king.id(), 3, -1, -1);
    ASSERT_NE(id, -1);
    person& c = dns::person_at(id);
    EXPECT_EQ(courtier.loyalty.get_or(id, 0), 37);  // 40 x 0.85 + 100 x 0.15 x 0.25
    // The father's 50 x 0.85 is 42.5, cut to 42; the ruler has no feeling for this friend that
    // could add a share.
    EXPECT_EQ(c.loyalty.get_or(friend_.id(), 0), 42);
    EXPECT_EQ(c.loyalty.get_or(f.id(), 0), 80);  // the lowest draw of the steady source
    EXPECT_EQ(f.loyalty.get_or(id, 0), 80);
    EXPECT_FLOAT_EQ(c.skill0(), 0.0f);
    // Midway between the parents' 1.2 and 0.8.
    EXPECT_FLOAT_EQ(c.skills0(), 1.0f);
}

TEST(Creatson, AConsortNotLoyalToTheFatherMayAccuseHim) {
    // One draw on each side of the 0.01 chance: 0.005 leads to an accusation, 0.5 to none. A new
    // world per draw keeps the two outcomes apart.
    for (const float draw : {0.005f, 0.5f}) {
        newborn_world n;
        person& king = n.w.ruler(4);
        person& father = n.w.add(3, 30);
        world_builder::hold_rank(father, 2);
        // Added before the jealous consort and given loyalty to the father, so the accuser's id
        // below shows that loyalty, not order, rules him out.
        person& loyal = n.w.add(3, 30);
        world_builder::hold_rank(loyal, 3);
        loyal.loyalty.set(father.id(), 5);
        person& jealous = n.w.add(3, 30);
        world_builder::hold_rank(jealous, 4);
        int id;
        {
            steady_random draws({}, draw);
            id = dns::creatson(father.id(), king.id(), 3, -1, -1);
        }
        ASSERT_NE(id, -1);
        if (draw < 0.01f) {
            ASSERT_EQ(dns::apply[1].size(), 1u);
            // The record names the accuser, then the accused father, and ends with the child's id.
            EXPECT_EQ(dns::apply[1][0], (applyrecord{8, jealous.id(), father.id(), 0, id}));
        } else {
            EXPECT_TRUE(dns::apply[1].empty());
        }
    }
}

}  // namespace
