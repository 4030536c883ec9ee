/*
 * Runs one month of the court of kingdom 0 and checks what it leaves behind. The tests place
 * persons in a built world, plant counters and marks in dns::ints and dns::flags under keys that
 * carry the kingdom's number, call turn::foreign_court_month(0), and then read ranks, partners,
 * dns::events and histories. Scripted draws must be alive while that call runs.
 */
#include <gtest/gtest.h>

#include "fixtures/foreign_courts.h"
#include "fixtures/queued_random.h"
#include "fixtures/scripted_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "turn/month_phases.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// A realm with a ruler and a foreign ruler of kingdom 0 at place 20.
struct court_fixture {
    world_builder w;
    // Members initialise in declaration order, so this comma expression loads the tables after w
    // is built and before the two rulers below are created. Moving it below them would load the
    // tables too late.
    bool texts = (load_text_tables(), true);  // new persons draw their names
    person& king = w.ruler();
    person& foreign = seat_foreign_ruler(w);
    // A married foreign ruler, so the spouse step leaves the court alone.
    void marry_foreign_ruler() {
        person& s = w.spouse(foreign);
        world_builder::hold_rank(s, 86);
    }
};

TEST(ForeignCourtMonth, AnUnmarriedForeignRulerGetsASpouseUnlessInLove) {
    for (bool in_love : {false, true}) {
        court_fixture c;
        person& beloved = c.w.add(4, 30);
        if (in_love) c.foreign.love.set(beloved.id(), 80);
        const size_t before = dns::persons.size();
        queued_random draws({});
        turn::foreign_court_month(0);
        if (in_love) {
            EXPECT_EQ(dns::persons.size(), before);
            EXPECT_EQ(c.foreign.par(), -1);
            continue;
        }
        ASSERT_EQ(dns::persons.size(), before + 1);
        person* spouse = dns::find_person(c.foreign.par());
        ASSERT_NE(spouse, nullptr);
        EXPECT_EQ(spouse->par(), c.foreign.id());
        EXPECT_EQ(spouse->sex(), 4);
        EXPECT_EQ(spouse->pjob(), 86);
        EXPECT_EQ(spouse->pos(), 20);
        EXPECT_EQ(spouse->history.front().at(3), 5);
    }
}

TEST(ForeignCourtMonth, OnlyTheFirstLivingSonIsConsidered) {
    court_fixture c;
    c.marry_foreign_ruler();
    // The daughter comes first and the dead son second, so picking simply the first child or the
    // first son would fail here. The living son of 20 is married, and his brother of 18 is passed
    // over.
    person& daughter = c.w.child(c.foreign, nullptr, 20, 4);
    person& dead_son = c.w.child(c.foreign, nullptr, 22, 3);
    dead_son.live(false);
    person& son = c.w.child(c.foreign, nullptr, 20, 3);
    person& younger_son = c.w.child(c.foreign, nullptr, 18, 3);
    queued_random draws({});
    turn::foreign_court_month(0);
    EXPECT_EQ(daughter.par(), -1);
    EXPECT_NE(son.par(), -1);
    EXPECT_EQ(younger_son.par(), -1);
    EXPECT_EQ(dns::person_at(son.par()).pjob(), 86);
}

TEST(ForeignCourtMonth, EnvoysGoHomeWhenTheirStayEnds) {
    court_fixture c;
    c.marry_foreign_ruler();
    person& prince = c.w.child(c.foreign, nullptr, 25, 3);
    world_builder::hold_rank(prince, 82);
    person& envoy = c.w.add(3, 40);
    world_builder::hold_rank(envoy, 82);
    dns::cliveperson(true);
    // One month is left, so this call counts the stay down to 0 and ends both postings. The
    // ruler's son returns to rank 81, the unrelated envoy to 86.
    dns::ints.set("kingdom0onenvoy", 1);
    turn::foreign_court_month(0);
    EXPECT_EQ(prince.pjob(), 81);
    EXPECT_EQ(envoy.pjob(), 86);
    EXPECT_EQ(prince.pos(), 20);
    EXPECT_EQ(envoy.pos(), 20);
    EXPECT_EQ(dns::ints["kingdom0onenvoy"], 0);
    EXPECT_EQ(dns::events, (std::vector<evententry>{{5, 0, prince.id()}, {5, 0, envoy.id()}}));
}

