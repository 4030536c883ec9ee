// A pregnancy over the months: the announcement and what it costs, the term's risk and the birth, the gift that
// saves once, and the consorts' accusation.
#include <gtest/gtest.h>

#include <algorithm>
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

// Looks for a gossip made of one leading element, which is ignored, followed by exactly body. The
// size test must stay ahead of std::equal, which is given no end for g and would otherwise read
// past a shorter entry.
bool has_gossip(const std::vector<int>& body) {
    return std::any_of(dns::gossips.begin(), dns::gossips.end(), [&](const gossiprecord& g) {
        return g.size() == body.size() + 1 && std::equal(body.begin(), body.end(), g.begin() + 1);
    });
}
bool has_event(const evententry& e) { return std::find(dns::events.begin(), dns::events.end(), e) != dns::events.end(); }

class Pregnancy : public ::testing::Test {
protected:
    void SetUp() override { load_text_tables(); }  // births and weddings make persons
    // A woman of age months into a pregnancy (flag 10 + months), with the given partner.
    person& expecting(int months, int age = 25) {
        person& p = w.add(4, age);
        p.flags.add(10 + months);
        return p;
    }
    world_builder w;
    month_context m;
    person& king = w.ruler(3);
};

TEST_F(Pregnancy, WithNeitherPartnerNorFatherItIsNeverAnnounced) {
    person& p = expecting(2);
    scripted_random none({});
    person_month::pregnancy(p, m);
    EXPECT_FALSE(p.tags.contains(18));
    EXPECT_FALSE(p.checkpreg(true));
    EXPECT_TRUE(dns::gossips.empty());
}

TEST_F(Pregnancy, TheAnnouncementCostsAPostUnlessOverMighty) {
    for (const bool mighty : {false, true}) {
        SCOPED_TRACE(mighty ? "over-mighty" : "not over-mighty");
        person& p = expecting(2);
        w.spouse(p);
        world_builder::hold_post(p, 12, 2);
        p.isbahu = mighty;
        // Must be read before the call: the records and the event carry the title she held then,
        // while the call may take the post away.
        const int title = p.rejobint(false);
        person_month::pregnancy(p, m);
        EXPECT_TRUE(p.flags.contains(13));
        EXPECT_TRUE(p.tags.contains(18));
        EXPECT_TRUE(has_record(p, {366, title, p.id()}));
        EXPECT_TRUE(has_gossip({127, p.id()}));
        // Post 12 is kept by the over-mighty and becomes 0 for the other; record 367 and event 30
        // go with the loss and must be absent when the post stays.
        EXPECT_EQ(p.job(), mighty ? 12 : 0);
        EXPECT_EQ(has_record(p, {367, title, p.id()}), !mighty);
        EXPECT_EQ(has_event({30, title, p.id()}), !mighty);
    }
}

TEST_F(Pregnancy, ABetrothedAdultPairMarriesWhenTheirChildIsAnnounced) {
    person& p = expecting(2, 20);
    person& q = w.add(3, 22);
    p.par(q.id());
    q.par(p.id());
    p.waitm(6);
    q.waitm(6);
    // Flag 1 with par0 set to q makes the betrothed himself the father, so the announcement can
    // bring the wedding forward instead of causing a scandal.
    p.flags.add(1);
    p.par0(q.id());
    queued_random draws({});
    person_month::pregnancy(p, m);
    // Both wedding waits of 6 drop to 0 at once, and each partner's history holds exactly one
    // record 116, so a wedding entered twice for the pair would show here.
    EXPECT_EQ(p.waitm(), 0);
    EXPECT_EQ(q.waitm(), 0);
    EXPECT_EQ(count_records_of_type(p, 116), 1);
    EXPECT_EQ(count_records_of_type(q, 116), 1);
    EXPECT_TRUE(has_gossip({108, p.id(), q.id()}));
    EXPECT_FLOAT_EQ(p.pre(), -10.0f);
}

TEST_F(Pregnancy, AScandalWhenTheFatherIsNotOneToMarry) {
    for (const bool mighty : {false, true}) {
        SCOPED_TRACE(mighty ? "over-mighty" : "not over-mighty");
        person& p = expecting(2, 20);
        person& q = w.add(3, 17);  // betrothed, but too young to be married now
        p.par(q.id());
        q.par(p.id());
        p.waitm(6);
        p.flags.add(1);
        p.par0(q.id());
        world_builder::hold_post(p, 20, 3);
        p.isbahu = mighty;
        const int title = p.rejobint(false);
        person_month::pregnancy(p, m);
        // The last field of record 117 repeats whether she is over-mighty, which also halves the
        // prestige loss from 20 to 10 and saves post 20.
        EXPECT_TRUE(has_record(p, {117, title, p.id(), mighty ? 1 : 0}));
        EXPECT_FLOAT_EQ(p.pre(), mighty ? -10.0f : -20.0f);
        EXPECT_EQ(p.job(), mighty ? 20 : 0);
        EXPECT_EQ(p.waitm(), 6);
    }
}

