#include "turn/month_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "shell/main_screen.h"
#include "shell/resources.h"
#include "shell/screen_calls.h"
#include "turn/turn_driver.h"
#include "turn_world.h"
#include "world/holders.h"

namespace {

// The names of the recorded screen requests of the flow, in order.
std::vector<std::string> flow_calls() {
    turn_world::settle();
    std::vector<std::string> out;
    for (const auto& c : screen_calls::all())
        if (c.name == "savegame" || c.name == "showalllog0" || c.name == "showkeju") out.push_back(c.name);
    // The main screen comes last in the flow when it comes at all.
    if (main_screen_count() == 1) out.push_back("showmain");
    return out;
}

TEST(MonthFlow, AMonthWithinTheYearGoesFromThePetitionsToTheMainScreen) {
    turn_world t;
    t.king.tags.add(0);
    dns::ints.set("hp", 2);
    root::shownext();

    EXPECT_FALSE(t.s.shown("enterwithrect"));  // no yearly accounts
    EXPECT_EQ(flow_calls(), (std::vector<std::string>{"savegame", "showalllog0", "showmain"}));
    EXPECT_EQ(screen_calls::last("savegame")->texts, (std::vector<std::string>{"addday1"}));
    EXPECT_EQ(dns::helps["savefunc"], "addday1");
    EXPECT_EQ(root::hp(), 15);
    EXPECT_TRUE(dns::ongame);
}

TEST(MonthFlow, TheFirstMonthOfAYearOpensWithTheAccounts) {
    turn_world t;
    dns::ints.set("month", 12);
    root::setmoney(5000);
    dns::helps.set("yearin", "田赋 1000");
    dns::helps.set("yearout", "俸禄 400");
    root::shownext();

    const std::string report = scene_stage::in_this1("enterwithrect/Image/Text/content");
    ASSERT_TRUE(t.s.shown("enterwithrect"));
    EXPECT_EQ(t.s.ui.text_of(report), dns::af.at("yearin") + "\n\n田赋 1000");
    EXPECT_TRUE(flow_calls().empty());
    t.s.click("enterwithrect/Image/enterbt");
    EXPECT_EQ(t.s.ui.text_of(report), dns::af.at("yearout") + "\n\n俸禄 400");
    EXPECT_TRUE(flow_calls().empty());
    t.s.click("enterwithrect/Image/enterbt");
    EXPECT_EQ(flow_calls(), (std::vector<std::string>{"savegame", "showalllog0", "showmain"}));
}

TEST(MonthFlow, SkipModeAsksForTheNextMonthInsteadOfTheMainScreen) {
    turn_world t;
    root::onskip = true;
    int asked = 0;
    root::register_call("showskip", [&asked](const root::callarg&) { ++asked; });
    root::shownext();
    turn_world::settle();
    root::unregister_call("showskip");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(main_screen_count(), 0);
}

TEST(MonthFlow, TheExaminationEveryThirdAprilUnderThePolicy) {
    struct row {
        int month;
        bool policy;
        int counter;
        int counter_after;
        bool held;
    };
    const row rows[] = {
        {4, true, 1, 3, true},    // due this year
        {4, true, 2, 1, false},   // next year
        {4, true, 0, 3, true},    // just decreed
        {4, false, 1, 1, false},  // no policy: the counter rests
        {5, true, 1, 1, false},   // only in April
    };
    for (const auto& r : rows) {
        turn_world t;
        dns::ints.set("month", r.month);
        dns::flags.set("pro0", r.policy);
        dns::ints.set("kejutime", r.counter);
        root::addday2();
        EXPECT_EQ(dns::ints["kejutime"], r.counter_after) << r.month << " " << r.counter;
        // The examination's tip, its screen and its close button come before the main screen.
        EXPECT_EQ(t.s.ui.is_shown(scene_stage::in_this1("helps")), r.held) << r.month << " " << r.counter;
        if (r.held) {
            EXPECT_EQ(t.s.ui.text_of(scene_stage::in_this1("helps/Image/Text")), dns::af.at("showkeju"));
            EXPECT_EQ(main_screen_count(), 0);
            t.s.click("helps");
            EXPECT_TRUE(t.s.shown("keju"));
            t.s.click("keju/bts/enterbt");
            EXPECT_FALSE(t.s.shown("keju"));
        }
        // Either way the month ends on the main screen.
        EXPECT_EQ(main_screen_count(), 1);
    }
}

TEST(MonthFlow, ALoadResumesAtTheRefillAndShowsTheSavedEvents) {
    turn_world t;
    dns::helps.set("savefunc", "addday1");
    dns::ints.set("hp", 0);
    dns::events = {{8}};
    root::namedcall(dns::helps["savefunc"]);

    EXPECT_EQ(root::hp(), 10);
    EXPECT_TRUE(dns::events.empty());
    EXPECT_TRUE(t.s.shown("enterwithbt"));
    EXPECT_FALSE(dns::ongame);
    EXPECT_EQ(main_screen_count(), 0);
    t.s.click("enterwithbt/Image/enterbt");
    t.loop.advance_seconds(0.1);
    EXPECT_EQ(main_screen_count(), 1);
    EXPECT_TRUE(dns::ongame);
    EXPECT_EQ(screen_calls::count("showalllog0"), 0);  // the month log is not shown again
}

TEST(MonthFlow, TheRefillGivesTheRulersAllowanceAndGoesOnToTheEvents) {
    turn_world t;
    t.king.tags.add(0);
    t.king.tags.add(17);  // ill: half the allowance
    dns::ints.set("hp", 0);
    platform::log_capture log;
    root::addday1();
    EXPECT_EQ(root::hp(), 7);
    EXPECT_EQ(turn_world::reports(log, "addday1"), 0);
    EXPECT_EQ(main_screen_count(), 1);
}

// ---- yearly accounts ----

TEST(YearlyAccounts, IncomeThenExpensesAndAnEmptyTreasuryEndsTheReign) {
    struct row {
        long long money;
        int in, out;
        long long after;
        bool ends;
    };
    const row rows[] = {
        {100, 50, 200, 0, true},   // cannot pay: nothing is left
        {100, 100, 200, 0, true},  // exactly the expenses: nothing is left either
        {1000, 0, 200, 800, false},
        {1999999990, 100, 0, 2000000000, false},  // the treasury's cap
    };
    for (const auto& r : rows) {
        turn_world t;
        root::setmoney(r.money);
        dns::ints.set("yearin", r.in);
        dns::ints.set("yearout", r.out);
        root::showyearmoney();
        t.s.click("enterwithrect/Image/enterbt");
        t.s.click("enterwithrect/Image/enterbt");
        turn_world::settle();
        EXPECT_EQ(root::money(), r.after) << r.money;
        // The reign's end is the next event shown (its answer ends the game); otherwise the month goes on.
        EXPECT_EQ(t.s.shown("enterwithbt"), r.ends) << r.money;
        EXPECT_EQ(main_screen_count(), r.ends ? 0 : 1) << r.money;
        EXPECT_EQ(count_records_of_type(t.king, 451), r.ends ? 1 : 0) << r.money;
        EXPECT_EQ(screen_calls::count("savegame"), 1) << r.money;
    }
}

TEST(YearlyAccounts, TributeYearsCountDownAndEndAtZero) {
    turn_world t;
    root::setmoney(1000);
    dns::ints.set("rkingdom0time", 1);
    dns::ints.set("rkingdom0m", 500);
    dns::ints.set("rkingdom1m", 300);  // no years left: untouched
    dns::ints.set("kingdom1time", 3);
    dns::ints.set("kingdom1m", 200);
    root::showyearmoney1();
    EXPECT_EQ(dns::ints["rkingdom0time"], 0);
    EXPECT_EQ(dns::ints["rkingdom0m"], 0);
    EXPECT_EQ(dns::ints["rkingdom1time"], 0);
    EXPECT_EQ(dns::ints["rkingdom1m"], 300);
    root::showyearmoney2();
    EXPECT_EQ(dns::ints["kingdom1time"], 2);
    EXPECT_EQ(dns::ints["kingdom1m"], 200);
}

// ---- birthdays and petitions of favourites ----

struct favourites_world : turn_world {
    // A living favourite of the ruler: loves the ruler at love, loyal (shown loyalty 30).
    person& favourite(int love = 80, int age = 20) {
        person& f = w.add(3, age);
        f.birthm(1);
        f.setlove(king.id(), love);
        f.setloyalty(king.id(), 30, true, false);
        f.flags.add(5);
        return f;
    }
};

TEST(Favourites, GiftsOnTheRulersBirthdayWithTheirFloor) {
    favourites_world t;
    t.king.birthm(5);
    person& small = t.favourite();
    person& great = t.favourite();
    great.flags.erase(5);  // gifts need no intimacy
    person& cool = t.favourite(69);
    person& child = t.favourite(90, 4);
    person& hostile = t.favourite();
    hostile.setloyalty(t.king.id(), 0, true, true);
    dns::cliveperson(true);  // recomputes influence: set it afterwards
    small.eff = 12;
    great.eff = 100;
    root::shownext2();

    // The hostile, the cool and the child pass nothing on (the child's gift is refused when filed).
    EXPECT_EQ(dns::apply[4], (std::vector<applyrecord>{{0, small.id(), 10}, {0, great.id(), 80}}));
    EXPECT_TRUE(dns::apply[3].empty());
    (void)cool, (void)child;
}

TEST(Favourites, ReportKindsByCharacter) {
    struct row {
        int cha, pos, pick;
        applyrecord filed;  // with F for -1
    };
    const row rows[] = {
        {0, 0, 1, {5, -1}},     // kind 4 at the capital reads as 5
        {0, 3, 1, {4, -1, 3}},  // away: the place is reported
        {1, 0, 0, {2, -1}},
        {2, 0, 5, {}},  // kind 10 without anyone to recommend
        {3, 0, 4, {9, -1}},
        {7, 0, 0, {1, -1}},  // any other character reads as 3
    };
    for (const auto& r : rows) {
        favourites_world t;
        person& f = t.favourite();
        f.cha(r.cha);
        f.pos(r.pos);
        dns::cliveperson(true);
        {
            scripted_random draws({0.05, static_cast<double>(r.pick)});
            root::shownext2();
        }
        applyrecord want = r.filed;
        for (int& x : want)
            if (x == -1) x = f.id();
        EXPECT_EQ(dns::apply[4], want.empty() ? std::vector<applyrecord>{} : std::vector<applyrecord>{want})
            << "character " << r.cha << " pick " << r.pick;
    }
}

TEST(Favourites, RequestsForAnAudienceAndThePalace) {
    struct row {
        double r;
        bool married;
        applyrecord filed;
    };
    const row rows[] = {
        {0.12, false, {7, -1}},
        {0.155, false, {1, -1}},
        {0.155, true, {}},
        {0.9, false, {}},
    };
    for (const auto& r : rows) {
        favourites_world t;
        person& f = t.favourite();
        if (r.married) t.w.spouse(f);
        dns::cliveperson(true);
        {
            scripted_random draws({r.r});
            root::shownext2();
        }
        applyrecord want = r.filed;
        for (int& x : want)
            if (x == -1) x = f.id();
        EXPECT_EQ(dns::apply[3], want.empty() ? std::vector<applyrecord>{} : std::vector<applyrecord>{want}) << r.r;
    }
}

TEST(Favourites, AnAccusedFavouritePleadsForItself) {
    for (int cha : {0, 1}) {
        favourites_world t;
        person& f = t.favourite();
        f.cha(cha);
        dns::cases[0] = {{2, 3, t.kings[0]->id(), f.id(), 1}};
        dns::cliveperson(true);
        {
            scripted_random draws({0.5});
            root::shownext2();
        }
        EXPECT_EQ(dns::apply[3], (std::vector<applyrecord>{{7, f.id()}})) << cha;
        // A favourite of character 0 asks for the audience but pleads for nobody.
        EXPECT_EQ(f.pleadid(), cha == 0 ? -1 : f.id()) << cha;
    }
}

TEST(Favourites, AFavouriteSpeaksForAnAccusedChildUnlessOfCharacterZero) {
    for (int cha : {0, 1}) {
        favourites_world t;
        person& f = t.favourite();
        f.cha(cha);
        person& son = t.w.child(f, nullptr, 20);
        dns::cases[0] = {{2, 3, t.kings[0]->id(), son.id(), 1}};
        dns::cliveperson(true);
        {
            // The plea; character 0 goes on to the love scan, which draws for the ruler whom F loves.
            scripted_random draws({0.5});
            if (cha == 0) draws.push(0.9);
            root::shownext2();
        }
        EXPECT_EQ(f.pleadid(), cha == 0 ? -1 : son.id()) << cha;
        const std::vector<applyrecord> asked =
            cha == 0 ? std::vector<applyrecord>{} : std::vector<applyrecord>{{7, f.id()}};
        EXPECT_EQ(dns::apply[3], asked) << cha;
    }
}

TEST(Favourites, ABelovedUnderAccusationIsTakenUp) {
    for (int cha : {0, 2}) {
        favourites_world t;
        person& f = t.favourite();
        f.cha(cha);
        person& q = t.w.add(4, 25);
        f.setlove(q.id(), 90);
        dns::cases[1] = {{2, 1, t.kings[0]->id(), q.id(), 1}};
        dns::cliveperson(true);
        {
            // The plea; the telling's draw for the ruler, whom F loves too; Q's telling (near) and the 0.5 chance.
            scripted_random draws({0.5, 0.9, 0.1, 0.2});
            root::shownext2();
        }
        const std::vector<int> rec{418, f.rejobint(false), f.id(), q.rejobint(false), q.id()};
        EXPECT_EQ(last_record(q), rec) << cha;
        EXPECT_EQ(last_record(f), rec) << cha;
        if (cha == 0) {
            EXPECT_TRUE(dns::apply[3].empty());
            EXPECT_EQ(f.pleadid(), -1);
        } else {
            EXPECT_EQ(dns::apply[3], (std::vector<applyrecord>{{7, f.id()}}));
            EXPECT_EQ(f.pleadid(), q.id());
        }
    }
}

TEST(Favourites, WithoutARulerTheMonthIsStillPurgedAndSaved) {
    world_builder w;
    save_fixture save;
    scene_stage s;
    root::register_month_log_calls();
    root::register_save_calls();
    save_probe::at_start = [] { screen_calls::record("savegame"); };
    dns::ints.set("month", 5);
    dns::apply[4] = {{}, {3, 999}};  // an answered report, and one whose sender is unknown
    root::shownext2();
    turn_world::settle();
    save_probe::at_start = nullptr;
    EXPECT_TRUE(dns::apply[4].empty());
    EXPECT_EQ(screen_calls::count("savegame"), 1);
}

TEST(Favourites, AFailureIsReportedAndTheSaveStillRuns) {
    favourites_world t;
    t.favourite();
    dns::cases[2] = {{2, 3}};  // too short to name its accused
    dns::cliveperson(true);
    platform::log_capture log;
    root::shownext2();
    turn_world::settle();
    EXPECT_EQ(turn_world::reports(log, "shownext2_"), 1);
    EXPECT_EQ(screen_calls::count("savegame"), 1);
}

}  // namespace
