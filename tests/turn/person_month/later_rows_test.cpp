// Rows 8 to 13 of the month: province troubles and casualties, the betrothal countdown, a rebel's shamed family,
// march orders and banquets.
#include <gtest/gtest.h>

#include <deque>

#include "fixtures/queued_random.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"

namespace {

using person_month::month_context;
using person_month::month_step;

// a and b betrothed, a with waitm months to go.
void betroth(person& a, person& b, int waitm) {
    a.par(b.id());
    b.par(a.id());
    // Only a's countdown is written. b keeps its own waitm, so a test that cares about the other
    // side must set it separately.
    a.waitm(waitm);
}

// Runs single steps of the month on people whose place, post and flags are prepared beforehand,
// then checks what moved, what was recorded and whether the month went on. War, rebels and
// province troubles are switched on through static dns flags, so a test that loops over them must
// clear what an earlier pass left. Marches and family shame are instead triggered by flags on the
// person, which the step uses up.
class LaterRows : public ::testing::Test {
protected:
    void SetUp() override { load_text_tables(); }
    world_builder w;
    month_context m;
    person& king = w.ruler();
};

// Being spared by the first front does not end the step: 0.5 gets him past the war, then 0.0 lets
// the rebels hit and 0.9 makes it a light wound. Tag 17 is set, but the month goes on.
TEST_F(LaterRows, APersonAtTheBorderFacesTheWarAndThenTheRebels) {
    dns::flags.set("onwar0", true);
    dns::flags.set("rarmy0", true);
    person& p = w.add(3, 30);
    p.pos(2);
    scripted_random draws({0.5, 0.0, 0.9});  // the war spares him; the rebels wound him lightly
    EXPECT_EQ(person_month::troubles(p, m), month_step::go_on);
    EXPECT_TRUE(p.tags.contains(17));
    EXPECT_TRUE(has_record(p, {559, p.rejobint(false), p.id(), 0}));
}

// The third draw picks the injury in steps of 0.01. At war 0.005, 0.015 and 0.025 give tags 15, 14
// and 13; against rebels 0.005 gives 14 and 0.015 gives 15. Job 2001 is kept (records 357 and
// 363), while 2002 and 2003 are lost (356 and 362).
TEST_F(LaterRows, MaimedArmyOfficersKeepTheFirstPostOnlyAndTheFrontsMaimInTheirOwnOrder) {
    struct row {
        const char* front;
        int job;
        double r2;
        int tag;
        int record;
        bool keeps;
    };
    const row rows[] = {
        {"onwar0", 2001, 0.005, 15, 357, true},  {"onwar0", 2002, 0.005, 15, 356, false},
        {"onwar0", 2001, 0.015, 14, 357, true},  {"rarmy0", 2001, 0.005, 14, 363, true},
        {"rarmy0", 2003, 0.015, 15, 362, false}, {"onwar0", 2001, 0.025, 13, 357, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.front) + " " + std::to_string(r.job) + " " + std::to_string(r.r2));
        // Both fronts are cleared before one is raised. A front left over from the previous row
        // would be asked too and would take draws meant for this one.
        for (const char* f : {"onwar0", "rarmy0"}) dns::flags.set(f, false);
        dns::flags.set(r.front, true);
        person& p = w.official(r.job, 3);
        p.pos(2);
        // the front's draw, the outcome, the maiming, its scheming
        scripted_random draws({0.0, 0.9, r.r2, 7});
        EXPECT_EQ(person_month::troubles(p, m), month_step::month_ends);
        EXPECT_TRUE(p.tags.contains(r.tag));
        EXPECT_TRUE(p.tags.contains(17));
        EXPECT_EQ(p.blacknum(), 7);
        EXPECT_EQ(p.job(), r.keeps ? r.job : 0);
        // The last number is the injury counted from 1: tag 15 gives 1, tag 14 gives 2 and tag 13
        // gives 3.
        EXPECT_TRUE(has_record(p, {r.record, p.rejobint(false), p.id(), 0, 16 - r.tag}));
    }
}

