#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/world_builder.h"
#include "shell/screen_calls.h"
#include "world/dns.h"
#include "world/person.h"

namespace {

// The banquet held without the player (nullptr when none).
const std::vector<int>* banquet_held() { return dns::partycontent.empty() ? nullptr : &dns::partycontent; }

bool invited(const person& p) { return std::find(dns::partyp.begin(), dns::partyp.end(), p.id()) != dns::partyp.end(); }

// An elder in the birth month, with a grown son and a grandson at the same place.
struct elder_family {
    elder_family() {
        dns::ints.set("month", 4);
        elder.birthm(4);
        son.eff = 120;
        grandson.eff = 80;
        w.servants_of(son);
    }
    world_builder w;
    person& king = w.ruler();
    person& elder = w.add(3, 50);
    person& son = w.child(elder, nullptr, 28, 3);
    person& grandson = w.child(son, nullptr, 15, 3);
};

TEST(DecadeBirthday, TheMostInfluentialDescendantHostsAwayFromTheCourt) {
    elder_family f;
    {
        // The banquet's incident draw; every later one (the guests' outcome, the official's chance) misses.
        steady_random draws({0.9}, 0.9f);
        f.elder.birthday();
    }
    ASSERT_NE(banquet_held(), nullptr);
    EXPECT_EQ(*banquet_held(), (std::vector<int>{8, f.son.id(), f.elder.id()}));
    // The host's servants, the elder and the family come; the host only as kin.
    for (int s : f.son.employee) EXPECT_NE(std::find(dns::partyp.begin(), dns::partyp.end(), s), dns::partyp.end());
    EXPECT_TRUE(invited(f.elder));
    EXPECT_TRUE(invited(f.son));
    EXPECT_TRUE(invited(f.grandson));
    EXPECT_FALSE(invited(f.king));
    EXPECT_EQ(f.son.history.back().at(3), 102);
    EXPECT_TRUE(dns::apply[2].empty());
}

TEST(DecadeBirthday, OnlyRoundAgesFromFiftyAndNotInMourning) {
    for (const int age : {51, 55, 40}) {
        elder_family f;
        f.elder.age(age);
        scripted_random none({});
        f.elder.birthday();
        EXPECT_EQ(banquet_held(), nullptr) << age;
    }
    elder_family f;
    f.elder.age(60);
    f.elder.mourning(1);
    world_builder::hold_post(f.elder, 0, 5);
    scripted_random none({});
    f.elder.birthday();
    EXPECT_EQ(banquet_held(), nullptr);
    EXPECT_TRUE(dns::gossips.empty());
}

TEST(DecadeBirthday, TheEarliestOfEqualHostsWinsAndNoInfluenceNeverHosts) {
    elder_family f;
    f.grandson.eff = 120;
    person& daughter = f.w.child(f.elder, nullptr, 26, 4);
    daughter.eff = 120;
    {
        steady_random draws({0.9}, 0.9f);  // the incident draw; every later one (the guests' outcome) misses
        f.elder.birthday();
    }
    EXPECT_EQ((*banquet_held())[1], f.son.id());

    elder_family g;
    g.son.eff = 0;
    g.grandson.eff = 0;
    person& pupil = g.w.add(3, 30);
    g.elder.apps.add(pupil.id());
    pupil.eff = 1;
    g.w.servants_of(pupil);
    {
        steady_random draws({0.9}, 0.9f);  // the incident draw; every later one (the guests' outcome) misses
        g.elder.birthday();
    }
    EXPECT_EQ((*banquet_held())[1], pupil.id());
}

TEST(DecadeBirthday, AnElderOfStandingWhomNobodyCelebratesIsTalkedAbout) {
    elder_family f;
    f.son.pos(3);           // away
    f.grandson.age(14);     // too young
    world_builder::hold_post(f.elder, 0, 4);
    {
        scripted_random none({});
        f.elder.birthday();
    }
    EXPECT_EQ(banquet_held(), nullptr);
    EXPECT_EQ(dns::gossips.back(), (std::vector<int>{6, 42, f.elder.id()}));

    elder_family g;
    g.son.loyalty.set(g.elder.id(), -1);  // not loyal to the elder
    g.grandson.mourning(2);
    world_builder::hold_post(g.elder, 0, 3);
    scripted_random none({});
    g.elder.birthday();
    EXPECT_TRUE(dns::gossips.empty());
}

TEST(DecadeBirthday, AHostOfStandingAtTheCapitalAsksTheRulerWhenLoyalEnough) {
    for (const int stored : {0, -1}) {  // shown 30 and 29 toward the ruler
        elder_family f;
        world_builder::hold_post(f.son, 24, 3);
        f.son.loyalty.set(f.king.id(), stored);
        {
            // The asking or incident draw; every later one (the guests' outcome, the official's chance) misses.
            steady_random draws({0.9}, 0.9f);
            f.elder.birthday();
        }
        const std::vector<int> request{8, f.son.id(), f.elder.id()};
        if (stored == 0) {
            ASSERT_EQ(dns::apply[2].size(), 1u);
            EXPECT_EQ(dns::apply[2][0], request);
            EXPECT_EQ(banquet_held(), nullptr);
        } else {
            EXPECT_TRUE(dns::apply[2].empty());
            EXPECT_EQ(*banquet_held(), request);
        }
    }
}

// The ruler's one-year-old whose father cannot host.
struct royal_infant {
    royal_infant() {
        dns::ints.set("month", 6);
        infant.birthm(6);
    }
    world_builder w;
    person& king = w.ruler(4);
    person& father = w.spouse(king, 2);
    person& infant = w.child(king, &father, 1, 4);
};

TEST(FirstBirthday, TheFirstHolderOfRankOneHostsForTheRulersChild) {
    royal_infant r;
    person& empress = r.w.add(3, 30);
    world_builder::hold_rank(empress, 1);
    person& second = r.w.add(3, 30);
    world_builder::hold_rank(second, 1);
    {
        steady_random draws({}, 0.9f);  // the guests' outcome and the hostile official's chance all miss
        r.infant.birthday();
    }
    ASSERT_EQ(dns::apply[2].size(), 1u);
    EXPECT_EQ(dns::apply[2][0], (std::vector<int>{10, empress.id(), r.infant.id()}));
}

TEST(FirstBirthday, NothingWhenRankOneIsVacantOrTheChildIsOlder) {
    royal_infant r;
    scripted_random none({});
    r.infant.birthday();
    r.infant.age(2);
    person& empress = r.w.add(3, 30);
    world_builder::hold_rank(empress, 1);
    r.infant.birthday();
    EXPECT_TRUE(dns::apply[2].empty());
    EXPECT_EQ(banquet_held(), nullptr);
}

TEST(FirstBirthday, AParentOrGrandparentHostsWithoutAnAgeTest) {
    world_builder w;
    w.ruler();
    dns::ints.set("month", 2);
    person& grandma = w.add(4, 60);
    person& mother = w.child(grandma, nullptr, 20, 4);
    person& baby = w.child(mother, nullptr, 1, 3);
    baby.birthm(2);
    mother.eff = 10;
    grandma.eff = 30;
    grandma.mourning(0);
    w.servants_of(grandma);
    {
        // The incident draw and the object the baby grasps; then the guests' outcome and the hostile official's
        // chance all miss.
        steady_random draws({0.9, 4}, 0.9f);
        baby.birthday();
    }
    EXPECT_EQ(*banquet_held(), (std::vector<int>{10, grandma.id(), baby.id()}));
    EXPECT_TRUE(invited(baby));  // the host's family
    EXPECT_EQ(history_of_type(baby, 136), (std::vector<std::vector<int>>{{136, baby.rejobint(false), baby.id(), 4}}));
}

}  // namespace
