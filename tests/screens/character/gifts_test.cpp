#include "screens/character/gifts.h"

#include <memory>
#include <string>
#include <vector>

#include "fixtures/records.h"
#include "fixtures/highest_random.h"
#include "fixtures/steady_random.h"
#include "platform/random.h"
#include "screens/character/panel_bar_test.h"
#include "shell/resources.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

// Gifts and rebukes: the rules on small worlds, the panel's buttons by pointer.
class gifts : public panel_bar_test {
protected:
    gifts() {
        ruler.eff = 100;
        root::setmoney(5000);
    }
    ~gifts() override { dns::gossips.clear(); }
    int loyalty(const person& p) const { return p.getloyalty(ruler.id()); }
    // Born in the current month, or in the month after it.
    void born(person& p, bool this_month) { p.birthm(this_month ? root::month() : root::month() % 12 + 1); }
};

TEST_F(gifts, AGiftsLoyaltyFollowsTheInfluenceRatioTheBirthMonthAndPunishment) {
    struct gift_case {
        const char* what;
        int eff, ruler_eff;
        bool birth_month;
        int pjob;
        int gain;
    };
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
        const long long money = root::money();
        root::gift(p.id());
        EXPECT_EQ(loyalty(p) - before, c.gain) << c.what;
        EXPECT_EQ(root::money(), money - 1000) << c.what;
        EXPECT_FLOAT_EQ(p.pre(), 1) << c.what;
        EXPECT_TRUE(p.flags.contains(7)) << c.what;
        EXPECT_TRUE(has_record(p, {241, p.rejobint(false), p.id(), ruler.id()})) << c.what;
        EXPECT_TRUE(has_record(ruler, {240, p.rejobint(false), p.id()})) << c.what;
    }
}

TEST_F(gifts, ThePanelsGiftNeedsAThousandInTheTreasury) {
    person& p = w.official(40, 3);
    born(p, false);
    root::setmoney(999);
    open(p);
    const int before = loyalty(p);
    ASSERT_TRUE(in_bar("bt1"));
    s.ui.click(bar("bt1"));
    EXPECT_EQ(tip(), dns::af.at("nomoney"));
    EXPECT_EQ(root::money(), 999);
    EXPECT_EQ(loyalty(p), before);
    EXPECT_FALSE(p.flags.contains(7));
    s.click("helps");

    root::setmoney(1000);
    s.ui.click(bar("bt1"));
    EXPECT_EQ(root::money(), 0);
    EXPECT_GT(loyalty(p), before);
    EXPECT_EQ(tip(), dns::rename(p.id()) + dns::af.at("infoact1t"));
    EXPECT_FALSE(in_bar("bt1"));  // once a month
    s.click("helps");

    person& q = w.official(41, 3);
    born(q, true);
    root::setmoney(1000);
    open(q);
    s.ui.click(bar("bt1"));
    EXPECT_EQ(tip(), dns::rename(q.id()) + dns::af.at("infoact1t0"));
}

TEST_F(gifts, ThePanelsRebukeLowersLoyaltyMarksTheMonthAndIsRecorded) {
    steady_random draws({}, 0.99f);  // no betrothal is at stake
    person& p = w.official(40, 3);
    open(p);
    const int before = loyalty(p);
    s.ui.click(bar("bt2"));
    EXPECT_EQ(loyalty(p), before - 5);
    EXPECT_TRUE(p.flags.contains(8));
    EXPECT_FALSE(in_bar("bt2"));
    EXPECT_EQ(tip(), dns::rename(p.id()) + dns::af.at("infoact2t"));
    EXPECT_TRUE(has_record(p, {242, p.rejobint(false), p.id(), ruler.id()}));
    EXPECT_TRUE(has_record(ruler, {243, p.rejobint(false), p.id()}));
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
        root::rebuke(p.id());
        EXPECT_FLOAT_EQ(p.pre(), c.prestige) << c.eff << " beside " << c.ruler_eff;
    }
}

// A betrothed child of the rebuked: the ruler's own children and those betrothed to them are passed over.
TEST_F(gifts, ARebukeBreaksOnlyTheFirstEligibleChildsBetrothal) {
    auto fam = w.family(3);
    person& p = *fam.father;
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
    partners[0]->par(-1);
    first.par(royal.id());
    royal.par(first.id());
    royal.waitm(6);
    person& second = *fam.children[1];
    person& third = *fam.children[2];
    second.setlove(partners[1]->id(), 60);

    steady_random draws({}, 0.05f);
    root::rebuke(p.id());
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
    c.setlove(m.id(), 80);
    const int love = m.getlove(c.id());
    steady_random draws({}, 0.05f);
    root::rebuke(p.id());
    EXPECT_EQ(c.par(), m.id());
    EXPECT_TRUE(has_record_of_type(p, 201));
    EXPECT_GT(m.getlove(c.id()), love);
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
        steady_random draws({}, 0.0f);
        root::rebuke(own.id());
        EXPECT_EQ(own.par(), intended.id());
    }

    person& mighty = w.official(12, 2);
    mighty.isbahu = true;
    person& follower = w.add(3, 30);
    follower.loyalty.set(ruler.id(), 80);
    ruler.reloyalty.set(follower.id(), 80);
    person& lukewarm = w.add(3, 30);
    lukewarm.loyalty.set(ruler.id(), 60);
    ruler.reloyalty.set(lukewarm.id(), 60);
    const int toward_mighty = follower.getloyalty(mighty.id());
    const int lukewarm_toward = lukewarm.getloyalty(mighty.id());
    platform::install_random(std::make_unique<highest_source>());
    ASSERT_TRUE(mighty.bahu());
    root::rebuke(mighty.id());
    platform::install_random(nullptr);
    EXPECT_EQ(follower.getloyalty(mighty.id()), toward_mighty - 7);
    EXPECT_EQ(lukewarm.getloyalty(mighty.id()), lukewarm_toward);
}

}  // namespace
