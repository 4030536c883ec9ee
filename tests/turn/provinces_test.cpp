#include <gtest/gtest.h>

#include <string>

#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "turn/month_phases.h"
#include "world/dns.h"

namespace {

std::string key(int p, const char* what) { return "prov" + std::to_string(p) + what; }

// Every province starts quiet with a comfortable population, in the given month.
void quiet_realm(int month) {
    dns::ints.set("month", month);
    for (int p = 1; p <= 9; ++p) dns::ints.set("provpopu" + std::to_string(p), 1000000);
}

TEST(ProvincesMonth, GraveTroubleEndsSpreadsAndProvinceOneDrawsForItsSource) {
    world_builder w;
    quiet_realm(1);
    dns::flags.set(key(3, "t1"), true);
    // Province 1 draws for the troubled 3 (0.5: no source); 2 takes it from its next neighbour without a draw,
    // the 0.3 chance is strict; 3's own trouble ends at 0.1 > 0.0999.
    scripted_random draws({0.5, 0.3, 0.0999});
    turn::provinces_month();
    EXPECT_FALSE(dns::flags[key(3, "t1")]);
    EXPECT_FALSE(dns::flags[key(2, "t1")]);
    ASSERT_EQ(dns::events.size(), 1u);
    EXPECT_EQ(dns::events[0], (evententry{0, 3}));
    // Without a governor the population moves by the base factor of 0.99.
    EXPECT_EQ(dns::ints["provpopu5"], 990000);
}

TEST(ProvincesMonth, SpreadPrefersThePreviousNeighbourAndClearsTheMildTrouble) {
    world_builder w;
    quiet_realm(1);
    // Province 9 has both neighbours troubled (8 previous, 2 next) and a mild trouble of its own.
    dns::flags.set(key(8, "t1"), true);
    dns::flags.set(key(2, "t1"), true);
    dns::flags.set(key(9, "t0"), true);
    dns::flags.set(key(9, "t1"), false);
    // p1: draws for 2 (0.05: source 2), then 0.99 against 0.3. p2: end draw 0.9. p3: spread from 2, 0.9.
    // p7: spread from 8, 0.9. p8: end draw 0.9. p9: end of t0 0.9, then the spread 0.29.
    scripted_random draws({0.05, 0.99, 0.9, 0.9, 0.9, 0.9, 0.9, 0.29});
    turn::provinces_month();
    EXPECT_TRUE(dns::flags[key(9, "t1")]);
    EXPECT_FALSE(dns::flags[key(9, "t0")]);
    ASSERT_EQ(dns::events.size(), 1u);
    EXPECT_EQ(dns::events[0], (evententry{3, 9, 8}));
}

TEST(ProvincesMonth, PopulationIsHeldBetweenItsBounds) {
    world_builder w;
    quiet_realm(1);
    dns::ints.set("provpopu4", 50000);
    dns::ints.set("provpopu6", 5000000);
    turn::provinces_month();
    EXPECT_EQ(dns::ints["provpopu4"], 100000);
    EXPECT_EQ(dns::ints["provpopu6"], 2000000);
}

struct onset_case {
    int skill0;  // governor's skill x 100, 0 for no governor
    bool ocex3;
    double draw;
    bool troubled;
};

TEST(ProvincesMonth, SpringOnsetChanceByGovernorSkill) {
    const onset_case cases[] = {
        {0, false, 0.1999, true},     {0, false, 0.2, false},     {8000, false, 0.0399, true},
        {8000, false, 0.0401, false},   {7990, false, 0.0999, true}, {7990, false, 0.1, false},
        {5990, false, 0.1999, true},  {0, true, 0.0399, true},     {0, true, 0.0401, false},
    };
    for (const onset_case& c : cases) {
        world_builder w;
        quiet_realm(5);
        if (c.skill0 > 0) w.official(4 * 100 + 200, 3).ni[person::slot::skill0] = c.skill0;
        dns::flags.set("ocex3", c.ocex3);
        scripted_random draws({0.99, 0.99, 0.99, c.draw, 0.99, 0.99, 0.99, 0.99, 0.99});
        turn::provinces_month();
        EXPECT_EQ(dns::flags[key(4, "t0")], c.troubled) << c.skill0 << " " << c.draw;
    }
}

TEST(ProvincesMonth, ABuiltProjectSoftensTheSpringOnsetOnlyOnceFinished) {
    for (int wait : {0, 1}) {
        world_builder w;
        quiet_realm(5);
        dns::flags.set(key(1, "s0"), true);
        dns::ints.set("waitprov1s0", wait);
        scripted_random draws({0.1, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99});
        turn::provinces_month();
        // Being built: the full 0.2; finished: 0.04.
        EXPECT_EQ(dns::flags[key(1, "t0")], wait == 1) << wait;
    }
}

TEST(ProvincesMonth, SummerTroubleTakesItsLossAndARunningProjectPreventsIt) {
    world_builder w;
    quiet_realm(7);
    dns::flags.set(key(1, "s1"), true);
    dns::ints.set("waitprov1s1", 2);
    // Province 1 draws 0.0 against a chance of 0; province 2 loses 10%; the rest stay clear at 0.99.
    scripted_random draws({0.0, 0.29, 0.1, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99});
    turn::provinces_month();
    EXPECT_FALSE(dns::flags[key(1, "t2")]);
    EXPECT_TRUE(dns::flags[key(2, "t2")]);
    EXPECT_EQ(dns::ints["provpopu2"], 990000 - 99000);
    EXPECT_EQ(dns::events, (std::vector<evententry>{{4, 2}}));
    EXPECT_EQ(dns::ints["waitprov1s1"], 1);
    EXPECT_TRUE(dns::flags[key(1, "s1")]);
}

TEST(ProvincesMonth, ProjectsFinishWithTheirRecords) {
    world_builder w;
    person& king = w.ruler();
    quiet_realm(1);
    dns::flags.set(key(6, "s0"), true);
    dns::ints.set("waitprov6s0", 1);
    dns::flags.set(key(7, "s1"), true);
    dns::ints.set("waitprov7s1", 1);
    turn::provinces_month();
    EXPECT_EQ(dns::events, (std::vector<evententry>{{46, 6}}));
    ASSERT_FALSE(king.history.empty());
    EXPECT_EQ(king.history.back().at(3), 437);
    EXPECT_TRUE(dns::flags[key(6, "s0")]);
    EXPECT_FALSE(dns::flags[key(7, "s1")]);
}

}  // namespace
