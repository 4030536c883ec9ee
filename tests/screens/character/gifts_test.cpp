/*
 * Presses the gift and rebuke buttons of an opened person's panel and compares the treasury, the
 * person's loyalty, the month's flag, the tip and the records before and after. The fixture gives
 * the ruler influence and money first, and each test opens the panel before it clicks. A button
 * whose action succeeded must leave the bar.
 */
#include "fixtures/records.h"
#include "fixtures/steady_random.h"
#include "screens/character/panel_bar_test.h"
#include "shell/resources.h"
#include "world/names.h"

namespace {

// Gifts and rebukes from the panel's buttons, by pointer.
class gifts : public panel_bar_test {
protected:
    gifts() {
        ruler.eff = 100;
        root::setmoney(5000);
    }
    int loyalty(const person& p) const { return p.getloyalty(ruler.id()); }
    // Born in the current month, or in the month after it.
    void born(person& p, bool this_month) { p.birthm(this_month ? root::month() : root::month() % 12 + 1); }
};

TEST_F(gifts, ThePanelsGiftNeedsAThousandInTheTreasury) {
    person& p = w.official(40, 3);
    // In month 12 this gives 12 % 12 + 1 = 1, so the birth month differs from the current one all
    // year round.
    born(p, false);
    // One short of the price: the refused click must leave money, loyalty and flag 7 untouched.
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
    // A gift in the birth month is answered with another text, infoact1t0.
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

}  // namespace