// Two states are raised for province 3, where p stands. The first uses up both 0.5 draws without
// harm, and the 0.0 then falls to the second, so the walk cannot stop at the first state it finds.
// The single record 352 shows that death is written once.
TEST_F(LaterRows, ATroubledProvinceTestsEveryState) {
    dns::flags.set("prov3t1", true);
    dns::flags.set("prov3t2", true);
    person& p = w.add(3, 30);
    p.pos(3);
    queued_random draws({0.5f, 0.5f, 0.0f});  // t1 spares him twice, t2 kills
    EXPECT_EQ(person_month::troubles(p, m), month_step::month_ends);
    EXPECT_FALSE(p.live());
    EXPECT_EQ(count_records_of_type(p, 352), 1);
}

TEST_F(LaterRows, TheBetrothalCountdown) {
    // A decreed marriage waiting at 1 month is left alone.
    person& a = w.add(3, 20);
    person& b = w.add(4, 20);
    betroth(a, b, 1);
    // Flag 70 is what marks the marriage as decreed. Without it a wait of 1 would fall due in this
    // call.
    a.flags.add(70);
    person_month::betrothal(a, m);
    EXPECT_EQ(a.waitm(), 1);

    // A 17-year-old's wedding falls due and is put off a year, for both.
    person& young = w.add(4, 17);
    person& adult = w.add(3, 25);
    betroth(young, adult, 1);
    // Starts from 3, unlike the partner's 1, so the 12 expected below can only come from the delay
    // being written to both records.
    adult.waitm(3);
    person_month::betrothal(young, m);
    EXPECT_EQ(young.waitm(), 12);
    EXPECT_EQ(adult.waitm(), 12);

    // A betrothal to one who died runs out on both records.
    person& widow = w.add(4, 20);
    person& gone = w.add(3, 20);
    betroth(widow, gone, 1);
    gone.live(false);
    widow.mourning(3);
    person_month::betrothal(widow, m);
    EXPECT_EQ(widow.par(), -1);
    EXPECT_EQ(gone.par(), -1);
    EXPECT_TRUE(has_record(widow, {886, gone.id(), widow.id()}));
    EXPECT_TRUE(has_record(gone, {886, gone.id(), widow.id()}));
    // The same call also takes a month off the mourning, 3 down to 2, even though the betrothal
    // ends in it.
    EXPECT_EQ(widow.mourning(), 2);

    // The married are never counted down.
    person& husband = w.add(3, 30);
    w.spouse(husband);
    // An empty script: a married person should pass through without needing any draw.
    scripted_random none({});
    person_month::betrothal(husband, m);
    EXPECT_EQ(husband.waitm(), 0);
}

// Parents, full brother, half brother and son each get record 875, whose second number depends on
// the kinship: 14 for a parent, 50 for the half brother, 6 for the son. The brother who already
// holds rank 21 is left out. The call also clears flag 71 on p, so a later month does not repeat
// the shame.
TEST_F(LaterRows, ARebelShamesTheFamilyOnceEachButNotHimself) {
    person& father = w.add(3, 60);
    person& mother = w.spouse(father);
    person& p = w.child(father, &mother, 30);
    person& full = w.child(father, &mother, 28);
    person& rebel_brother = w.child(father, &mother, 26);
    world_builder::hold_rank(rebel_brother, 21);
    // Exists just to give the half brother a different father, leaving the mother as his one link
    // to p.
    person& step = w.add(3, 50);
    person& half = w.child(mother, &step, 20);
    person& son = w.child(p, nullptr, 8);
    p.flags.add(71);
    person_month::family_shame(p, m);
    EXPECT_FALSE(p.flags.contains(71));
    EXPECT_EQ(count_records_of_type(p, 875), 0);
    EXPECT_FLOAT_EQ(p.pre(), 0.0f);
    EXPECT_TRUE(has_record(father, {875, 14, p.id(), father.rejobint(false), father.id()}));
    EXPECT_TRUE(has_record(mother, {875, 14, p.id(), mother.rejobint(false), mother.id()}));
    // The full brother can be reached through either parent, so the count of 1 and the single loss
    // of 10 guard against shaming him twice.
    EXPECT_EQ(count_records_of_type(full, 875), 1);
    EXPECT_FLOAT_EQ(full.pre(), -10.0f);
    EXPECT_TRUE(has_record(half, {875, 50, p.id(), half.rejobint(false), half.id()}));
    EXPECT_TRUE(has_record(son, {875, 6, p.id(), son.rejobint(false), son.id()}));
    EXPECT_EQ(count_records_of_type(rebel_brother, 875), 0);

    // The ruler as mother spares the children on her side.
    person& consort = w.spouse(king);
    person& prince = w.child(king, &consort, 25);
    // She shares only the ruler with the prince, so the one path to her is the ruler's children,
    // and that path must stay closed.
    person& princess = w.child(king, nullptr, 22);
    prince.flags.add(71);
    person_month::family_shame(prince, m);
    EXPECT_EQ(count_records_of_type(princess, 875), 0);
}

