#include "turn/turn_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "fixtures/records.h"
#include "fixtures/steady_random.h"
#include "game/opening.h"
#include "rules/banquets/banquets.h"
#include "rules/justice/petitions.h"
#include "shell/resources.h"
#include "turn_world.h"
#include "world/holders.h"
#include "world/proposal.h"

namespace {

// What is staged for the next month, one of each type: kind 8 with the accused as its second person (a charge, the
// filer's banquet for the accused, a companion request, a report).
applyrecord staged(int filer, int accused) { return {8, filer, accused}; }

// Petitions pending before the ruler, and others staged during the month for the next one. The accusations
// charge accused; the filer hosts a banquet, asks for an audience and sends a report.
void file_petitions(int filer, int accused) {
    for (int type = 0; type < 5; ++type) dns::tempapply[type] = {staged(filer, accused)};
    dns::apply[0] = {{0, filer, accused}};
    dns::apply[1] = {{1, filer, accused}};
    dns::apply[2] = {{4, filer}, {}};  // an answered entry is neither held nor refused
    dns::apply[3] = {{}, {7, filer}};
    dns::apply[4] = {{4, filer, 104}};
}

TEST(TurnDriver, SettlesTheMonthsPetitions) {
    turn_world t;
    const int f = t.kings[0]->id();
    const int accused = t.kings[1]->id();
    file_petitions(f, accused);
    t.king.age(30);
    root::shownext();

    // Unanswered accusations and requests are refused; the banquet request is held without the player.
    const int king = t.king.id();
    const int title0 = t.kings[0]->rejobint(false);
    const int title1 = t.kings[1]->rejobint(false);
    EXPECT_EQ(history_of_type(t.king, 54),
              (std::vector<std::vector<int>>{{54, 0, title0, f, title1, accused, 0, 0, 0, king, 1}}));
    EXPECT_EQ(history_of_type(t.king, 55),
              (std::vector<std::vector<int>>{{55, 1, title0, f, title1, accused, 0, 0, 0, king, 1}}));
    EXPECT_EQ(history_of_type(t.king, 57), (std::vector<std::vector<int>>{{57, 7, title0, f, 0, 0, 0, 0, 1}}));
    EXPECT_EQ(dns::partycontent, (std::vector<int>{4, f}));
    EXPECT_EQ(std::find(dns::partyp.begin(), dns::partyp.end(), king), dns::partyp.end());
    // The staged petitions become the pending ones; reports and gifts are dropped and keep no staging.
    for (int type : {0, 1, 2, 3}) {
        EXPECT_EQ(dns::apply[type], (std::vector<applyrecord>{staged(f, accused)})) << type;
        EXPECT_TRUE(dns::tempapply[type].empty()) << type;
    }
    EXPECT_TRUE(dns::apply[4].empty());
    EXPECT_EQ(dns::tempapply[4], (std::vector<applyrecord>{staged(f, accused)}));
    EXPECT_EQ(root::month(), 6);
}

TEST(TurnDriver, StagedPetitionsSurviveAFailureAfterTheirSwap) {
    turn_world t;
    const int f = t.kings[0]->id();
    file_petitions(f, t.kings[1]->id());
    // A ruler record that is missing: the refusals and the death roll fail on it, after every list was swapped.
    dns::jobp.obtain(1).clear();
    dns::jobp.obtain(1).add(999);
    platform::log_capture log;
    root::shownext();
    // The first refusal and the death roll each fail on it and are reported.
    EXPECT_EQ(turn_world::reports(log, "applys_"), 2);
    for (int type : {0, 1, 3})
        EXPECT_EQ(dns::apply[type], (std::vector<applyrecord>{staged(f, t.kings[1]->id())})) << type;
    EXPECT_TRUE(dns::apply[4].empty());
    // The month still runs and the calendar moves on.
    EXPECT_EQ(root::month(), 6);
}

TEST(TurnDriver, ABanquetRequestThatCannotBeReadIsPurgedAndTheNextOnesAreStillHeld) {
    turn_world t;
    const int f = t.kings[0]->id();
    // A wedding request that names nobody to marry is bad data.
    dns::apply[2] = {{7, f}, {4, f}};
    platform::log_capture log;
    root::shownext();
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.rfind("clearapplys: 2 ", 0) == 0; }),
              1);
    EXPECT_EQ(turn_world::reports(log, "applys_"), 0);
    EXPECT_EQ(dns::partycontent, (std::vector<int>{4, f}));
    EXPECT_EQ(root::month(), 6);
}

