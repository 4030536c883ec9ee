// Row 24, the romance stage: partners cooling and break-ups, the hand-over to courting, and a couple apart.
#include <gtest/gtest.h>

#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

using person_month::month_context;
using person_month::month_step;

// The month values of row 18 as the romance stage reads them.
void fix_values(person& p, month_context& m, int beloved = -1) {
    m.has_month_values = true;
    m.boss = p.id();
    m.beloved = beloved;
}

// How the partner is tied to the man. In the first three the partner loves him at 60;
// stronger_clan adds an over-mighty head of the family and far_below gives the partner an
// influence of 200, while free leaves the partner without love for him.
enum class bond { stronger_clan, far_below, attached, free };

struct break_case {
    bond b;
    bool married;
    int gossip;  // 0: none
    int history;
    bool breaks;
    bool pre_loss;
    int blacknum_draw;  // -1: no draw
};

// One cooling or love-for-another month of a 25-year-old man and his partner. beloved -1: cooling.
void run_break(const break_case& c, bool another) {
    SCOPED_TRACE(c.history);
    load_text_tables();
    world_builder w;
    w.ruler();
    person& p = w.add(3, 25);
    person& partner = w.add(4, 25);
    wed(p, partner, c.married ? 0 : 5);
    person* beloved = another ? &w.add(4, 24) : nullptr;
    person& partners_head = w.add(3, 60);
    partner.fa(partners_head.id());
    partners_head.cds.add(partner.id());
    dns::cliveperson(false);
    p.love.set(partner.id(), 20);
    if (c.b != bond::free) partner.love.set(p.id(), 60);
    if (c.b == bond::stronger_clan) {
        partners_head.isbahu = true;
        partners_head.eff = 300;
    }
    if (c.b == bond::far_below) partner.eff = 200;
    p.pre(50);
    month_context m;
    fix_values(p, m, beloved ? beloved->id() : -1);
    // Built before the stage runs: the person, then the beloved if there is one, then the partner,
    // each as title and id. A stronger clan's head is added last, further down.
    const std::vector<int> elements =
        another ? std::vector<int>{p.rejobint(false), p.id(), beloved->rejobint(false), beloved->id(),
                                   partner.rejobint(false), partner.id()}
                : std::vector<int>{p.rejobint(false), p.id(), partner.rejobint(false), partner.id()};
    {
        // Cooling at 0.0; or cooling missed, no far-above partner, love for another at 0.0.
        // A break draws twice for regrets (missed at 0.9); the scheming rise is drawn after the records; later
        // draws (the stage's 0.1 for one free to court) miss at 0.9.
        steady_random draws(another ? std::initializer_list<double>{0.9, 0.0} : std::initializer_list<double>{0.0},
                            0.9f);
        if (c.breaks) {
            draws.push(0.9);
            draws.push(0.9);
        }
        // The drawn number is itself the rise: the partner starts at 0, so a draw of 20 ends as a
        // blacknum of 20. It must follow the two regret draws, since values are used in the order
        // pushed.
        if (c.blacknum_draw >= 0) draws.push(c.blacknum_draw);
        EXPECT_EQ(person_month::romance(p, m), month_step::go_on);
    }
    std::vector<int> record{c.history};
    record.insert(record.end(), elements.begin(), elements.end());
    if (c.b == bond::stronger_clan) record.insert(record.end(), {partners_head.rejobint(false), partners_head.id()});
    EXPECT_TRUE(has_record(p, record));
    EXPECT_TRUE(has_record(partner, record));
    // With gossip 0 both sides are false and this passes by itself; the loop below then checks
    // that neither 137 nor 158 was spread about the couple.
    EXPECT_EQ(c.gossip != 0 && has_gossip({c.gossip, p.id(), partner.id()}), c.gossip != 0);
    for (int g : {137, 158})
        if (g != c.gossip) { EXPECT_FALSE(has_gossip({g, p.id(), partner.id()})); }
    EXPECT_EQ(p.par() == partner.id(), !c.breaks);
    EXPECT_FLOAT_EQ(p.pre(), c.pre_loss ? 45.0f : 50.0f);
    EXPECT_EQ(partner.blacknum(), c.blacknum_draw >= 0 ? c.blacknum_draw : 0);
}

TEST(RomanceBreaks, TheCoolingTable) {
    // Rows come in pairs, betrothed then married. A stronger clan or a man far below holds the
    // couple together, while the attached and free rows break up and cost him 5 prestige. Scheming
    // rises by 4 where he is far below and by 20 where an attached partner is left.
    const break_case rows[] = {
        {bond::stronger_clan, false, 137, 724, false, false, -1}, {bond::stronger_clan, true, 158, 849, false, false, -1},
        {bond::far_below, false, 137, 722, false, false, 4},      {bond::far_below, true, 158, 851, false, false, 4},
        {bond::attached, false, 0, 723, true, true, 20},          {bond::attached, true, 0, 850, true, true, 20},
        {bond::free, false, 0, 430, true, true, -1},              {bond::free, true, 0, 848, true, true, -1},
    };
    for (const break_case& c : rows) run_break(c, false);
}

TEST(RomanceBreaks, TheLoveForAnotherTableSwapsTheGossipOfItsSecondRow) {
    // Compared with cooling, the far-below rows trade gossips 137 and 158 and no longer draw for
    // scheming, and leaving an attached partner costs no prestige. The raised blacknum of 20 for
    // the attached partner stays.
    const break_case rows[] = {
        {bond::stronger_clan, false, 137, 726, false, false, -1}, {bond::stronger_clan, true, 158, 853, false, false, -1},
        {bond::far_below, false, 158, 728, false, false, -1},     {bond::far_below, true, 137, 855, false, false, -1},
        {bond::attached, false, 0, 727, true, false, 20},         {bond::attached, true, 0, 854, true, false, 20},
        {bond::free, false, 0, 725, true, true, -1},              {bond::free, true, 0, 852, true, true, -1},
    };
    for (const break_case& c : rows) run_break(c, true);
}

