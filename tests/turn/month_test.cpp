/*
 * Checks how a month of the world is driven and what it does to the ruler. turn::run_month takes a
 * list of phases and runs them in order until one throws, writes one report, and still goes on to
 * the persons' months and the ruler's own. Spy phases prove that flow, turn::world_phases() is
 * compared by name with the fixed order, and turn::ruler_month() is called directly for ageing,
 * illness, mentor and betrothal. Failures are observed through the captured log, not as
 * exceptions.
 */
#include "turn/month.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "platform/error.h"
#include "turn/month_phases.h"
#include "turn_world.h"
#include "world/holders.h"

namespace {

// Shared by the spies, which are plain functions and can capture nothing. It outlives a test, so a
// test using them must clear it first.
std::vector<std::string> ran;
void spy_a() { ran.push_back("a"); }
void spy_b() { ran.push_back("b"); }
void spy_fails() {
    // Noted before the throw, so the failing phase itself still shows up in the list.
    ran.push_back("fails");
    throw game_error("no province 12");
}
void spy_c() { ran.push_back("c"); }

TEST(WorldMonth, PhasesRunInOrderAndAFailureSkipsTheRestWithOneReport) {
    turn_world t;
    person& official = t.w.add(3, 40);
    // Month 5 is the month turn_world stands in, so a birthday in it shows that a person's month
    // was run: 40 becomes 41 here, and the king's 30 becomes 31.
    official.birthm(5);
    t.king.birthm(5);
    dns::cliveperson(true);
    ran.clear();
    platform::log_capture log;

    const turn::month_phase spies[] = {{"a", spy_a}, {"b", spy_b}, {"fails", spy_fails}, {"c", spy_c}};
    turn::run_month(spies);

    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "fails"}));
    EXPECT_EQ(turn_world::reports(log, "shownext2"), 1);
    EXPECT_TRUE(log.contains("posterr: shownext2no province 12"));
    // The persons' months and the ruler's own month still run.
    EXPECT_EQ(official.age(), 41);
    EXPECT_EQ(t.king.age(), 31);
}

TEST(WorldMonth, TheRealmRunsItsPhasesInTheFixedOrder) {
    // Inserting, renaming or moving a phase has to be matched in the list below.
    std::vector<std::string> names;
    for (const auto& p : turn::world_phases()) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "gossip", "provinces", "kingdoms", "kingdoms_war", "armies", "palaces", "proposals",
                         "heir_proposals", "banquets", "petitions", "banquet_incidents", "trial_verdicts",
                         "estrangement", "consort_schemes", "passed_off_children", "trial_protection", "ministers",
                         "departments", "officers"}));
}

TEST(WorldMonth, GossipAgesWithTheMonth) {
    turn_world t;
    dns::gossips = {{1, 6, t.king.id()}, {3, 6, t.king.id()}};
    platform::log_capture log;
    root::shownext1();
    // The record with a month left is gone, the other one aged; the realm's phases may add gossip of their own.
    ASSERT_FALSE(dns::gossips.empty());
    EXPECT_EQ(dns::gossips.front(), (gossiprecord{2, 6, t.king.id()}));
    EXPECT_EQ(std::count(dns::gossips.begin(), dns::gossips.end(), gossiprecord{1, 6, t.king.id()}), 0);
    EXPECT_EQ(turn_world::reports(log, ""), 0);
}

TEST(RulerMonth, AgesOnlyInTheBirthMonth) {
    turn_world t;
    t.king.birthm(6);
    turn::ruler_month();
    EXPECT_EQ(t.king.age(), 30);
    t.king.birthm(5);
    turn::ruler_month();
    EXPECT_EQ(t.king.age(), 31);
    EXPECT_TRUE(t.king.oc());
}

TEST(RulerMonth, APregnancyEndsWithEveryMarkOfIt) {
    turn_world t;
    t.king.tags.add(18);
    // Sets one flag beyond each end of the range 10 to 20, so clearing too much is caught as well
    // as clearing too little.
    for (int f = 9; f <= 21; ++f) t.king.flags.add(f);
    turn::ruler_month();
    EXPECT_FALSE(t.king.tags.contains(18));
    for (int f = 10; f <= 20; ++f) EXPECT_FALSE(t.king.flags.contains(f)) << f;
    EXPECT_TRUE(t.king.flags.contains(9));
    EXPECT_TRUE(t.king.flags.contains(21));
}

