// The standing corrections and the growth at the start of the month.
#include <gtest/gtest.h>

#include "fixtures/world_builder.h"
#include "platform/error.h"
#include "rules/world/offices.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"

namespace {

using person_month::month_context;

class Standing : public ::testing::Test {
protected:
    world_builder w;
    month_context m;
    person& king = w.ruler();
};

TEST_F(Standing, ASpouseRankNeedsAPartnerHoldingTheMatchAliveOrNot) {
    struct row {
        bool partner;
        bool partner_alive;
        int partner_pjob;
        int kept;
    };
    // Rank 10 stands while the partner holds rank 9, even a dead one. A partner with rank 0, or no
    // partner, takes it down to 0.
    for (const row r : {row{true, false, 9, 10}, row{true, true, 9, 10}, row{true, true, 0, 0}, row{false, false, 0, 0}}) {
        person& p = w.add(4, 20);
        world_builder::hold_rank(p, 10);
        if (r.partner) {
            person& q = w.spouse(p, r.partner_pjob);
            q.live(r.partner_alive);
        }
        person_month::corrections(p, m);
        EXPECT_EQ(p.pjob(), r.kept);
    }
}

TEST_F(Standing, ForeignCourtRanksAbroadComeToTheCapital) {
    // 84 and 94 sit directly beside the two ranks that move and must stay at 20.
    for (const int rank : {85, 95, 84, 94}) {
        person& p = w.add(3, 30);
        world_builder::hold_rank(p, rank);
        p.pos(20);
        person_month::corrections(p, m);
        EXPECT_EQ(p.pos(), rank == 85 || rank == 95 ? 0 : 20) << rank;
    }
}

TEST_F(Standing, OneLivingBeloved) {
    person& p = w.add(3, 30);
    person& dead = w.add(4, 30);
    dead.live(false);
    person& first = w.add(4, 30);
    person& second = w.add(4, 30);
    // The highest living love, 80, stays; the other, 75, is cut to 69, and the cut must reach
    // second's relove as well.
    p.setlove(dead.id(), 70);
    p.setlove(first.id(), 80);
    p.setlove(second.id(), 75);
    person_month::corrections(p, m);
    EXPECT_EQ(p.love.at(dead.id()), 70);  // never blocks and is never lowered
    EXPECT_EQ(p.love.at(first.id()), 80);
    EXPECT_EQ(p.love.at(second.id()), 69);
    EXPECT_EQ(second.relove.at(p.id()), 69);

    // In love with the ruler: nobody else stays above 69; with tag 12 everyone does.
    person& courtier = w.add(3, 30);
    courtier.love.set(king.id(), 90);
    courtier.setlove(first.id(), 85);
    person& free_heart = w.add(3, 30);
    free_heart.tags.add(12);
    free_heart.setlove(first.id(), 85);
    free_heart.setlove(second.id(), 90);
    person_month::corrections(courtier, m);
    person_month::corrections(free_heart, m);
    EXPECT_EQ(courtier.love.at(first.id()), 69);
    EXPECT_EQ(free_heart.love.at(first.id()), 85);
    EXPECT_EQ(free_heart.love.at(second.id()), 90);
}

TEST_F(Standing, TheRulersPartnerStationedAwayComesHomeWithoutThePost) {
    person& consort = w.spouse(king, 2);
    world_builder::hold_post(consort, 300, 3);
    consort.pos(4);
    person_month::corrections(consort, m);
    // job, jobl and pos must all go to 0; clearing the post alone would leave the consort away at
    // 4.
    EXPECT_EQ(consort.job(), 0);
    EXPECT_EQ(consort.jobl(), 0);
    EXPECT_EQ(consort.pos(), 0);
}

TEST_F(Standing, SkillsGrowWithYouthAndSlowAt20AndStopAt46) {
    // With a rate of 1.0 the month adds 0.1 at 19, 0.03 from 20 to 45 and nothing at 46; the four
    // ages are the edges of those bands.
    for (const auto& [age, grown] : {std::pair{19, 10.1f}, {20, 10.03f}, {45, 10.03f}, {46, 10.0f}}) {
        person& p = w.add(3, age);
        p.skill0(10.0f);
        p.skills0(1.0f);
        person_month::growth(p, m);
        EXPECT_FLOAT_EQ(p.skill0(), grown) << age;
    }
}

TEST_F(Standing, ADisgracedFatherCostsPrestigeWhileHisSkillsStillPull) {
    person& father = w.add(3, 50);
    father.pre(-50.0f);
    father.skill0(60.0f);
    person& son = w.child(father, nullptr, 24);
    // Zero rates shut out his own growth, so whatever he gains at 24 comes from his father.
    son.skills0(0.0f);
    son.skills1(0.0f);
    son.skill0(10.0f);
    person_month::growth(son, m);
    EXPECT_FLOAT_EQ(son.pre(), -0.1f);
    EXPECT_FLOAT_EQ(son.skill0(), 10.25f);  // + 60 / 240

    // Down to the father's prestige x 0.8 the pull stops.
    son.pre(-40.0f);
    // The limit is -50 x 0.8 = -40, and a son already there loses no further 0.1.
    person_month::growth(son, m);
    EXPECT_FLOAT_EQ(son.pre(), -40.0f);
}

TEST_F(Standing, ArmyPostsGrowHalfAgainAsFastWhileTheirArmyIsInTheField) {
    struct row {
        int job;
        const char* flag;
        bool faster;
    };
    for (const row r : {row{2003, "", false}, row{2003, "onwar0", true}, row{2003, "rarmy0", true},
                        row{2003, "onwar1", false}, row{2101, "onwar0", false}, row{2101, "rarmy1", true}}) {
        SCOPED_TRACE(std::to_string(r.job) + " " + r.flag);
        // g is the monthly growth the post gives. If the chart value were 4, g would be 0.1, and
        // at 30 the expected gain would be 0.03 + 0.1 = 0.13 at home and 0.03 + 0.15 = 0.18 in the
        // field.
        const float g = static_cast<float>(dns::chart_row(r.job)[4]) / 40.0f;
        // All four flags are cleared because the rows share one world; the digit must match the
        // army, 0 for post 2003 and 1 for post 2101.
        for (const char* f : {"onwar0", "onwar1", "rarmy0", "rarmy1"}) dns::flags.set(f, false);
        if (*r.flag) dns::flags.set(r.flag, true);
        person& p = w.official(r.job, 3, 3, 47);  // past the age of growing by youth
        p.skill1(0.0f);
        p.skills1(1.0f);
        person_month::growth(p, m);
        EXPECT_NEAR(p.skill1(), 0.0f, 0.011f);  // no growth by post after 46
        p.age(30);
        p.skill1(0.0f);
        person_month::growth(p, m);
        EXPECT_NEAR(p.skill1(), 0.03f + g * (r.faster ? 1.5f : 1.0f), 0.011f);
    }
}

TEST_F(Standing, APostWithoutAChartRowFailsTheMonthBeforeAnythingGrows) {
    person& p = w.official(2005, 3, 3, 19);
    p.skill0(10.0f);
    p.skills0(1.0f);
    EXPECT_THROW(person_month::growth(p, m), game_error);
    // At 19 with a rate of 1.0 the skill would have reached 10.1, so an unchanged 10.0 shows that
    // the missing row is found before this skill is touched.
    EXPECT_FLOAT_EQ(p.skill0(), 10.0f);
}

}  // namespace