TEST_F(Pregnancy, TheTermRiskAndTheGiftThatSavesOnce) {
    struct row {
        const char* what;
        bool ill, gift;
        float draw;
        bool dies, gift_left;
    };
    // The pairs of draws bracket the limits: 0.0249 and 0.0251 around 0.025, 0.124 and 0.126
    // around 0.125. A draw of 0.0 would fall under any positive limit, so surviving it shows that
    // the gift removes the healthy risk. The 0.05 of the ill woman with the gift lies below 0.125
    // and would kill her without it.
    const row rows[] = {
        {"healthy, just under 0.025", false, false, 0.0249f, true, false},
        {"healthy, just over 0.025", false, false, 0.0251f, false, false},
        {"healthy with the gift: no risk at all", false, true, 0.0f, false, true},
        {"ill with the gift: saved once", true, true, 0.05f, false, false},
        {"ill, under 0.125", true, false, 0.124f, true, false},
        {"ill, over 0.125", true, false, 0.126f, false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        person& p = expecting(9);
        p.tags.add(18);
        w.spouse(p);
        if (r.ill) p.tags.add(17);
        if (r.gift) p.flags.add(7);
        steady_random draws({r.draw}, 0.9f);  // the birth itself goes well
        const month_step step = person_month::pregnancy(p, m);
        EXPECT_EQ(!p.live(), r.dies);
        EXPECT_EQ(step == month_step::month_ends, !p.live());
        EXPECT_EQ(p.flags.contains(7), r.gift_left);
        // gift_left is also false in rows that never had a gift, so r.gift is needed to expect
        // record 422 just where one was used up.
        EXPECT_EQ(has_record_of_type(p, 422), r.gift && !r.gift_left);
        if (p.live()) {
            EXPECT_TRUE(p.flags.contains(20));
        }
    }
}

TEST_F(Pregnancy, TheBirthMarkGoesTheMonthAfterAndATermWithoutParentsMiscarries) {
    person& mother = expecting(9);
    mother.tags.add(18);
    w.spouse(mother);
    {
        queued_random draws({0.9f});
        person_month::pregnancy(mother, m);
    }
    ASSERT_TRUE(mother.live());
    EXPECT_TRUE(mother.flags.contains(20));
    person_month::pregnancy(mother, m);
    EXPECT_FALSE(mother.flags.contains(20));

    // She has neither a partner nor par0, so the term passes its risk at 0.9 and still ends in
    // record 884 with no pregnancy left.
    person& alone = expecting(9);
    alone.tags.add(18);
    queued_random draws({0.9f, 0.9f});
    person_month::pregnancy(alone, m);
    EXPECT_TRUE(has_record_of_type(alone, 884));
    EXPECT_FALSE(alone.checkpreg(true));
}

TEST_F(Pregnancy, AGiftSavesARunningPregnancyFromIllnessOnce) {
    person& p = expecting(4);
    p.tags.add(18);
    p.tags.add(17);
    p.flags.add(7);
    w.spouse(p);
    // A draw of 0.05 would strike an ill woman; the gift takes the blow, so flag 7 goes, record
    // 423 is written and the pregnancy moves on from flag 14 to flag 15.
    scripted_random draws({0.05});
    EXPECT_EQ(person_month::pregnancy(p, m), month_step::go_on);
    EXPECT_FALSE(p.flags.contains(7));
    EXPECT_TRUE(has_record(p, {423, p.rejobint(false), p.id()}));
    EXPECT_TRUE(p.tags.contains(18));
    EXPECT_TRUE(p.flags.contains(15));
}

TEST_F(Pregnancy, TheConsortsAccusationPassesOverThePersonItself) {
    for (const bool rival : {false, true}) {
        SCOPED_TRACE(rival ? "with a cold rival" : "alone");
        // The list outlives a round because both rounds use the fixture's one world; an accusation
        // left over would break the size and emptiness checks.
        dns::apply[1].clear();
        person& p = w.spouse(king, 2);
        p.flags.add(14);
        p.tags.add(18);
        p.flags.add(1);
        p.par0(w.add(3, 30).id());
        person* other = nullptr;
        if (rival) {
            other = &w.spouse(king, 3);
            other->loyalty.set(p.id(), -10);
            p.reloyalty.set(other->id(), -10);
            king.par(p.id());
        }
        // The affair comes out, the miscarriage spares her, then only a rival draws.
        scripted_random draws({0.0, 0.9, 0.9});
        // The extra 0.05 belongs to the rival. Alone, p must not take a draw as her own accuser,
        // so the script ends after three values.
        if (rival) draws.push(0.05);
        person_month::pregnancy(p, m);
        if (rival) {
            ASSERT_EQ(dns::apply[1].size(), 1u);
            EXPECT_EQ(dns::apply[1][0], (applyrecord{12, other->id(), p.id(), 1}));
        } else {
            EXPECT_TRUE(dns::apply[1].empty());
        }
        p.live(false);  // out of the consorts' list for the next round
        if (other) other->live(false);
    }
}

}  // namespace
