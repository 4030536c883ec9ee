// Health over the month: recovery chances by age, the cure by a gift, falling ill, and which deaths the first
// year of an era holds back.
#include <gtest/gtest.h>

#include <deque>

#include "fixtures/queued_random.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"

namespace {

using person_month::month_context;
using person_month::month_step;

// Puts people with chosen ages, tags and posts into a world, feeds the monthly health steps a
// fixed list of random numbers, and reads back the tags, records and returned month_step. Cure,
// falling ill and death are called one at a time, so a test decides which of them a person meets
// and in what order. The context m carries the death rate into a call, while the year and policy
// flags go through the static dns tables and are set by the tests that depend on them.
class Illness : public ::testing::Test {
protected:
    void SetUp() override { load_text_tables(); }  // a death may bring new persons (successors, mourners)
    world_builder w;
    month_context m;
    // Bound by a call on w, so w has to stay declared above it: members are initialised in
    // declaration order.
    person& king = w.ruler();
};

// The rows pin the chance from both sides. At 14 it is 0.3 - 0.2 / 15 = 0.2867, one step short of
// the 0.3 reached at 15. The policy adds 0.1 at place 0 (0.3 to 0.4, 0.001 to 0.101) and nothing
// at place 3.
TEST_F(Illness, RecoveryChanceByAgeAndPolicy) {
    struct row {
        int age;
        bool policy;
        int pos;
        double chance;
    };
    const row rows[] = {
        {0, false, 0, 0.1},   {14, false, 0, 0.3 - 0.2 / 15}, {15, false, 0, 0.3}, {45, false, 0, 0.3},
        {56, false, 0, 0.15}, {66, false, 0, 0.001},          {90, false, 0, 0.001},
        {30, true, 0, 0.4},   {30, true, 3, 0.3},             {66, true, 0, 0.101},
    };
    for (const row& r : rows) {
        SCOPED_TRACE("age " + std::to_string(r.age) + (r.policy ? " under policy 20 at " : " at ") +
                     std::to_string(r.pos));
        dns::flags.set("pro20", r.policy);
        // A draw just under the chance cures and one just over it does not. For the 0.001 rows the
        // draws are 0.0006 and 0.0014, so the offset must stay below 0.001 or the lower draw turns
        // negative.
        for (const double offset : {-0.0004, 0.0004}) {
            person& p = w.add(3, r.age);
            p.pos(r.pos);
            p.tags.add(17);
            scripted_random draws({r.chance + offset});
            person_month::cure_and_recovery(p, m);
            EXPECT_EQ(p.tags.contains(17), offset > 0);
            EXPECT_EQ(has_record_of_type(p, 844), offset < 0);
        }
    }
}

TEST_F(Illness, AGiftCuresOnceAndTheCuredMayFallIllAgainTheSameMonth) {
    person& p = w.add();
    p.tags.add(17);
    p.flags.add(7);
    {
        scripted_random draws({0.29});  // the cure; the cured person is not ill for the recovery roll
        person_month::cure_and_recovery(p, m);
    }
    EXPECT_FALSE(p.tags.contains(17));
    EXPECT_FALSE(p.flags.contains(7));
    EXPECT_TRUE(has_record(p, {239, p.rejobint(false), p.id(), king.id()}));
    EXPECT_EQ(p.getloyalty(king.id()), 30 + 15);

    // The earlier script has gone out of scope, so the second one stands alone. A draw of 0.009
    // under a rate of 0.01 makes the newly cured person ill again, and that ends the month.
    m.deathrate = 0.01f;
    scripted_random draws({0.009});
    EXPECT_EQ(person_month::falling_ill(p, m), month_step::month_ends);
    EXPECT_TRUE(p.tags.contains(17));
    EXPECT_TRUE(has_record_of_type(p, 348));
}

TEST_F(Illness, TheFirstYearHoldsBackDeathsOfIllnessAndOldAgeOnly) {
    struct row {
        const char* what;
        int age;
        bool ill;
        bool frail;
        std::deque<float> draws;
        bool long_illness;
        bool dies_in_year_1;
    };
    // An ill person meets two draws: 0.5 passes by the lasting mark, then 0.0 is the death. The
    // healthy rows need just the one for death, and so does the separate long_illness step.
    const row rows[] = {
        {"illness", 30, true, false, {0.5, 0.0}, false, false},
        {"old age", 70, false, false, {0.0}, false, false},
        {"frailty", 50, false, true, {0.0}, false, true},
        {"long illness", 30, true, false, {0.0}, true, true},
    };
    for (const row& r : rows) {
        for (const int year : {1, 2}) {
            SCOPED_TRACE(std::string(r.what) + " in year " + std::to_string(year));
            dns::ints.set("year", year);
            person& p = w.add(3, r.age);
            if (r.ill) p.tags.add(17);
            if (r.frail) p.tags.add(0);
            p.illtimer(29);
            m.deathrate = 0.5f;
            queued_random draws(r.draws);  // the deaths' own consequences draw freely after these
            const month_step step =
                r.long_illness ? person_month::long_illness(p, m) : person_month::illness_deaths(p, m);
            // In year 2 the four rows all end in death. In year 1 illness and old age return go_on
            // with the person alive, while frailty and long illness still kill.
            const bool dies = year == 2 || r.dies_in_year_1;
            EXPECT_EQ(!p.live(), dies);
            EXPECT_EQ(step == month_step::month_ends, dies);
            // The long illness leaves one record 381 whether or not the year is the first. Its
            // fourth number varies with a free draw, hence a range; the size is asserted first
            // because last[0] needs an entry.
            if (r.long_illness) {
                const auto last = history_of_type(p, 381);
                ASSERT_EQ(last.size(), 1u);
                EXPECT_GE(last[0][3], 1);
                EXPECT_LE(last[0][3], 4);
            }
        }
    }
}

// Year 2 rules out the first year's protection, so surviving the 0.0 of the death draw has to come
// from being the ruler's child. The second call shows that the lasting mark is not held back in
// the same way.
TEST_F(Illness, TheRulersYoungChildIsSparedAnIllnessButAFallIsNot) {
    dns::ints.set("year", 2);
    person& prince = w.child(king, nullptr, 20);
    prince.tags.add(17);
    {
        scripted_random draws({0.5, 0.0});
        EXPECT_EQ(person_month::illness_deaths(prince, m), month_step::go_on);
    }
    EXPECT_TRUE(prince.live());
    // The lasting mark of illness: a defect tag, some scheming, and the month ends.
    scripted_random draws({0.0, 4, 0.7});
    EXPECT_EQ(person_month::illness_deaths(prince, m), month_step::month_ends);
    EXPECT_TRUE(prince.tags.contains(16));
    // The scripted 4 is the scheming: it lands in blacknum and again as the last number of record
    // 360.
    EXPECT_EQ(prince.blacknum(), 4);
    EXPECT_TRUE(has_record(prince, {360, prince.rejobint(false), prince.id(), 4}));
}

}  // namespace