// The first call turns the order into a march under way: flag 22 appears and the place stays 5.
// The second call moves the person and drops the flag. Without a post the march ends at place 2,
// with job 2100 at place 8.
TEST_F(LaterRows, AMarchTakesTwoMonths) {
    for (const auto& [job, place] : {std::pair{0, 2}, {2100, 8}}) {
        person& p = w.add(3, 30);
        world_builder::hold_post(p, job, 0);
        p.pos(5);
        p.flags.add(21);
        person_month::march_orders(p, m);
        EXPECT_EQ(p.pos(), 5);
        EXPECT_TRUE(p.flags.contains(22));
        person_month::march_orders(p, m);
        EXPECT_EQ(p.pos(), place);
        EXPECT_FALSE(p.flags.contains(22));
    }
}

TEST_F(LaterRows, BanquetsAskLeaveAtTheCapitalButNeverForKind12) {
    struct row {
        const char* what;
        float skill0, skill1;
        int pos;
        std::initializer_list<double> draws;  // hosting, then the kind
        int petitioned_kind;                  // -1: held at once
    };
    const row rows[] = {
        {"kind 12 is held at once", 0, 90, 0, {0.0, 0.5, 0.1}, -1},
        {"kind 4 is asked for", 0, 90, 0, {0.0, 0.5, 0.9}, 4},
        {"kind 5 at the capital", 0, 0, 0, {0.0, 0.5, 0.5}, 5},
        {"away from the capital: never kind 5, never asked", 0, 0, 3, {0.0, 0.5, 0.5, 0.9}, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // The petition list is static, so it is emptied for each row; otherwise the size of 1
        // checked below would include an earlier host's petition.
        dns::apply[2].clear();
        person& host = w.official(20, 3);
        host.eff = 400;
        host.skill0(r.skill0);
        host.skill1(r.skill1);
        host.pos(r.pos);
        steady_random draws(r.draws, 0.9f);  // the banquet and the censor's note draw freely afterwards
        person_month::banquet(host, m);
        if (r.petitioned_kind == -1) {
            EXPECT_TRUE(dns::apply[2].empty());
            EXPECT_EQ(count_records_of_type(host, 102), 1);
        } else {
            ASSERT_EQ(dns::apply[2].size(), 1u);
            EXPECT_EQ(dns::apply[2][0][0], r.petitioned_kind);
            EXPECT_EQ(dns::apply[2][0][1], host.id());
            // A petition holds the kind and the host's id; kind 5 carries one number more.
            EXPECT_EQ(dns::apply[2][0].size(), r.petitioned_kind == 5 ? 3u : 2u);
        }
    }
}

}  // namespace

namespace {

// Goes through addday instead of march_orders, because the check that stops a rebel comes before
// that step and a direct call would miss it. Two calls are needed: a march moves nobody in its
// first month, so a place still at 5 after one call would prove nothing. Flag 21 staying set shows
// that the order was not even begun.
TEST_F(LaterRows, ARebelNeverMarchesTheGateEndsTheMonthFirst) {
    person& rebel = w.add(3, 30);
    world_builder::hold_rank(rebel, 20);
    rebel.pos(5);
    rebel.flags.add(21);
    rebel.addday();
    rebel.addday();
    EXPECT_TRUE(rebel.flags.contains(21));
    EXPECT_EQ(rebel.pos(), 5);
}

}  // namespace