TEST(TurnDriver, ABanquetRequestThatPassesThePurgeAndFailsWhenHeldLeavesTheNextOnesHeld) {
    turn_world t;
    const int f = t.kings[0]->id();
    // A co-hosted gathering that names no co-host: nobody is missing, but its guests cannot be listed.
    dns::apply[2] = {{5, f}, {4, f}};
    platform::log_capture log;
    root::shownext();
    EXPECT_EQ(turn_world::reports(log, "applys_"), 1);
    EXPECT_EQ(dns::partycontent, (std::vector<int>{4, f}));
    EXPECT_EQ(root::month(), 6);
}

TEST(TurnDriver, PetitionsStagedDuringABanquetArriveWithoutTheFilingsEffects) {
    turn_world t;
    person& accuser = t.w.official(24, 2);
    person& accused = t.w.official(37, 3);
    accused.isbahu = true;  // filed, the charge would be quashed at once
    dns::cliveperson(false);
    root::onparty = true;
    dns::fileorstage(0, {3, accuser.id(), accused.id(), 0});
    root::onparty = false;
    root::shownext();
    EXPECT_EQ(dns::apply[0], (std::vector<applyrecord>{{3, accuser.id(), accused.id(), 0}}));
    EXPECT_EQ(accused.getloyalty(accuser.id()), 0);
    EXPECT_FALSE(has_record_of_type(accused, 87));
}

TEST(TurnDriver, ARulerDyingInMonthTwelveKeepsTheMonth) {
    turn_world t;
    dns::ints.set("month", 12);
    t.king.age(85);
    person& a = t.w.add(3, 20);
    a.birthm(12);
    dns::cliveperson(true);
    file_petitions(a.id(), t.kings[1]->id());
    {
        // Old age: the roll's draw is below the death rate.
        steady_random draws({}, 0.0f);
        root::shownext();
    }
    EXPECT_FALSE(t.king.live());
    EXPECT_EQ(t.s.ui.text_of(scene_stage::in_this1("enter/Image/Text")), dns::af.at("kingdeadt0"));
    EXPECT_EQ(root::month(), 12);
    EXPECT_EQ(a.age(), 20);  // no month was lived
    for (const auto& list : dns::apply) EXPECT_TRUE(list.empty());
}

TEST(TurnDriver, DeathRollsByAgeYearAndHeir) {
    struct row {
        const char* what;
        int age, year;
        bool tag0, tag17, heir;
        bool dies;
    };
    const row rows[] = {
        {"first year, ill and old", 70, 1, false, true, true, false},
        {"first year, frail", 70, 1, true, false, true, true},
        {"79 without an heir of age", 79, 3, true, true, false, false},
        {"79 with a daughter of 16", 79, 3, false, false, true, true},
        {"80 without an heir", 80, 3, false, false, false, true},
        {"46 and frail", 46, 3, true, true, true, false},
    };
    for (const auto& r : rows) {
        turn_world t;
        dns::ints.set("year", r.year);
        t.king.age(r.age);
        if (r.tag0) t.king.tags.add(0);
        if (r.tag17) t.king.tags.add(17);
        if (r.heir) t.w.child(t.king, nullptr, 16, 4);
        dns::cliveperson(true);
        {
            steady_random draws({}, 0.0f);  // every roll that is taken fires
            root::shownext();
        }
        EXPECT_EQ(!t.king.live(), r.dies) << r.what;
        EXPECT_EQ(root::month(), r.dies ? 5 : 6) << r.what;
    }
}