class Romance : public ::testing::Test {
protected:
    void SetUp() override {
        load_text_tables();
        // The people are pointers because SetUp creates them after the text tables are loaded; a
        // reference member would have to be bound earlier, during construction.
        king = &w.ruler();
        p = &w.add(3, 25);
        partner = &w.add(4, 25);
        wed(*p, *partner, 5);
        dns::cliveperson(false);
        p->love.set(partner->id(), 60);
        p->loyalty.set(partner->id(), 60);
        fix_values(*p, m);
    }
    world_builder w;
    person* king = nullptr;
    person* p = nullptr;
    person* partner = nullptr;
    month_context m;
};

TEST_F(Romance, ARulersChildCoolsAtOneInTwoHundred) {
    p->love.set(partner->id(), 0);
    p->loyalty.set(partner->id(), 0);
    partner->mo(king->id());
    {
        // One in two hundred is 0.005: 0.006 must miss and 0.004 must hit. The partner has no love
        // for him, so the hit gives record 430, the betrothed free row of the cooling table.
        scripted_random draws({0.006});  // not below 0.005: no cooling; nothing else applies
        person_month::romance(*p, m);
    }
    EXPECT_EQ(p->par(), partner->id());
    {
        steady_random draws({0.004}, 0.9f);
        person_month::romance(*p, m);
    }
    EXPECT_TRUE(has_record_of_type(*p, 430));
}

TEST_F(Romance, APartnerFarAboveWeighsOnlyAtThreeTimesTheInfluence) {
    struct row {
        int own, partners;
        bool weighs;
    };
    // Two conditions must hold: a gap of at least 500 and at least three times his own influence.
    // 250 against 750 meets both; 251 against 751 has the gap but needs 753; 200 against 699 has
    // the ratio but a gap of 499.
    for (const row r : {row{250, 750, true}, row{251, 751, false}, row{0, 500, true}, row{1, 501, true},
                        row{200, 699, false}}) {
        SCOPED_TRACE(r.own);
        p->history.clear();
        p->eff = r.own;
        partner->eff = r.partners;
        p->love.set(partner->id(), 60);
        // The gap alone decides whether a draw is taken, so 251 against 751 uses its 0.0 and still
        // records nothing.
        const bool tried = r.partners - r.own >= 500;
        {
            // No love for another is tried after the far-above step, whatever came of it.
            scripted_random draws(tried ? std::initializer_list<double>{0.0} : std::initializer_list<double>{});
            person_month::romance(*p, m);
        }
        EXPECT_EQ(has_record_of_type(*p, 721), r.weighs);
        if (r.weighs) { EXPECT_TRUE(has_gossip({138, p->id()})); }
    }
}

TEST_F(Romance, LovingThePartnerNeverReachesTheLoveForAnother) {
    p->love.set(partner->id(), 80);
    fix_values(*p, m, partner->id());
    scripted_random draws({});  // love 80 and loyalty 60: no cooling draw; the beloved is the partner
    person_month::romance(*p, m);
    EXPECT_TRUE(p->history.empty());
}

TEST_F(Romance, ABreakUpLeavesThePersonFreeToCourtTheSameMonth) {
    p->love.set(partner->id(), 0);
    p->loyalty.set(partner->id(), 0);
    person& beloved = w.add(4, 24);
    beloved.love.set(p->id(), 80);
    p->love.set(beloved.id(), 80);
    // The beloved is fixed before the stage starts, so the courting that follows the break-up
    // finds her in the same month values.
    fix_values(*p, m, beloved.id());
    {
        steady_random draws({0.0, 0.9, 0.9, 0.0}, 0.9f);  // cooling breaks it off (no regrets); he may court
        person_month::romance(*p, m);
    }
    EXPECT_TRUE(has_record_of_type(*p, 430));
    EXPECT_EQ(p->par(), beloved.id());  // love returned: betrothed at once
    EXPECT_TRUE(has_record_of_type(*p, 714));
}

TEST_F(Romance, ACoupleApartGrowsColdOnlyWhenNeitherCanMoveBothAreNotOldAndNoFeastIsOn) {
    wed(*p, *partner, 0);
    world_builder::hold_post(*p, 12, 3);
    world_builder::hold_post(*partner, 13, 3);
    partner->pos(4);
    struct row {
        const char* what;
        bool p_free, old, feast;
        bool cold;
    };
    // Each later row changes one circumstance of the first. All draws are 0.05, so where record
    // 720 is absent the condition stopped it, not a high draw.
    const row rows[] = {
        {"apart and stuck", false, false, false, true},
        {"he can move", true, false, false, false},
        {"both 40", false, true, false, false},
        {"a feast on his post", false, false, true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        p->history.clear();
        p->job(r.p_free ? 0 : 12);
        p->age(r.old ? 40 : 25);
        partner->age(r.old ? 45 : 25);
        // The flag's name carries his post number, 12. Setting it in every row also clears it when
        // the row has no feast.
        dns::flags.set("feast12", r.feast);
        {
            // Nothing in the partner half applies; the stage's draw; the couple's draw where it is reached.
            steady_random draws({}, 0.05f);
            person_month::romance(*p, m);
        }
        EXPECT_EQ(has_record_of_type(*p, 720), r.cold);
    }
}

}  // namespace
