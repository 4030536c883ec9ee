#include <gtest/gtest.h>

#include <vector>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

TEST(SiblingCodes, ElderOrYoungerBySexAndSharedParents) {
    struct row {
        int other_age;
        int other_sex;
        bool same_father, same_mother;
        int want;
    };
    const row rows[] = {
        {18, 3, false, true, 2},   // a younger brother by the same mother
        {18, 4, true, false, 9},   // a younger sister by the same father
        {22, 3, true, true, 1},    // an elder brother
        {25, 4, false, false, 64}, // an elder step-sister
        {25, 3, false, false, 62},
        {15, 3, false, false, 63},
        {15, 4, false, false, 65},
    };
    for (const auto& r : rows) {
        world_builder w;
        person& father = w.add(3, 50);
        person& mother = w.add(4, 50);
        person& self = w.child(father, &mother, 20, 3);
        person& other = w.add(r.other_sex, r.other_age);
        other.fa(r.same_father ? father.id() : w.add(3, 50).id());
        other.mo(r.same_mother ? mother.id() : w.add(4, 50).id());
        EXPECT_EQ(self.resisterrela(other.id()), r.want) << r.other_age << " " << r.other_sex;
    }
}

TEST(SiblingCodes, EqualAgeAndBirthMonthMakesSelfTheElder) {
    world_builder w;
    dns::ints.set("month", 5);
    person& self = w.add(3, 20);
    person& twin = w.add(3, 20);
    self.birthm(3);
    twin.birthm(3);
    // Neither parent recorded: the unset parents count as shared.
    EXPECT_EQ(self.resisterrela(twin.id()), 2);
    EXPECT_EQ(twin.resisterrela(self.id()), 2);
}

// Two brothers in a quarrel (self and tid) with their father at the capital.
struct quarrel {
    world_builder w;
    person& father = w.add(3, 55);
    person& self = w.child(father, nullptr, 20, 3);
    person& tid = w.child(father, nullptr, 18, 3);
};

TEST(SiblingQuarrel, TheFatherAloneSidesWithSelf) {
    quarrel q;
    {
        scripted_random draws({0});
        q.self.event659(q.tid.id());
    }
    EXPECT_EQ(q.tid.getloyalty(q.father.id()), -5);
    EXPECT_EQ(q.tid.getloyalty(q.self.id()), -5);
    EXPECT_EQ(q.father.getloyalty(q.self.id()), -3);  // the father feels a share of tid's anger at self
    const std::vector<int> record{659, q.tid.id(), 6, q.father.id(), q.self.id()};
    for (const person* p : {&q.tid, &q.self, &q.father}) EXPECT_EQ(history_bodies(*p), (std::vector<std::vector<int>>{record}));
    EXPECT_EQ(q.tid.blacknum(), 0);
}

TEST(SiblingQuarrel, WhoMaySideWithSelf) {
    struct row {
        int age;
        bool married;
        int toward_self, toward_tid;
        bool candidate;
    };
    const row rows[] = {
        {15, false, 0, 0, true},    // equal loyalties are enough
        {10, false, 0, 0, false},   // too young
        {15, true, 0, 0, false},    // married
        {15, false, 10, 11, false}, // fonder of tid
    };
    for (const auto& r : rows) {
        quarrel q;
        q.father.pos(3);  // elsewhere: no candidate himself, but his children still are
        person& sister = q.w.child(q.father, nullptr, r.age, 4);
        if (r.married) q.w.spouse(sister);
        sister.loyalty.set(q.self.id(), r.toward_self);
        sister.loyalty.set(q.tid.id(), r.toward_tid);
        scripted_random draws({});
        if (r.candidate) draws.push(0);
        q.self.event660(q.tid.id());
        if (r.candidate) {
            // She is younger than tid: code 9.
            const std::vector<int> record{660, q.tid.id(), q.self.id(), 9, sister.id()};
            EXPECT_EQ(history_bodies(sister), (std::vector<std::vector<int>>{record}));
            EXPECT_EQ(history_bodies(q.tid), (std::vector<std::vector<int>>{record}));
            EXPECT_EQ(q.tid.blacknum(), 5);
            EXPECT_EQ(q.tid.getloyalty(sister.id()), -5);
        } else {
            EXPECT_TRUE(q.tid.history.empty()) << r.age;
            EXPECT_EQ(q.tid.blacknum(), 0);
            EXPECT_TRUE(q.tid.loyalty.empty());
        }
    }
}

TEST(SiblingQuarrel, OneSupporterIsDrawnFromParentsThenChildren) {
    quarrel q;
    person& mother = q.w.add(4, 50);
    for (person* c : {&q.self, &q.tid}) {
        c->mo(mother.id());
        mother.cds.add(c->id());
    }
    person& elder = q.w.child(q.father, &mother, 25, 4);  // reached through both parents, counted once
    person& elsewhere = q.w.child(mother, nullptr, 16, 3);
    elsewhere.pos(4);
    // Candidates: father (6), mother (7), the elder sister (8 to tid).
    {
        scripted_random draws({2});
        q.self.event659(q.tid.id());
    }
    EXPECT_EQ(history_bodies(elder), (std::vector<std::vector<int>>{{659, q.tid.id(), 8, elder.id(), q.self.id()}}));
    // The quarrel cooled the family toward self (shares of tid's anger): forget it for the second draw.
    for (person* p : {&q.father, &mother, &elder}) p->loyalty.clear();
    {
        scripted_random draws({1});
        q.self.event659(q.tid.id());
    }
    EXPECT_EQ(history_bodies(mother).back(), (std::vector<int>{659, q.tid.id(), 7, mother.id(), q.self.id()}));
    EXPECT_TRUE(elsewhere.history.empty());
}

TEST(SiblingQuarrel, AParentWhoFavoursTidOrIsNotSharedStaysOut) {
    quarrel q;
    q.father.loyalty.set(q.tid.id(), 1);
    scripted_random none({});
    q.self.event659(q.tid.id());
    EXPECT_TRUE(q.tid.history.empty());

    person& half = q.w.add(3, 17);  // another father: nobody is shared
    q.self.event660(half.id());
    EXPECT_TRUE(half.history.empty());
}

}  // namespace
