/*
 * Follows a rebellion through armies_month, from a commander's rising and the people who join it
 * to the battle against the realm's army, and then checks the building countdowns of
 * palaces_month. Two fixtures prepare the opposite ends of a rebellion: one has a commander ready
 * to rise, the other a rebel army already in the field. The same name, rarmy0, is a flag for the
 * army's existence in dns::flags and its troop count in dns::ints, so both have to be set and
 * checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/foreign_courts.h"
#include "fixtures/queued_random.h"
#include "fixtures/scripted_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "turn/month_phases.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

bool queued(const evententry& e) { return std::find(dns::events.begin(), dns::events.end(), e) != dns::events.end(); }

// An over-mighty commander of army 0 away from the capital.
struct rising_fixture {
    // The order of these members matters, as they are initialised from top to bottom: king and
    // commander are both created in w, so w must come first.
    world_builder w;
    person& king = w.ruler();
    person& commander = make_commander();

    person& make_commander() {
        person& c = w.official(2000, 3);
        c.isbahu = true;
        // Position 0 is the capital, where no rising starts; any test that needs one relies on the
        // commander standing elsewhere.
        c.pos(3);
        dns::ints.set("army0", 10000);
        return c;
    }
    // A person devoted to the commander and cool toward the ruler, free to move.
    person& admirer() {
        person& p = w.add(3, 30);
        p.loyalty.set(commander.id(), 80);
        p.loyalty.set(king.id(), -20);  // shown 10
        return p;
    }
};

TEST(Rising, NeverFromTheCapitalOrAtWar) {
    for (int variant = 0; variant < 2; ++variant) {
        rising_fixture f;
        if (variant == 0) f.commander.pos(0);
        if (variant == 1) dns::flags.set("onwar0", true);
        scripted_random draws({});  // not even the 0.1 draw is taken
        turn::armies_month();
        EXPECT_FALSE(dns::flags["rarmy0"]) << variant;
        EXPECT_EQ(f.commander.pjob(), 0);
    }
}

TEST(Rising, TheCommanderTakesAShareOfTheTroopsBySkill) {
    // The share falls in a straight line with skill, from all 10000 at skill 0 to 3000 at skill
    // 10000. Halfway, at 5000, it is 10000 * (1 - 0.7 * 0.5) = 6500. These troops leave army0, so
    // the total stays 10000.
    const std::pair<int, int> cases[] = {{10000, 3000}, {0, 10000}, {5000, 6500}};
    for (auto [skill, troops] : cases) {
        rising_fixture f;
        f.commander.ni[person::slot::skill1] = skill;
        // Just under the 0.1 chance of a rising.
        scripted_random draws({0.0999});
        turn::armies_month();
        ASSERT_TRUE(dns::flags["rarmy0"]);
        EXPECT_EQ(dns::ints["rarmy0"], troops) << skill;
        EXPECT_EQ(dns::ints["army0"], 10000 - troops);
        EXPECT_EQ(dns::ints["rarmyleader0"], f.commander.id());
        EXPECT_EQ(f.commander.pjob(), 20);
        EXPECT_EQ(f.commander.job(), 0);
        EXPECT_TRUE(f.commander.flags.contains(71));
        EXPECT_TRUE(queued({24, 0, f.commander.id()}));
    }
}

TEST(Rising, TheHouseAndTheLikeMindedJoinAndUnwillingPartnersAreLeft) {
    rising_fixture f;
    person& wife = f.w.spouse(f.commander);  // loyal to the ruler: stays and is divorced
    person& son = f.w.child(f.commander, &wife, 20, 3);
    person& admirer = f.admirer();
    person& betrothed = f.w.add(4, 30);  // the admirer's betrothed, not devoted to the commander
    // The bond is written on both persons by hand. The admirer leaves with the rebels, so the one
    // who stays must end with par at -1 and not point to a rebel.
    admirer.par(betrothed.id());
    betrothed.par(admirer.id());
    admirer.waitm(5);
    betrothed.waitm(5);
    person& bystander = f.w.add(3, 30);
    dns::cliveperson(true);
    queued_random draws({0.0});  // the rising; breaking the bonds draws too
    turn::armies_month();
    ASSERT_TRUE(dns::flags["rarmy0"]);
    EXPECT_EQ(son.pjob(), 22);
    EXPECT_EQ(admirer.pjob(), 22);
    EXPECT_EQ(admirer.pos(), 3);
    EXPECT_EQ(wife.pjob(), 0);
    EXPECT_EQ(wife.par(), -1);
    EXPECT_EQ(betrothed.pjob(), 0);
    EXPECT_EQ(betrothed.par(), -1);
    EXPECT_EQ(bystander.pjob(), 0);
    // The commander's list names every joiner with the title it had.
    const auto& list = f.commander.history.back();
    EXPECT_EQ(list.at(3), 506);
    // Three leading values, the type 506, then a title and an id for each joiner, which puts the
    // ids at 5 and 7. The exact size also proves that the wife, the betrothed and the bystander
    // are not listed.
    EXPECT_EQ(list.size(), 3u + 1u + 4u);
    EXPECT_EQ(list.at(5), son.id());
    EXPECT_EQ(list.at(7), admirer.id());
}

// Rebel army 0 in the field under leader l against the realm's army.
struct rebellion_fixture {
    world_builder w;
    person& king = w.ruler();
    person& leader = w.add(3, 40);
    person& follower = w.add(3, 30);

    rebellion_fixture(int rebels, int army, int leader_skill) {
        seat_foreign_generals(w);  // a death finds them seated and makes no new ones
        world_builder::hold_rank(leader, 20);
        world_builder::hold_rank(follower, 22);
        leader.ni[person::slot::skill1] = leader_skill;
        dns::flags.set("rarmy0", true);
        dns::ints.set("rarmy0", rebels);
        dns::ints.set("rarmyleader0", leader.id());
        dns::ints.set("army0", army);
        // Comes last, once both ranks are held, so that the refreshed holder maps include the
        // leader and the follower.
        dns::cliveperson(true);
    }
};

TEST(RebelBattle, BothAtAThousandTheRebelsAreDefeatedAndTheRanksReset) {
    // Equal strengths: nobody loses, both stay at 1000, the army has at least as many troops.
    rebellion_fixture f(1000, 1000, 1000);
    queued_random draws({});
    turn::armies_month();
    EXPECT_TRUE(queued({14, 0, 1}));
    EXPECT_FALSE(dns::flags["rarmy0"]);
    EXPECT_EQ(dns::ints["rarmy0"], 0);
    EXPECT_EQ(dns::ints["rarmyleader0"], -1);
    EXPECT_FALSE(f.leader.live());
    EXPECT_EQ(f.follower.pjob(), -1);
    // No commander and no officers: nobody to report, so no notice 16.
    EXPECT_TRUE(std::none_of(dns::events.begin(), dns::events.end(), [](const evententry& e) { return e[0] == 16; }));
}

TEST(RebelBattle, AStrongRebelArmyWins) {
    rebellion_fixture f(20000, 1000, 10000);
    queued_random draws({});
    turn::armies_month();
    // The last value of notice 14 is the outcome: 1 when the rebels are beaten, 2 when they win.
    // After a win the rebel army stays in being under its living leader.
    EXPECT_TRUE(queued({14, 0, 2}));
    EXPECT_TRUE(queued({50, 0}));
    EXPECT_TRUE(dns::flags["rarmy0"]);
    EXPECT_TRUE(f.leader.live());
}

TEST(RebelBattle, RebelsWithoutStrengthAreScatteredWithoutCorruptingTroops) {
    rebellion_fixture f(500, 3000, 0);  // a leader of skill 0: strength 0
    queued_random draws({});
    turn::armies_month();
    EXPECT_TRUE(queued({14, 0, 1}));
    EXPECT_EQ(dns::ints["army0"], 3000);
    EXPECT_EQ(dns::ints["rarmy0"], 0);
    EXPECT_FALSE(dns::flags["rarmy0"]);
}

TEST(RebelBattle, ALeaderlessRebelArmyIsStoodDownWithoutABattle) {
    rebellion_fixture f(5000, 3000, 1000);
    // Only the set of rank 20 holders is emptied; rarmyleader0 still names a living person. That
    // the army stands down shows that the phase looks for its leader among the rank holders and
    // does not rely on the stored id.
    dns::pjobp.find(20)->clear();
    turn::armies_month();
    EXPECT_FALSE(dns::flags["rarmy0"]);
    EXPECT_TRUE(dns::events.empty());
    EXPECT_EQ(dns::ints["army0"], 3000);
}

struct great_work_case {
    int ocex;
    std::vector<const char*> done;  // stage flags already set
    int gain;
    int expected_ocex;
    int event;
};

TEST(Palaces, TheGreatWorkRewardsTheLowestStageWaitingAndIsCapped) {
    // The gain is the scripted draw, and 95 + 11 = 106 is held at 100. A total of 8 reaches no
    // stage and gives notice 22, while 23 reaches the first. Notices do not run in step with
    // stages: three stages done gives 19, four gives 20.
    const great_work_case cases[] = {
        {0, {}, 8, 8, 22},
        {15, {}, 8, 23, 17},
        {95, {}, 11, 100, 17},  // several stages waiting: the lowest first
        {95, {"ocex0", "ocex1", "ocex2"}, 11, 100, 19},
        {90, {"ocex0", "ocex1", "ocex2", "ocex3"}, 11, 100, 20},
    };
    for (const great_work_case& c : cases) {
        world_builder w;
        w.ruler();
        dns::flags.set("pro24", true);
        dns::ints.set("waitpro24", 1);
        dns::ints.set("ocex", c.ocex);
        for (const char* flag : c.done) dns::flags.set(flag, true);
        scripted_random draws({static_cast<double>(c.gain)});
        turn::palaces_month();
        EXPECT_EQ(dns::ints["ocex"], c.expected_ocex) << c.ocex;
        EXPECT_EQ(dns::events, (std::vector<evententry>{{c.event}})) << c.ocex;
        EXPECT_FALSE(dns::flags["pro24"]);
    }
}

TEST(Palaces, AllStagesDoneBringsNewcomersToCourt) {
    world_builder w;
    person& king = w.ruler();
    load_text_tables();  // newcomers draw their names
    dns::flags.set("pro24", true);
    dns::ints.set("waitpro24", 1);
    dns::ints.set("ocex", 100);
    for (const char* flag : {"ocex0", "ocex1", "ocex2", "ocex3", "ocex4"}) dns::flags.set(flag, true);
    const size_t before = dns::persons.size();
    queued_random draws({});
    turn::palaces_month();
    ASSERT_EQ(dns::events.size(), 1u);
    const evententry& notice = dns::events[0];
    EXPECT_EQ(notice[0], 21);
    EXPECT_GE(notice.size(), 2u);
    EXPECT_LE(notice.size(), 4u);
    // Whatever follows the 21 in the notice stands for one newcomer each, between one and three of
    // them, so its length must match the growth in persons.
    EXPECT_EQ(dns::persons.size(), before + notice.size() - 1);
    EXPECT_EQ(king.history.back().at(3), 337);
}

TEST(Palaces, APalaceIsAnnouncedWhenItsCountdownEnds) {
    world_builder w;
    w.ruler();
    // An announcement needs both the flag and a countdown that ends now. pal2 has a countdown
    // without the flag and pal3 the flag without a countdown, so neither gives a notice.
    dns::flags.set("pal1", true);
    dns::ints.set("waitpal1", 1);
    dns::ints.set("waitpal2", 5);  // not decreed: not counted
    dns::flags.set("pal3", true);  // built long ago
    dns::flags.set("mpal0", true);
    turn::palaces_month();
    EXPECT_EQ(dns::events, (std::vector<evententry>{{6, 1}}));
    EXPECT_EQ(dns::ints["waitpal2"], 5);
    EXPECT_FALSE(dns::flags["mpal0"]);
}

}  // namespace
