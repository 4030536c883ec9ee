/*
 * Exercises giving a gift to a person and rebuking one: the loyalty or prestige that changes, the
 * money spent, the records left, the betrothals broken and the lines answered. The fixture
 * supplies the world and the ruler, and tests set the influence of both sides before acting,
 * because the effects depend on their ratio. Where chance matters, a test puts its own random
 * source in place before calling the action. Money, gossip and the random source are global, so
 * they outlast a single call.
 */
#include "rules/actions/gifts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fixtures/highest_random.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/world_builder.h"
#include "platform/random.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/root_requests.h"

namespace {

// Gifts and rebukes on small worlds: a ruler of influence 100 and a treasury of 5,000.
class gifts : public ::testing::Test {
protected:
    gifts() : ruler(w.ruler()) {
        ruler.eff = 100;
        root::setmoney(5000);
    }
    // Gossip is global, and one test reads its last entry, so what a rebuke adds must not carry
    // over to later tests.
    ~gifts() override { dns::gossips.clear(); }
    int loyalty(const person& p) const { return p.getloyalty(ruler.id()); }
    // Born in the current month, or in the month after it.
    void born(person& p, bool this_month) { p.birthm(this_month ? root::month() : root::month() % 12 + 1); }

    // Must stay above ruler, a reference obtained from it during construction.
    world_builder w;
    person& ruler;
};

TEST_F(gifts, AGiftNeedsAThousandInTheTreasury) {
    // A null result means the gift may go ahead; 999 and 1000 lie on either side of the price.
    EXPECT_STREQ(actions::gift_refusal(999), "nomoney");
    EXPECT_EQ(actions::gift_refusal(1000), nullptr);
}

TEST_F(gifts, AGiftsLoyaltyFollowsTheInfluenceRatioTheBirthMonthAndPunishment) {
    struct gift_case {
        const char* what;
        int eff, ruler_eff;
        bool birth_month;
        int pjob;
        int gain;
    };
    // Gains are cut to whole numbers only after the birth month has doubled them: 5.94 gives 5,
    // but its double 11.88 gives 11, not 10.
    const gift_case cases[] = {
        {"twice the ruler's influence", 200, 100, false, 0, 1},
        {"the same in the birth month", 200, 100, true, 0, 2},
        {"influence 1 beside 100: 5.94", 1, 100, false, 0, 5},
        {"the same in the birth month: 11.88", 1, 100, true, 0, 11},
        {"influence 0 counts as 1", 0, 100, false, 0, 5},
        {"a punished person", 1, 100, false, -1, 1},
        {"a ruler of influence 0", 50, 0, false, 0, 1},
    };
    for (const gift_case& c : cases) {
        person& p = w.add(3, 30);
        p.eff = c.eff;
        ruler.eff = c.ruler_eff;
        p.pjob(c.pjob);
        born(p, c.birth_month);
        const int before = loyalty(p);
        // The treasury is not refilled between cases. Seven gifts of 1000 take it from 5000 to
        // -2000, so gift itself is expected to charge without refusing; the refusal is the
        // separate check above.
        const long long money = root::money();
        actions::gift(p.id());
        EXPECT_EQ(loyalty(p) - before, c.gain) << c.what;
        EXPECT_EQ(root::money(), money - 1000) << c.what;
        EXPECT_FLOAT_EQ(p.pre(), 1) << c.what;
        EXPECT_TRUE(p.flags.contains(7)) << c.what;
        EXPECT_TRUE(has_record(p, {241, p.rejobint(false), p.id(), ruler.id()})) << c.what;
        EXPECT_TRUE(has_record(ruler, {240, p.rejobint(false), p.id()})) << c.what;
    }
}

TEST_F(gifts, ARebukesLossOfPrestigeFollowsTheInfluenceRatio) {
    steady_random draws({}, 0.99f);
    struct severity_case {
        int eff, ruler_eff;
        float prestige;
    };
    // 1 beside 100: 9.9; the same influence: 1; a ruler of influence 0: the least, 1
    for (const severity_case& c : {severity_case{1, 100, -9}, {100, 100, -1}, {300, 100, -1}, {50, 0, -1}}) {
        person& p = w.add(3, 30);
        p.eff = c.eff;
        ruler.eff = c.ruler_eff;
        actions::rebuke(p.id());
        // Compared without an earlier reading, as a new person starts with prestige 0. The loss is
        // a whole number, so 9.9 costs 9, and even three times the ruler's influence still costs
        // 1.
        EXPECT_FLOAT_EQ(p.pre(), c.prestige) << c.eff << " beside " << c.ruler_eff;
    }
}

// A betrothed child of the rebuked: the ruler's own children and those betrothed to them are passed over.
TEST_F(gifts, ARebukeBreaksOnlyTheFirstEligibleChildsBetrothal) {
    auto fam = w.family(3);
    person& p = *fam.father;
    // Beside the ruler's 100 this is the severest case of the test above.
    p.eff = 1;
    person& royal = w.child(ruler, nullptr, 16);  // the ruler is its mother
    std::vector<person*> partners;
    for (person* c : fam.children) {
        c->age(16);
        person& m = w.add(c->sex() == 3 ? 4 : 3, 16);
        c->par(m.id());
        m.par(c->id());
        c->waitm(6);
        m.waitm(6);
        partners.push_back(&m);
    }
    // The first child is betrothed to a child of the ruler.
    person& first = *fam.children[0];
    // Releases the first child's partner before the child is matched anew; otherwise that partner
    // would still point to someone betrothed elsewhere.
    partners[0]->par(-1);
    first.par(royal.id());
    royal.par(first.id());
    royal.waitm(6);
    person& second = *fam.children[1];
    person& third = *fam.children[2];
    // Only the second child loves the partner. The third, whose match is left alone, is the
    // measure for the loyalty lost at the end.
    second.setlove(partners[1]->id(), 60);

    steady_random draws({}, 0.05f);
    actions::rebuke(p.id());
    EXPECT_EQ(first.par(), royal.id());
    EXPECT_EQ(second.par(), -1);
    EXPECT_TRUE(has_record(p, {245, ruler.id(), p.rejobint(false), p.id(), second.id(),
                               partners[1]->rejobint(false), partners[1]->id()}));
    EXPECT_TRUE(has_record_of_type(second, 245));
    EXPECT_TRUE(has_record_of_type(*partners[1], 245));
    EXPECT_EQ(third.par(), partners[2]->id());  // no further child
    EXPECT_LT(second.getloyalty(ruler.id()), third.getloyalty(ruler.id()));  // loved, so resentful
}

TEST_F(gifts, LoversSurviveARebukeAndAreTalkedAbout) {
    auto fam = w.family(1);
    person& p = *fam.father;
    p.eff = 1;
    person& c = *fam.children[0];
    c.age(16);
    person& m = w.add(c.sex() == 3 ? 4 : 3, 16);
    c.par(m.id());
    m.par(c.id());
    c.waitm(6);
    m.waitm(6);
    // The love of 60 in the test above did not save the match; 80 does, under the same steady draw
    // and influence.
    c.setlove(m.id(), 80);
    const int love = m.getlove(c.id());
    steady_random draws({}, 0.05f);
    actions::rebuke(p.id());
    EXPECT_EQ(c.par(), m.id());
    EXPECT_TRUE(has_record_of_type(p, 201));
    EXPECT_GT(m.getlove(c.id()), love);
    // Stops the test here on an empty list, since back() below needs an entry. The entry's first
    // element is left out of the comparison.
    ASSERT_FALSE(dns::gossips.empty());
    EXPECT_EQ(std::vector<int>(dns::gossips.back().begin() + 1, dns::gossips.back().end()),
              (std::vector<int>{100, c.id(), m.id()}));
}

TEST_F(gifts, RebukingTheRulersChildOrAnOverMightyOfficialTouchesNoBetrothal) {
    person& own = w.child(ruler, nullptr, 16);
    person& intended = w.add(4, 16);
    own.par(intended.id());
    intended.par(own.id());
    own.waitm(6);
    intended.waitm(6);
    {
        // The inner block ends this source's life before the second half installs another.
        steady_random draws({}, 0.0f);
        actions::rebuke(own.id());
        EXPECT_EQ(own.par(), intended.id());
    }

    person& mighty = w.official(12, 2);
    mighty.isbahu = true;
    person& follower = w.add(3, 30);
    // Loyalty is held on both sides, in the follower's loyalty and the ruler's reloyalty, so the
    // two are set to the same value.
    follower.loyalty.set(ruler.id(), 80);
    ruler.reloyalty.set(follower.id(), 80);
    person& lukewarm = w.add(3, 30);
    lukewarm.loyalty.set(ruler.id(), 60);
    ruler.reloyalty.set(lukewarm.id(), 60);
    // The loss is looked for toward the rebuked official, not toward the ruler: the follower at 80
    // is expected to lose 7, the one at 60 nothing.
    const int toward_mighty = follower.getloyalty(mighty.id());
    const int lukewarm_toward = lukewarm.getloyalty(mighty.id());
    platform::install_random(std::make_unique<highest_source>());
    ASSERT_TRUE(mighty.bahu());
    actions::rebuke(mighty.id());
    // The source is global, so it is taken out once the rebuke has made its draws.
    platform::install_random(nullptr);
    EXPECT_EQ(follower.getloyalty(mighty.id()), toward_mighty - 7);
    EXPECT_EQ(lukewarm.getloyalty(mighty.id()), lukewarm_toward);
}


TEST_F(gifts, TheAnswersFollowTheCharacterTheBirthMonthAndASmallChildsDraw) {
    // One person is changed step by step, which shows what takes precedence. The birth month turns
    // 2133 into 2457; punishment then gives 2453 although the birth month still holds; tag 16
    // outranks both with 446.
    person& p = w.official(40, 3);
    p.cha(1);
    born(p, false);
    EXPECT_EQ(actions::gift_answer(p.id()), 2133);
    EXPECT_EQ(actions::rebuke_answer(p.id()), 2220);
    born(p, true);
    EXPECT_EQ(actions::gift_answer(p.id()), 2457);
    p.pjob(-1);
    EXPECT_EQ(actions::gift_answer(p.id()), 2453);
    EXPECT_EQ(actions::rebuke_answer(p.id()), 2341);
    p.tags.add(16);
    EXPECT_EQ(actions::gift_answer(p.id()), 446);
    EXPECT_EQ(actions::rebuke_answer(p.id()), 3);

    person& small = w.add(3, 2);
    scripted_random script({2, 3});
    EXPECT_EQ(actions::gift_answer(small.id()), 498);
    EXPECT_EQ(actions::rebuke_answer(small.id()), 499);
}

}  // namespace
