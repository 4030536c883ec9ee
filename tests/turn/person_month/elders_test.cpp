// Row 37 of the month: a youth's quarrel with a sibling or cousin, and a scene with a caring elder.
#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "turn/person_month/piece_fixture.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"

namespace {

class Elders : public piece_test {};

TEST_F(Elders, OnlyTheYoungFreeAndUnpunishedTakeAnyDraw) {
    person& old = w.add(3, 26);
    person& married = w.add(3, 20);
    w.spouse(married);
    person& punished = w.add(3, 20);
    world_builder::hold_rank(punished, -1);
    scripted_random draws({});
    for (person* p : {&old, &married, &punished}) person_month::siblings_and_elders(*p, m);
    EXPECT_TRUE(old.history.empty());
}

TEST_F(Elders, ASameSexRivalQuarrelsAndTheWorstWordsCutBothWays) {
    person& father = w.add(3, 45);
    person& p = w.child(father, nullptr, 15, 3);
    person& brother = w.child(father, nullptr, 14, 3);
    const int rel = brother.resisterrela(p.id());
    // the quarrel draw; the brother's draw; the same-sex 0.5; k 5; no elder scene
    scripted_random draws({0.0, 0.0, 0.0, 5, 0.9});
    person_month::siblings_and_elders(p, m);
    const std::vector<int> record{664, brother.rejobint(false), brother.id(), rel, p.id()};
    EXPECT_EQ(history_bodies(p), std::vector<std::vector<int>>{record});
    EXPECT_EQ(history_bodies(brother), std::vector<std::vector<int>>{record});
    EXPECT_EQ(p.getloyalty(brother.id()), -5);
    EXPECT_EQ(brother.getloyalty(p.id()), -5);
}

TEST_F(Elders, TheRulerIsNeverARival) {
    person& father = w.add(3, 45);
    person& p = w.child(father, nullptr, 15, 4);
    king.age(16);
    king.fa(father.id());
    father.cds.add(king.id());
    scripted_random draws({0.0, 0.9});  // the quarrel draw finds no candidate; no elder scene
    person_month::siblings_and_elders(p, m);
    EXPECT_TRUE(p.history.empty());
}

TEST_F(Elders, AFatherLeftOutKeepsHisPartnerOutAndTheCodeFollowsThePersonsSex) {
    struct row {
        int sex, fathers_loyalty;
        int step_code;  // 0: nobody is an elder
    };
    for (const row r : {row{3, 20, 54}, row{4, 20, 53}, row{3, 5, 0}}) {
        SCOPED_TRACE(testing::Message() << "sex " << r.sex << " father " << r.fathers_loyalty);
        person& father = w.add(3, 45);
        person& mother = w.add(4, 44);
        person& p = w.child(father, &mother, 15, r.sex);
        mother.live(false);
        person& stepmother = w.add(4, 40);
        father.par(stepmother.id());
        stepmother.par(father.id());
        father.setloyalty(p.id(), r.fathers_loyalty, true, true);
        stepmother.setloyalty(p.id(), 20, true, true);
        // no quarrel; the elder scene; the stepmother (index 1); j 0; then whatever the love rules draw
        steady_random draws(r.step_code ? std::initializer_list<double>{0.9, 0.0, 1, 0}
                                        : std::initializer_list<double>{0.9, 0.0},
                            0.9f);
        person_month::siblings_and_elders(p, m);
        if (r.step_code) {
            const std::vector<int> record{669, stepmother.id(), r.step_code, p.id()};
            EXPECT_EQ(history_bodies(stepmother), std::vector<std::vector<int>>{record});
            EXPECT_EQ(p.getloyalty(stepmother.id()), 5);
        } else {
            EXPECT_TRUE(p.history.empty());
        }
    }
}

TEST_F(Elders, TheHarshScene) {
    person& father = w.add(3, 45);
    person& p = w.child(father, nullptr, 15, 4);
    father.setloyalty(p.id(), 20, true, true);
    p.blacknum(40);
    // no quarrel; the scene; the father; j 2; r x 100 = 30 below 40; blacknum -3; loyalty -5
    steady_random draws({0.9, 0.0, 0, 2, 0.3, -3, -5}, 0.9f);
    person_month::siblings_and_elders(p, m);
    const std::vector<int> record{671, father.id(), 15, p.id()};
    EXPECT_EQ(history_bodies(father), std::vector<std::vector<int>>{record});
    EXPECT_EQ(p.blacknum(), 37);
    EXPECT_EQ(p.getloyalty(father.id()), -5);
}

}  // namespace
