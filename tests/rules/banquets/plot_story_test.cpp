#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "rules/banquets/banquets.h"
#include "rules/banquets/outcome.h"
#include "turn/month_phases.h"
#include "world/dns.h"

namespace {

const banquet_outcome::context summer{1, -1, 0};

// The summer court banquet: the ruler's son at it, with an enemy from a far province and one at the capital.
struct plot_court {
    world_builder w;
    person& king = w.ruler();
    person& prince = w.child(king, nullptr, 20);
    person& far_enemy = w.add(3, 30);
    person& enemy = w.add(3, 30);
    plot_court() {
        far_enemy.pos(12);
        for (person* e : {&far_enemy, &enemy}) {
            e->loyalty.set(prince.id(), -20);
            prince.reloyalty.set(e->id(), -20);
        }
        dns::partycontent = {1, -1};
        dns::partyp = {prince.id(), far_enemy.id(), enemy.id()};
        dns::partyevent = -1;
        dns::partyeventh = true;
    }
};

// The story starts (0.1), the prince is struck at (0.05), the far enemy passes its draw but is passed over, the
// one at the capital is taken (0.1, 0.1); then what befalls the prince.
#define STORY(r) {0.1, 0.05, 0.1, 0.1, r}

TEST(PlotStory, WhatBefallsTheVictim) {
    struct row {
        int age;
        float r;
        int outcome;
        std::vector<int> tags;
    };
    const row rows[] = {{20, 0.49f, 0, {}},       {20, 0.5f, 1, {17}},      {20, 0.83f, 2, {17, 14}},
                        {20, 0.85f, 3, {17, 15}}, {20, 0.87f, 4, {17, 13}}, {20, 0.88f, 5, {}},
                        {15, 0.95f, 0, {}}};
    for (const row& r : rows) {
        plot_court t;
        t.prince.age(r.age);
        {
            scripted_random draws(STORY(r.r));
            banquet_outcome::plot_story(summer);
        }
        EXPECT_EQ(history_of_type(t.prince, 175),
                  (std::vector<std::vector<int>>{{175, t.prince.rejobint(false), t.prince.id(), 1, 0, -1, r.outcome}}))
            << r.age << " " << r.r;
        for (int tag : r.tags) EXPECT_TRUE(t.prince.tags.contains(tag)) << r.r;
        EXPECT_EQ(t.prince.leave(), r.outcome == 5) << r.age << " " << r.r;
        EXPECT_TRUE(t.prince.flags.contains(4));
        EXPECT_EQ(dns::ints["partyevents0time"], 2);
        EXPECT_EQ(dns::ints["partyevents0id1"], t.prince.id());
        EXPECT_EQ(dns::ints["partyevents0id2"], t.enemy.id());
    }
}

TEST(PlotStory, AnIllVictimLosesAPregnancyAndOneStruckDownDies) {
    load_text_tables();  // a death may make persons
    {
        plot_court t;
        t.prince.sex(4);
        t.prince.addtag(18);
        steady_random draws(STORY(0.6), 0.9f);  // the miscarriage's own draws miss
        banquet_outcome::plot_story(summer);
        EXPECT_EQ(count_records_of_type(t.prince, 489), 1);
        EXPECT_FALSE(t.prince.checkpreg(false));
    }
    plot_court t;
    steady_random draws(STORY(0.81), 0.9f);  // the death's own draws miss
    banquet_outcome::plot_story(summer);
    EXPECT_FALSE(t.prince.live());
    EXPECT_EQ(history_of_type(t.prince, 175).front().back(), 6);
}

TEST(PlotStory, NoStoryAfterIncidentZeroNorWhileOneIsOpen) {
    plot_court t;
    dns::partyevent = 0;
    {
        scripted_random none({});
        banquet_outcome::plot_story(summer);
    }
    dns::partyevent = -1;
    dns::ints.set("partyevents0time", 1);
    {
        scripted_random draws({0.1});
        banquet_outcome::plot_story(summer);
    }
    EXPECT_TRUE(t.prince.history.empty());
    EXPECT_EQ(dns::ints["partyevents0time"], 1);
    EXPECT_EQ(dns::ints["partyevents0id1"], 0);
}

TEST(PlotStory, TheStoryIsToldAndTheMonthlyTurnResolvesIt) {
    plot_court t;
    load_text_tables();
    dns::root0 = true;  // the story is told; without a scene the dialog only logs its words
    platform::log_capture log;
    {
        // The whole outcome: nothing comes of the first pass (flirting and the social turn for each, peers for
        // the prince); the victim, out of the second pass, takes no mishap draw; the two enemies do.
        scripted_random draws({0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.1, 0.05, 0.1, 0.1, 0.3, 0.9, 0.9});
        dns::cpartyresult();
    }
    EXPECT_TRUE(log.contains("enterwithbt"));
    EXPECT_TRUE(log.contains(dns::af.at("partyevents0")));
    EXPECT_FALSE(t.prince.flags.contains(4));
    {
        scripted_random draws({0.99});  // the month it falls due: the culprit is not found
        turn::banquet_incidents_month();
        EXPECT_EQ(dns::ints["partyevents0time"], 1);
        EXPECT_TRUE(dns::events.empty());
        turn::banquet_incidents_month();
    }
    EXPECT_EQ(dns::events.back(), (evententry{54, t.prince.id()}));
    EXPECT_EQ(history_of_type(t.prince, 184),
              (std::vector<std::vector<int>>{{184, t.prince.rejobint(false), t.prince.id(), t.enemy.rejobint(false),
                                              t.enemy.id()}}));
}

}  // namespace
