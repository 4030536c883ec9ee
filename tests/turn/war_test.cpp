/*
 * Runs single phases of the month's war rules on a small built world and checks the global flags,
 * numbers and event queue they leave behind. The border phase decides declarations and raids and
 * fights a war that is already on; the outcome phase ends that war or, with none on, may start one
 * between the two foreign kingdoms. Armies, loyalties and flags are set first, then one phase is
 * called with its random draws scripted, so the draws must be listed in the order the rules take
 * them. A draw fires only when it is strictly below its chance, which is why many cases sit just
 * on either side of a limit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/foreign_courts.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "rules/world/realm.h"
#include "turn/month_phases.h"
#include "turn/war_people.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// Compares the whole entry, so the numbers after the event's type must match too, not just the
// type.
bool queued(const evententry& e) { return std::find(dns::events.begin(), dns::events.end(), e) != dns::events.end(); }

// A realm facing kingdom 0: neither side has a commander, so each side's strength is half its troops.
struct border_fixture {
    world_builder w;
    person& king = w.ruler();
    person& foreign = seat_foreign_ruler(w);
    // Members are initialised in the order they are declared, so this must stay below foreign: the
    // call runs once the throne has its holder. The comma expression only gives the call a value
    // to store.
    bool noted = (turn::note_foreign_ruler_of_month(0), true);
    void troops(int realm, int kingdom) {
        dns::ints.set("army0", realm);
        dns::ints.set("kingdom0army", kingdom);
    }
    // The foreign ruler's loyalty toward the ruler as the war rules read it.
    void loyalty(int shown) {
        // The war rules read 30 more than the stored loyalty here, so a wanted 0 is stored as -30.
        // The assertion catches a change to that offset, but it leaves only this helper and not
        // the calling test.
        foreign.loyalty.set(king.id(), shown - 30);
        ASSERT_EQ(dns::getkingdomlo(0), shown);
    }
};

// One month's setup and its expected result. With 1300 kingdom troops the strengths are 650
// against 500, exactly 1.3; 1100 gives 550, or 1.1, where the declaration roll is skipped and the
// raid roll comes straight after army growth.
struct decision_case {
    int kingdom_troops;  // against a realm army of 1000 (strength 500)
    int lo;
    std::vector<double> draws;  // army growth first
    bool war;
    bool raided;
};

TEST(BorderWar, DeclarationsAndRaidsByStrengthAndLoyalty) {
    const decision_case cases[] = {
        {1300, 0, {0.99, 0.5999}, true, false},           // exactly 1.3 times: a declaration is possible
        {1300, 0, {0.99, 0.6, 0.1199, 10}, false, true},  // chance 0.6 missed, then the raid chance 0.12
        {1300, 100, {0.99, 0.0, 0.0}, false, false},      // a loyal foreign ruler never attacks
        {1100, 0, {0.99, 0.1199, 10}, false, true},       // exactly 1.1 times: a raid is possible
        {1090, 0, {0.99}, false, false},                  // weaker still: no decision draws at all
    };
    for (const decision_case& c : cases) {
        // Built anew for each case, because a declared war leaves its flag and events behind and
        // the next case expects neither.
        border_fixture f;
        f.troops(1000, c.kingdom_troops);
        f.loyalty(c.lo);
        // Only 500 above the floor of 100000, and the treasury below holds just 300, so that one
        // raid runs into both limits.
        dns::ints.set("provpopu2", 100500);
        dns::ints.set("money", 300);
        scripted_random script({});
        for (double d : c.draws) script.push(d);
        turn::border_war_month(0);
        EXPECT_EQ(dns::flags["onwar0"], c.war) << c.kingdom_troops << " lo " << c.lo;
        EXPECT_EQ(queued({10, 0}), c.war);
        const bool raided =
            std::any_of(dns::events.begin(), dns::events.end(), [](const evententry& e) { return e[0] == 65; });
        EXPECT_EQ(raided, c.raided) << c.kingdom_troops << " lo " << c.lo;
        if (c.raided) {
            // The border province keeps its floor and the treasury stops at 0.
            EXPECT_EQ(dns::ints["provpopu2"], 100000);
            EXPECT_EQ(dns::ints["money"], 0);
        }
        // A declared war is fought in the same month.
        EXPECT_EQ(queued({11, 0, 2}) || queued({11, 0, 1}), c.war);
    }
}

// At 2500 against 500 and loyalty 0 the kingdom would be well past the 1.3 needed to declare war.
// Only the growth draw is scripted, as each of these flags stops the decision before its rolls.
TEST(BorderWar, ATreatyOrARebelArmyKeepsThePeace) {
    for (const char* flag : {"kingdom0s1", "kingdom0s2", "rarmy0"}) {
        border_fixture f;
        f.troops(1000, 5000);
        f.loyalty(0);
        dns::flags.set(flag, true);
        scripted_random draws({0.99});
        turn::border_war_month(0);
        EXPECT_FALSE(dns::flags["onwar0"]) << flag;
        EXPECT_TRUE(dns::events.empty()) << flag;
    }
}

// The kingdom's 50 against 500 is too weak for a declaration or raid of its own, so the second
// draw belongs to the commander. His loyalty of -100 pushes the chance to its cap: 0.0999 raids
// and 0.1 does not. The booty is (500 - 50) * 1.0 = 450, found both in the event and in the
// treasury.
TEST(BorderWar, TheCommandersRaidChanceIsCappedAtATenth) {
    for (double draw : {0.0999, 0.1}) {
        border_fixture f;
        f.troops(1000, 100);
        f.loyalty(0);
        person& commander = f.w.official(2000, 3);
        commander.ni[person::slot::skill1] = 1000;  // strength 500 against 50
        commander.loyalty.set(f.foreign.id(), -100);
        dns::ints.set("money", 0);
        const bool raids = draw < 0.1;
        scripted_random script({0.99, draw});
        if (raids) script.push(1.0);  // the booty: the whole difference of strength
        turn::border_war_month(0);
        EXPECT_EQ(queued({66, 0, 450}), raids) << draw;
        EXPECT_EQ(dns::ints["money"], raids ? 450 : 0);
    }
}

TEST(BorderWar, AnAllyThatStaysOutStillSharesTheWinnersLosses) {
    border_fixture f;
    f.troops(10000, 2000);
    // With the war already on, the phase goes to the battle instead of rolling for a declaration.
    dns::flags.set("onwar0", true);
    dns::flags.set("kingdom1s2", true);
    dns::ints.set("kingdom1army", 5000);
    scripted_random draws({0.99, 0.9});  // no growth; the ally does not join
    turn::border_war_month(0);
    EXPECT_TRUE(queued({11, 0, 1}));
    EXPECT_LT(dns::ints["kingdom1army"], 5000);
}

// Starts with the war under way, so the outcome phase has something to settle. The battle phase is
// not run, so the troops a test sets are the ones compared.
struct war_end_fixture : border_fixture {
    war_end_fixture() { dns::flags.set("onwar0", true); }
};

TEST(WarOutcome, TwiceTheStrengthWinsWithItsTermsAndTheCommandersReport) {
    war_end_fixture f;
    // A commander of 47 wins no admirers at court, so the report takes no draws of its own.
    person& commander = f.w.official(2000, 3, 3, 47);
    commander.ni[person::slot::skill1] = 1000;  // 2000 troops: strength 1000
    // Strength 1000 against 500 is exactly double, which already counts as a win.
    f.troops(2000, 1000);                        // kingdom: 500
    dns::cliveperson(true);
    dns::ints.set("money", 1000);
    scripted_random draws({0.5, 0.2, 0.5, 12});  // gain, tribute, the commander's report draw, prestige
    turn::war_outcome_month(0);
    EXPECT_FALSE(dns::flags["onwar0"]);
    EXPECT_EQ(dns::ints["money"], 1001000);
    EXPECT_EQ(dns::ints["rkingdom0m"], 100000);
    EXPECT_EQ(dns::ints["rkingdom0time"], 10);
    EXPECT_TRUE(queued({12, 0, commander.id(), 1000000, 100000}));
    EXPECT_EQ(commander.pos(), 0);
    EXPECT_TRUE(commander.flags.contains(21));
    EXPECT_FLOAT_EQ(commander.pre(), 12.0f);
}

// The kingdom has exactly twice the realm's strength in both rounds, so love alone decides. At 70
// the conquest event is queued, no draw is taken and the war flag stays set; at 69 it is an
// ordinary defeat that ends the war.
TEST(WarOutcome, ConquestByAForeignRulerInLoveElseDefeat) {
    for (int love : {70, 69}) {
        war_end_fixture f;
        f.troops(1000, 2000);  // 500 against 1000
        f.foreign.love.set(f.king.id(), love);
        dns::ints.set("money", -500);  // nothing to lose from a treasury in debt
        dns::ints.set("yearin", 0);
        // Both arms spell out the list type because a bare braced list cannot be an operand of the
        // conditional operator.
        scripted_random draws(love == 70 ? std::initializer_list<double>{} : std::initializer_list<double>{0.7, 0.3});
        turn::war_outcome_month(0);
        if (love == 70) {
            EXPECT_TRUE(queued({49, 0}));
            EXPECT_TRUE(dns::flags["onwar0"]);
        } else {
            EXPECT_FALSE(dns::flags["onwar0"]);
            EXPECT_TRUE(queued({15, 0, 0, 0}));
            // The loss is held at zero for a negative treasury, so the debt neither grows nor
            // shrinks.
            EXPECT_EQ(dns::ints["money"], -500);
            EXPECT_EQ(dns::ints["kingdom0time"], 10);
        }
    }
}

TEST(WarOutcome, ExhaustedArmiesEndByStrengthAndAVictoryWithoutReporterSkipsTheReport) {
    for (int kingdom_troops : {1000, 900}) {
        war_end_fixture f;
        f.troops(1000, kingdom_troops);  // realm 500 against 500 or 450: both exhausted
        // Equal strengths: a victory (no reporter: no notice 12); the realm weaker would lose.
        scripted_random draws({0.5, 0.2});
        turn::war_outcome_month(0);
        EXPECT_FALSE(dns::flags["onwar0"]);
        EXPECT_EQ(dns::ints["rkingdom0time"], 10);
        EXPECT_TRUE(std::none_of(dns::events.begin(), dns::events.end(), [](const evententry& e) { return e[0] == 12; }));
    }
    // The reverse case: 450 against 500 is far from double, so exhaustion ends the war and the
    // weaker realm loses. The term is then set on kingdom0time, where a victory sets
    // rkingdom0time.
    war_end_fixture f;
    f.troops(900, 1000);
    scripted_random draws({0.5, 0.2});
    turn::war_outcome_month(0);
    EXPECT_EQ(dns::ints["kingdom0time"], 10);
}

// Equal armies give the realm a victory, which takes the hostage. Of the four children, the
// youngest was not placed at 20 with the others and the next is recorded in kingdom0t4 as sent, so
// the choice falls back to the second, who gets pjob 85 and is moved to position 0.
TEST(WarOutcome, TheHostageIsTheLastChildAtHomeButNeverTheOneSent) {
    war_end_fixture f;
    person& spouse = f.w.spouse(f.foreign);
    person& first = f.w.child(f.foreign, &spouse, 20, 3);
    person& second = f.w.child(f.foreign, &spouse, 18, 4);
    person& sent = f.w.child(f.foreign, &spouse, 17, 3);
    person& away = f.w.child(f.foreign, &spouse, 16, 3);
    for (person* c : {&first, &second, &sent}) c->pos(20);
    dns::ints.set("kingdom0t4", sent.id());
    f.troops(1000, 1000);
    scripted_random draws({0.5, 0.2});
    turn::war_outcome_month(0);
    EXPECT_EQ(second.pjob(), 85);
    EXPECT_EQ(second.pos(), 0);
    EXPECT_EQ(first.pjob(), 0);
    EXPECT_EQ(sent.pjob(), 0);
    EXPECT_EQ(away.pjob(), 0);
}

TEST(KingdomsWar, OnlyATreatyHolderStartsItAndTheAttackedAllyAsksForSupport) {
    for (bool treaty : {false, true}) {
        border_fixture f;
        person& other = f.w.add(3, 40);
        world_builder::hold_rank(other, 90);
        dns::ints.set("kingdom0army", 13000);
        dns::ints.set("kingdom1army", 10000);
        f.foreign.loyalty.set(other.id(), 0);
        if (treaty) {
            dns::flags.set("kingdom0s1", true);
            dns::flags.set("kingdom1s2", true);
        }
        scripted_random draws(treaty ? std::initializer_list<double>{0.0} : std::initializer_list<double>{});
        turn::war_outcome_month(0);
        EXPECT_EQ(dns::flags["kingdomwar"], treaty);
        EXPECT_EQ(queued({63, 0, 1}), treaty);
        EXPECT_EQ(queued({60, 0}), treaty);
    }
}

TEST(KingdomsWar, TheBattleEndsWhenOneSideIsTwiceAsStrong) {
    border_fixture f;
    person& other = f.w.add(3, 40);
    // Rank 90 is the throne of kingdom 1; the fixture seats only kingdom 0's ruler.
    world_builder::hold_rank(other, 90);
    dns::flags.set("kingdomwar", true);
    // Four times the troops leaves a wide margin over the double strength that ends the war, so
    // the result does not hang on an exact limit.
    dns::ints.set("kingdom0army", 20000);
    dns::ints.set("kingdom1army", 5000);
    turn::kingdoms_war_month();
    EXPECT_FALSE(dns::flags["kingdomwar"]);
    // The realm's own ruler gets the history entry, though the realm took no part in the fighting.
    EXPECT_EQ(f.king.history.back().at(3), 567);
    EXPECT_EQ(f.king.history.back().at(4), 0);
}

}  // namespace