TEST(RulerMonth, RecoveryChanceFallsWithAgeAndTheDecreeHelps) {
    struct row {
        int age;
        bool decree;
        float chance;
    };
    // The decree adds 0.1 to the chance for the age: 0.3 becomes 0.4 at 45, and 0.001 becomes
    // 0.101 at 70.
    const row rows[] = {{45, false, 0.3f}, {45, true, 0.4f}, {56, false, 0.15f}, {66, false, 0.001f},
                        {70, true, 0.101f}};
    for (const auto& r : rows) {
        for (bool below : {true, false}) {
            turn_world t;
            t.king.age(r.age);
            // Keeps the birthday out of this month, so the chance is taken at the age in the row.
            t.king.birthm(1);
            t.king.tags.add(17);
            dns::flags.set("pro20", r.decree);
            dns::ints.set("waitpro20", 0);
            {
                // Draws just either side of the chance: for 0.3, a draw of 0.2999 cures and 0.3001
                // does not.
                scripted_random draw({below ? r.chance - 0.0001 : r.chance + 0.0001});
                turn::ruler_month();
            }
            EXPECT_EQ(t.king.tags.contains(17), !below) << "age " << r.age << " decree " << r.decree;
            EXPECT_EQ(count_records_of_type(t.king, 844), below ? 1 : 0) << "age " << r.age;
        }
    }
}

TEST(RulerMonth, TheDecreeCountsOnlyOnceInEffect) {
    turn_world t;
    t.king.tags.add(17);
    dns::flags.set("pro20", true);
    dns::ints.set("waitpro20", 1);
    // Lies between the 0.3 and 0.4 of the table above, so a decree counted too early would show as
    // a cure.
    scripted_random draw({0.35});
    turn::ruler_month();
    EXPECT_TRUE(t.king.tags.contains(17));
}

TEST(RulerMonth, LeavesAMentorWhoTurnedRebel) {
    turn_world t;
    person& mentor = t.w.add(3, 50);
    t.king.ma(mentor.id());
    // The tie is stored on both sides, ma on the pupil and apps on the mentor, and both must be
    // cut.
    mentor.apps.add(t.king.id());
    world_builder::hold_rank(mentor, 20);
    turn::ruler_month();
    EXPECT_EQ(t.king.ma(), -1);
    EXPECT_FALSE(mentor.apps.contains(t.king.id()));
    const std::vector<int> rec{878, t.king.rejobint(false), t.king.id(), mentor.rejobint(false), mentor.id()};
    EXPECT_EQ(record_body(t.king.history.back()), rec);
    EXPECT_EQ(record_body(mentor.history.back()), rec);
}

TEST(RulerMonth, ALostBetrothedIsCountedDownAndThenLetGo) {
    turn_world t;
    person& b = t.w.add(3, 30);
    t.king.par(b.id());
    b.par(t.king.id());
    t.king.waitm(2);
    // The king's count rules: his 2 becomes 1 and overwrites this 5. The second month reaches 0
    // and clears the tie and both counts.
    b.waitm(5);
    b.live(false);

    turn::ruler_month();
    EXPECT_EQ(t.king.waitm(), 1);
    EXPECT_EQ(b.waitm(), 1);
    EXPECT_EQ(t.king.par(), b.id());

    turn::ruler_month();
    EXPECT_EQ(t.king.par(), -1);
    EXPECT_EQ(b.par(), -1);
    EXPECT_EQ(t.king.waitm(), 0);
    EXPECT_EQ(b.waitm(), 0);
    EXPECT_EQ(record_body(t.king.history.back()), (std::vector<int>{886, b.id(), t.king.id()}));
    EXPECT_EQ(record_body(b.history.back()), (std::vector<int>{886, b.id(), t.king.id()}));
}

TEST(RulerMonth, ADecreedWeddingDueNextMonthWaits) {
    turn_world t;
    person& b = t.w.add(3, 30);
    t.king.par(b.id());
    t.king.waitm(1);
    // With this flag a count of 1 stands still; without it the month would reach 0 and let the
    // dead partner go, as above.
    t.king.flags.add(70);
    b.live(false);
    turn::ruler_month();
    EXPECT_EQ(t.king.waitm(), 1);
    EXPECT_EQ(t.king.par(), b.id());
}

TEST(RulerMonth, AFailureIsReportedAndTheMonthReturns) {
    turn_world t;
    t.king.birthm(5);
    // The count falls from 1 to 0 before this id is looked up, so the failure leaves that step
    // done and nothing is rolled back.
    t.king.par(999);  // no such record
    t.king.waitm(1);
    platform::log_capture log;
    turn::ruler_month();
    EXPECT_EQ(turn_world::reports(log, "shownext10_"), 1);
    // The steps before the failure stay done.
    EXPECT_EQ(t.king.age(), 31);
    EXPECT_EQ(t.king.waitm(), 0);
}

TEST(RulerMonth, WithoutARulerThePersonsStillLiveTheirMonth) {
    world_builder w;
    person& a = w.add(3, 20);
    a.birthm(5);
    // There is no turn_world here to set the month, so it is set by hand to match the birthday.
    dns::ints.set("month", 5);
    dns::cliveperson(true);
    platform::log_capture log;
    root::shownext1();
    EXPECT_EQ(a.age(), 21);
    EXPECT_EQ(turn_world::reports(log, ""), 0);
}

}  // namespace