TEST(ForeignCourtMonth, AnEnvoyLeavesAtOnceAtWarAndStaysInPeace) {
    for (bool at_war : {false, true}) {
        court_fixture c;
        c.marry_foreign_ruler();
        person& envoy = c.w.add(3, 40);
        world_builder::hold_rank(envoy, 82);
        dns::cliveperson(true);
        // Peace takes one month off and leaves 3 with the rank still 82; war drops the count
        // straight to 0.
        dns::ints.set("kingdom0onenvoy", 4);
        dns::flags.set("onwar0", at_war);
        turn::foreign_court_month(0);
        EXPECT_EQ(envoy.pjob(), at_war ? 86 : 82) << at_war;
        EXPECT_EQ(dns::ints["kingdom0onenvoy"], at_war ? 0 : 3);
    }
}

TEST(ForeignCourtMonth, MissionsUnderWayAreDroppedByAWar) {
    court_fixture c;
    c.marry_foreign_ruler();
    // A count of 1 brings a mission to its outcome this month, as in the treaty test below. War
    // has to cancel it first, so no event may appear.
    dns::ints.set("waitkingdom0t0", 1);
    dns::flags.set("kingdom0t0", true);
    dns::flags.set("kingdom0t3", true);
    dns::flags.set("onwar0", true);
    turn::foreign_court_month(0);
    EXPECT_EQ(dns::ints["waitkingdom0t0"], 0);
    EXPECT_FALSE(dns::flags["kingdom0t0"]);
    EXPECT_FALSE(dns::flags["kingdom0t3"]);
    EXPECT_TRUE(dns::events.empty());
}

TEST(ForeignCourtMonth, ATreatyMissionWinsItsTreatyWhichExpiresAfterTenYears) {
    court_fixture c;
    c.marry_foreign_ruler();
    c.foreign.loyalty.set(c.king.id(), 100);  // a score well above 1
    dns::ints.set("waitkingdom0t0", 1);
    dns::flags.set("kingdom0t1", true);
    {
        scripted_random draws({1});
        turn::foreign_court_month(0);
    }
    EXPECT_TRUE(dns::flags["kingdom0s1"]);
    EXPECT_FALSE(dns::flags["kingdom0t1"]);
    // The month it is won already counts toward its ten years.
    EXPECT_EQ(dns::ints["waitkingdom0s1"], 119);
    EXPECT_EQ(dns::events, (std::vector<evententry>{{68, 0, 0}}));
    EXPECT_EQ(c.king.history.back().at(3), 296);
    dns::events.clear();
    // Jumps over the months between: one more call takes the count from 1 to 0 and the treaty
    // lapses. The 119 above is 10 times 12 months less the month just run.
    dns::ints.set("waitkingdom0s1", 1);
    turn::foreign_court_month(0);
    EXPECT_FALSE(dns::flags["kingdom0s1"]);
    EXPECT_EQ(dns::events, (std::vector<evententry>{{7, 0, 1}}));
    EXPECT_EQ(c.king.history.back().at(3), 824);
}

TEST(ForeignCourtMonth, AThroneMissionByAWomanAlwaysFails) {
    court_fixture c;
    c.marry_foreign_ruler();
    person& sent = c.w.add(4, 30);
    // The same key is used in two stores: dns::ints holds the id of the person sent, dns::flags
    // marks the mission as under way.
    dns::ints.set("kingdom0t4", sent.id());
    dns::ints.set("waitkingdom0t0", 1);
    dns::flags.set("kingdom0t4", true);
    // With so high a skill, the failure cannot be put down to a weak sender.
    sent.ni[person::slot::skill0] = 10000;
    queued_random draws({});
    turn::foreign_court_month(0);
    EXPECT_FALSE(sent.live());
    EXPECT_TRUE(c.foreign.live());
    EXPECT_EQ(dns::events.back(), (evententry{71, 0, sent.id(), 1}));
    EXPECT_EQ(c.king.history.back().at(3), 313);
}

TEST(ForeignCourtMonth, AThroneMissionToAnEmptyThroneAlwaysSucceedsForAMan) {
    world_builder w;
    load_text_tables();
    person& king = w.ruler();
    person& sent = w.add(3, 30);
    dns::ints.set("kingdom0t4", sent.id());
    dns::ints.set("waitkingdom0t0", 1);
    dns::flags.set("kingdom0t4", true);
    // Even a first draw of 99 does not spoil the mission; the second, 5, comes back as blacknum.
    scripted_random draws({99, 5});
    turn::foreign_court_month(0);
    EXPECT_TRUE(sent.live());
    EXPECT_EQ(sent.pjob(), 80);
    EXPECT_EQ(sent.blacknum(), 5);
    EXPECT_EQ(dns::events.back(), (evententry{71, 0, sent.id(), 0}));
    EXPECT_EQ(king.history.back().at(3), 312);
}

}  // namespace