TEST(TurnDriver, TheTutorialsNextMonthStepFiresAtTheTurnsStart) {
    for (bool tutorial : {true, false}) {
        turn_world t;
        // The new game's question on the tutorial: its no answer starts it, its yes answer declines it.
        tutorial ? root::startevent4() : root::startevent3();
        t.settle();
        platform::ui::view& arrow = t.s.panel("tutor5");
        arrow.show();  // the arrow at the next-month button, left by the step before
        // The month's own save keeps the step, so a game loaded afterwards does not repeat it.
        int saves = 0;
        bool saved_step = false;
        save_probe::at_start = [&] {
            ++saves;
            saved_step = dns::flags["tutor31"];
        };
        platform::log_capture log;
        root::shownext();
        EXPECT_EQ(dns::flags["tutor31"], tutorial);
        EXPECT_EQ(arrow.active(), !tutorial);  // until the main screen comes back at the month's end
        t.settle();
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(saved_step, tutorial);
        root::shownext();
        EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "tutor: 31"), tutorial ? 1 : 0);
    }
}

TEST(TurnDriver, TheYearTurnsBeforeTheAccounts) {
    turn_world t;
    dns::ints.set("month", 12);
    root::shownext();
    EXPECT_EQ(root::month(), 1);
    EXPECT_EQ(root::year(), 3);
}

TEST(TurnDriver, ForeignThronesAreRefilledBeforeThePetitions) {
    turn_world t;
    t.kings[1]->live(false);
    dns::cliveperson(true);
    ASSERT_EQ(dns::kingdom1id(), -1);
    root::shownext();
    EXPECT_NE(dns::kingdom1id(), -1);
    EXPECT_NE(dns::kingdom1id(), t.kings[1]->id());
}

TEST(TurnDriver, AProposalWhosePersonIsGoneLeavesTheTableUnchargedAtTheMonthsStart) {
    turn_world t;
    person& minister = t.w.official(48, 3);
    dns::cliveperson(true);
    // A palace for the holder of rank 2, whose record is gone: the month's sweep would keep the proposal.
    dns::pjobp.obtain(2).push_back(99);
    auto p = std::make_shared<pro>();
    p->pid = minister.id();
    p->content = std::vector<int>{7, 2};
    dns::pros.set(0, p);
    dns::ints.set("nowpro", 0);
    root::shownext();
    // The month's new proposals may take the free id 0 again.
    for (const auto& [id, q] : dns::pros) EXPECT_NE(q, p);
    EXPECT_EQ(dns::ints["nowpro"], -1);
    EXPECT_FALSE(has_record_of_type(minister, 817));
    EXPECT_FALSE(dns::flags["pal2"]);
    EXPECT_FALSE(has_record_of_type(t.king, 25));
}

}  // namespace

namespace {

TEST(TurnDriver, AMonthsDebatePersuadesWhileThePointsLastAndEnactsWhenItPasses) {
    turn_world t;
    // Mending the palace city: opposed by 100 less the loyalty toward the ruler. Two agree; posts 13, 24 and 37
    // oppose by 15 each: the earliest of the lowest, post 13, is persuaded, and needs three persuasions.
    std::map<int, person*> seat;
    for (int post : dns::gover) {
        person& o = t.w.official(post, 2);
        o.loyalty.set(t.king.id(), post >= 13 ? 55 : 70);
        seat[post] = &o;
    }
    dns::cliveperson(true);
    auto p = std::make_shared<pro>();
    p->pid = seat[11]->id();
    p->content = std::vector<int>{6};
    dns::pros.set(0, p);
    dns::ints.set("nowpro", 0);
    root::setmoney(10000000);

    // Twelve points pay for two: the proposal stays under debate.
    root::sethp(12);
    root::shownext();
    EXPECT_EQ(p->talk.get_or(seat[13]->id(), 0), 2);
    EXPECT_EQ(p->talk.get_or(seat[24]->id(), -1), 0);
    EXPECT_EQ(dns::ints["goveropp13"], 5);
    EXPECT_EQ(dns::ints["nowpro"], 0);
    EXPECT_FALSE(has_record_of_type(*seat[11], 817));

    // The next month's first persuasion carries it.
    root::sethp(12);
    root::shownext();
    EXPECT_EQ(p->talk.get_or(seat[13]->id(), 0), 3);
    EXPECT_TRUE(has_record_of_type(*seat[11], 817));
    for (const auto& [id, q] : dns::pros) EXPECT_NE(q, p);
    EXPECT_EQ(dns::ints["nowpro"], -1);
}

}  // namespace
