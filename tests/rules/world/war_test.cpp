#include <gtest/gtest.h>

#include "fixtures/world_builder.h"
#include "rules/world/realm.h"
#include "world/dns.h"

namespace {

struct War : ::testing::Test {
    world_builder w;
    void troops(const std::string& key, int n) { dns::ints.set(key, n); }
    int troops(const std::string& key) { return dns::ints[key]; }
};

TEST_F(War, StrengthFollowsTheCommandersSecondSkill) {
    w.ruler();
    troops("army0", 1000);
    EXPECT_EQ(dns::getarmypow(0), 500);  // no commander counts skill 10
    person& general = w.official(2000, 3);
    general.skill1(60);
    EXPECT_EQ(dns::getarmypow(0), 3000);
    EXPECT_EQ(dns::getarmypowadd(0, 2000), 6000);

    troops("kingdom1army", 4000);
    EXPECT_EQ(dns::getkingdompow(1), 2000);  // a kingdom without a general: half its troops
}

TEST_F(War, PowerBackToTroopsCountsTheCommanderOnlyAtHome) {
    w.ruler();
    person& general = w.official(2100, 3);
    general.skill1(50);
    general.pos(8);
    EXPECT_EQ(dns::powtoarmynum(1, 2500), 1000);
    general.pos(0);
    EXPECT_EQ(dns::powtoarmynum(1, 2500), 5000);  // away from place 8: skill 10
    general.skill1(0);
    general.pos(8);
    EXPECT_EQ(dns::powtoarmynum(1, 2500), 0);  // skill 0 turns no troops into strength: defined, not a division by 0
}

TEST_F(War, LeaderlessRebelsAreStoodDown) {
    dns::flags.set("rarmy1", true);
    troops("rarmy1", 3000);
    EXPECT_EQ(dns::getrarmypow(1), 0);
    EXPECT_FALSE(dns::flags["rarmy1"]);
    person& leader = w.add();
    world_builder::hold_rank(leader, 21);
    leader.skill1(20);
    dns::flags.set("rarmy1", true);
    EXPECT_EQ(dns::getrarmypow(1), 3000);
    EXPECT_TRUE(dns::flags["rarmy1"]);
}

TEST_F(War, ForeignAndArmyLoyaltyTowardTheRuler) {
    person& king = w.ruler();
    EXPECT_EQ(dns::getkingdomlo(0), 0);  // empty throne
    person& khan = w.add();
    world_builder::hold_rank(khan, 80);
    khan.loyalty.set(king.id(), 10);
    EXPECT_EQ(dns::getkingdomlo(0), 40);  // shown loyalty toward the ruler
    EXPECT_EQ(dns::getkingdomlo(5), 40);  // any kingdom but 1 reads kingdom 0's ruler
    EXPECT_EQ(dns::getkingdomlo(1), 0);
    person& general = w.official(2000, 3);
    general.loyalty.set(king.id(), -50);
    EXPECT_EQ(dns::getarmylo(0), -20);
    EXPECT_EQ(dns::getarmylo(1), 0);
}

struct battle_case {
    int pow0, pow1, fpow, t0, t1, tf;
    int loss1, loss0, after0, after1, afterf;
};

TEST_F(War, BattleLossesAndTheThousandFloor) {
    const battle_case cases[] = {
        // equal strengths: nobody loses
        {1500, 1500, 0, 5000, 5000, 0, 0, 0, 5000, 5000, 0},
        // side 1 keeps 1,000, side 0 loses a fifth of its loss
        {2000, 1000, 0, 5000, 5000, 0, 4000, 800, 4200, 1000, 0},
        // the ally takes its share of the winner's loss
        {2000, 1000, 1000, 5000, 5000, 3000, 4000, 400, 4600, 1000, 2600},
        // side 0 never falls below 1,000
        {2000, 1000, 0, 1100, 5000, 0, 4000, 800, 1000, 1000, 0},
        // a weaker side 0: negative losses, both sides gain
        {1000, 2000, 0, 5000, 2000, 0, -1000, -200, 5200, 3000, 0},
        // a side of strength 0 loses down to the floor, the other nothing
        {2000, 0, 0, 5000, 4000, 0, 3000, 0, 5000, 1000, 0},
        {0, 2000, 500, 4000, 5000, 3000, 0, 3000, 1000, 5000, 3000},
        {0, 0, 0, 4000, 5000, 0, 0, 0, 4000, 5000, 0},
    };
    for (const auto& c : cases) {
        troops("a", c.t0);
        troops("b", c.t1);
        troops("f", c.tf);
        const auto losses = dns::cwar(c.pow0, c.pow1, c.fpow, "a", "b", "f");
        SCOPED_TRACE(testing::Message() << c.pow0 << " vs " << c.pow1 << " ally " << c.fpow);
        EXPECT_EQ(losses, (std::vector<int>{c.loss1, c.loss0}));
        EXPECT_EQ(troops("a"), c.after0);
        EXPECT_EQ(troops("b"), c.after1);
        EXPECT_EQ(troops("f"), c.afterf);
    }
}

}  // namespace
