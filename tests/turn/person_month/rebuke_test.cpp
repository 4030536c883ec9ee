// A rebuke turned accusation: whom it names, which censor files, and the grave kinds a relative never files.
#include <gtest/gtest.h>

#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "rules/world/offices.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"

namespace {

using person_month::month_context;

// A post of the censorate (department 10).
int censor_post() {
    // Returns the first post in table order numbered 12 or higher that belongs to department 10,
    // or -1 when there is none.
    for (const auto& [job, row] : dns::jobstate)
        if (job >= 12 && dns::getjobt(job) == 10) return job;
    return -1;
}

class Rebuke : public ::testing::Test {
protected:
    // A fatal failure here keeps gtest from running the test body, so censor() never asks for an
    // official in post -1.
    void SetUp() override { ASSERT_NE(censor_post(), -1); }
    // A censor whose shown loyalty toward the ruler is shown_loyalty.
    person& censor(int shown_loyalty) {
        person& o = w.official(censor_post(), 3);
        // The stored loyalty is 30 below the shown one: 200 is stored as 170 and 0 as -30. It is
        // written to both the censor's loyalty and the ruler's reloyalty so that the two sides
        // agree.
        o.loyalty.set(king.id(), shown_loyalty - 30);
        king.reloyalty.set(o.id(), shown_loyalty - 30);
        return o;
    }
    world_builder w;
    month_context m;
    person& king = w.ruler();
};

TEST_F(Rebuke, TheAccusationNamesTheFirstOfTheChain) {
    // Shown loyalty 200 toward the ruler passes the censor's draw even at 0.999.
    person& o = censor(200);
    // Each round gives a post or rank to a different member of a new family: the person, his wife,
    // his mother, his father, then the children. The world and the censor stay the same, hence the
    // cleared list here and m.clear() at the end.
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        dns::apply[0].clear();
        person& father = w.add(3, 60);
        person& mother = w.spouse(father);
        person& p = w.child(father, &mother, 30);
        person& wife = w.spouse(p);
        person& elder = w.child(p, &wife, 12);
        person& younger = w.child(p, &wife, 10);
        p.flags.add(8);
        person* expected = nullptr;
        switch (c) {
            case 0: world_builder::hold_post(p, 12, 2), expected = &p; break;
            case 1: world_builder::hold_post(wife, 20, 2), expected = &wife; break;
            case 2: world_builder::hold_rank(mother, 9), expected = &mother; break;
            case 3: world_builder::hold_post(father, 13, 2), expected = &father; break;
            case 4:
                // Between two children the lower jobl wins: 2 beats 3 even though elder was added
                // first.
                elder.ni[person::slot::jobl] = 3;
                younger.ni[person::slot::jobl] = 2;
                expected = &younger;
                break;
            case 5:
                elder.ni[person::slot::jobl] = 3;
                world_builder::hold_rank(younger, 1);
                expected = &younger;
                break;
        }
        scripted_random draws({0.999, 0.5});  // the censor's draw, then kind 0
        person_month::rebuke(p, m);
        ASSERT_EQ(dns::apply[0].size(), 1u);
        EXPECT_EQ(dns::apply[0][0], (applyrecord{0, o.id(), expected->id(), 0}));
        m.clear();
    }
}

TEST_F(Rebuke, NoTargetNoRebukeOrNoWillingCensorFilesNothing) {
    censor(0);  // shows loyalty 0 toward the ruler: never files, whatever the draw
    person& nobody = w.add();
    nobody.flags.add(8);
    person& minister = w.official(12, 2);
    {
        scripted_random none({});
        person_month::rebuke(nobody, m);
        person_month::rebuke(minister, m);  // not rebuked
    }
    minister.flags.add(8);
    // Even 0.0, the lowest possible draw, must not bring a filing from a censor who shows 0.
    scripted_random draws({0.0});
    person_month::rebuke(minister, m);
    EXPECT_TRUE(dns::apply[0].empty());
}

TEST_F(Rebuke, ARelativeInTheCensorateNeverFilesAGraveKind) {
    person& father = w.add(3, 60);
    person& mother = w.spouse(father);
    person& p = w.child(father, &mother, 30);
    world_builder::hold_post(p, 12, 2);
    person& brother = w.child(father, &mother, 28);
    world_builder::hold_post(brother, censor_post(), 3);
    brother.loyalty.set(king.id(), 170);
    p.flags.add(8);
    ASSERT_EQ(dns::lls[2], 2);  // kind 2 is grave, kind 0 is not
    {
        // The second draw picks the kind by its whole part: 2.5 gives kind 2, which the brother
        // refuses, and 0.5 below gives kind 0, which he files.
        scripted_random draws({0.5, 2.5});
        person_month::rebuke(p, m);
    }
    EXPECT_TRUE(dns::apply[0].empty());
    m.clear();
    scripted_random draws({0.5, 0.5});
    person_month::rebuke(p, m);
    ASSERT_EQ(dns::apply[0].size(), 1u);
    EXPECT_EQ(dns::apply[0][0], (applyrecord{0, brother.id(), p.id(), 0}));
}

}  // namespace
