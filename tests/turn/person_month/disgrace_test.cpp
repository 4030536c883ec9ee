// Row 14: the mentor question of a ruler's child and the disgrace of a punished person reaching the family.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/records.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

using person_month::month_context;

TEST(MentorQuestion, AskedOnceWhenAGuideIsMissing) {
    struct row {
        bool mentor, first, second;
        bool asked;
    };
    const row rows[] = {
        {true, true, false, false},
        {true, true, true, true},
        {false, true, false, true},
        {true, false, false, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.mentor << r.first << r.second);
        load_text_tables();
        // The world is built anew for each row, so the child has just the guides that the row
        // gives.
        world_builder w;
        person& king = w.ruler();
        person& child = w.child(king, nullptr, 12);
        if (r.mentor) child.ma(w.add(3, 50).id());
        if (r.first) child.fr0(w.add(3, 12).id());
        if (r.second) child.fr1(w.add(3, 12).id());
        month_context m;
        // Two months in a row, while the count expected below is at most one: a question already
        // asked is not put again.
        for (int month = 0; month < 2; ++month) person_month::disgrace(child, m);
        const auto asked = std::count(dns::events.begin(), dns::events.end(), evententry{47, child.id()});
        EXPECT_EQ(asked, r.asked ? 1 : 0);
    }
}

class Disgrace : public ::testing::Test {
protected:
    void SetUp() override {
        load_text_tables();
        w.ruler();
        fam = w.family(2);
        p = fam.children[0];
        brother = fam.children[1];
        p->age(30);
        brother->age(28);
        for (person* q : {p, brother}) q->namel(fam.father->namel());
        partner = &w.spouse(*p);
        child = &w.child(*p, partner, 6);
        // Everybody starts at 50, so each loss can be read off directly: 30 means 20 lost, 40
        // means 10 lost.
        for (person* q : {fam.father, fam.mother, brother, partner, child}) q->pre(50);
        p->flags.add(27);
        // The rank has to be set before flag 26 is erased, because setting it is what leaves that
        // mark. Afterwards 27 stands alone, and the disgrace is ready to spread in the next call.
        p->pjob(-1);
        p->flags.erase(26);  // the setter's mark of two months ago is long turned into 27
        dns::cliveperson(false);
    }
    void partner_with_in_law(int lead, bool stays);
    void month() {
        steady_random draws({}, 0.9f);  // no member's loyalty shifts
        person_month::disgrace(*p, m);
    }
    world_builder w;
    world_builder::family_t fam;
    person* p = nullptr;
    person* brother = nullptr;
    person* partner = nullptr;
    person* child = nullptr;
    month_context m;
};

TEST_F(Disgrace, APardonBeforeTheSpreadShamesNobody) {
    // Punished and pardoned within one month: the setter's mark stays, the title is whole again.
    p->flags.erase(27);
    // Back to the state right after the punishment: 26 is set and 27 is not yet there. With the
    // rank at 0 again the mark has to fade without reaching the family.
    p->flags.add(26);
    p->pjob(0);
    // Three months leave time for the mark to turn into 27 and for a spread to follow, if the
    // pardon did not stop it.
    for (int months = 0; months < 3; ++months) month();
    EXPECT_FALSE(p->flags.contains(26));
    EXPECT_FALSE(p->flags.contains(27));
    for (person* q : {fam.father, fam.mother, brother, partner, child}) {
        EXPECT_FLOAT_EQ(q->pre(), 50.0f);
        EXPECT_FALSE(has_record_of_type(*q, 519));
        EXPECT_FALSE(has_record_of_type(*q, 520));
    }
}

TEST_F(Disgrace, EachRelativePaysOnceByTheCloseTie) {
    // 20 keeps the partner out of the loving case, which the tests with 80 cover.
    partner->love.set(p->id(), 20);
    month();
    // The flag is used up by the spread, so the family does not pay again next month.
    EXPECT_FALSE(p->flags.contains(27));
    EXPECT_FLOAT_EQ(child->pre(), 30.0f);
    EXPECT_FLOAT_EQ(fam.father->pre(), 40.0f);
    EXPECT_FLOAT_EQ(fam.mother->pre(), 40.0f);
    // The brother is also in the family set: 10 as a sibling, not 5 more.
    EXPECT_FLOAT_EQ(brother->pre(), 40.0f);
    EXPECT_TRUE(has_record(*brother, {519, 50, p->id(), -1, brother->rejobint(false), brother->id()}));
    // 520 is the record of the wider family, as the half-sibling gets in the next test. Its
    // absence shows that the brother was charged for one tie.
    EXPECT_FALSE(has_record_of_type(*brother, 520));
    EXPECT_TRUE(has_record(*child, {519, 6, p->id(), -1, child->rejobint(false), child->id()}));
}

TEST_F(Disgrace, TheSiblingsComeFromTheDeadFathersLineAndTheMothersOtherChildOnlyFromTheFamily) {
    // The dead father pays nothing himself, but his children are still found through him, so the
    // brother loses his 10 as before.
    fam.father->live(false);
    person& other_father = w.add(3, 45);
    // She shares just the mother with p, so she is reached through the family and not as a
    // sibling: she loses 5, from 50 to 45, and gets a 520.
    person& half = w.child(*fam.mother, &other_father, 15);
    half.pre(50);
    partner->love.set(p->id(), 20);
    month();
    EXPECT_FLOAT_EQ(fam.father->pre(), 50.0f);  // dead
    EXPECT_FLOAT_EQ(brother->pre(), 40.0f);
    EXPECT_FLOAT_EQ(half.pre(), 45.0f);
    EXPECT_TRUE(has_record(half, {520, -1, half.rejobint(false), half.id()}));
}

// The partner loves p (80); the partner's father leads the partner's influence by lead, or is dead (-1).
void Disgrace::partner_with_in_law(int lead, bool stays) {
    partner->love.set(p->id(), 80);
    person& in_law = w.add(3, 60);
    partner->fa(in_law.id());
    in_law.cds.add(partner->id());
    partner->eff = 100;
    // A lead of 199 gives the father 299 against the partner's 100. In the dead case he is level
    // with the partner and then marked as not living.
    in_law.eff = 100 + (lead < 0 ? 0 : lead);
    if (lead < 0) in_law.live(false);
    dns::cliveperson(false);
    month();
    // Three signs have to agree: a partner who stays keeps the tie, gets a 342 and pays 10 like a
    // parent; one who leaves gets a 283 and keeps the full 50.
    EXPECT_EQ(p->par() == partner->id(), stays);
    EXPECT_EQ(has_record_of_type(*partner, 342), stays);
    EXPECT_EQ(has_record_of_type(*partner, 283), !stays);
    EXPECT_FLOAT_EQ(partner->pre(), stays ? 40.0f : 50.0f);
}

TEST_F(Disgrace, ALovingPartnerStandsByWhileAParentLeadsBy199) { partner_with_in_law(199, true); }

// 300 against 100 is already enough, so together with the test above the step lies exactly between
// 199 and 200.
TEST_F(Disgrace, ALovingPartnerLeavesWhenAParentLeadsBy200) { partner_with_in_law(200, false); }

// No living parent is there to call the partner home, so love decides.
TEST_F(Disgrace, ALovingPartnerWithoutLivingParentsStays) { partner_with_in_law(-1, true); }

}  // namespace
