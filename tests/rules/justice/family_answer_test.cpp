/*
 * Confronts dns::checkfamiapply0 with a wronged person and an offender and checks which way the
 * offence is answered: by a charge filed in dns::apply[0], by one staged in dns::tempapply[0]
 * while root::onparty is set, or by private revenge that shows only in loyalty and histories. Both
 * sides start with an eff of 600, and the tests shift eff, loyalty or the offender's head to move
 * the call from one answer to another. Chance steps run on scripted draws, so each expected result
 * is exact.
 */
#include "rules/justice/family_answer.h"

#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "rules/banquets/banquets.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

class FamilyAnswer : public ::testing::Test {
protected:
    void SetUp() override {
        w.ruler();
        wronged = &w.add(3, 30);
        offender = &w.add(3, 30);
        wronged->eff = 600;
        offender->eff = 600;
    }
    world_builder w;
    person* wronged = nullptr;
    person* offender = nullptr;
};

TEST_F(FamilyAnswer, AStrongOffenderIsChargedByTheWrongedOneItself) {
    dns::checkfamiapply0(16, wronged->id(), offender->id(), true, true);
    ASSERT_EQ(dns::apply[0].size(), 1u);
    EXPECT_EQ(dns::apply[0][0], (applyrecord{16, wronged->id(), offender->id(), 1, wronged->id()}));
}

TEST_F(FamilyAnswer, AnOffendersHeadAnswersUnderTheHeadsKindOfCharge) {
    struct row {
        int kind;
        bool head_answers;
        int charged;
    };
    // When the head answers, kind 16 is charged as 22 and 18 as 23, while 25 keeps its number. The
    // last row has no head to answer, so 16 stays 16 and the offender is the accused.
    for (const row& r : {row{16, true, 22}, row{18, true, 23}, row{25, true, 25}, row{16, false, 16}}) {
        SCOPED_TRACE(r.kind);
        dns::apply[0].clear();
        person& head = w.add(3, 60);
        if (r.head_answers) {
            offender->fa(head.id());
            head.cds.add(offender->id());
        }
        head.eff = 900;
        dns::cliveperson(false);
        dns::checkfamiapply0(r.kind, wronged->id(), offender->id(), true, false);
        const int accused = r.head_answers ? head.id() : offender->id();
        EXPECT_EQ(dns::apply[0], (std::vector<applyrecord>{{r.charged, wronged->id(), accused, 1, wronged->id()}}));
        // The offender serves all four rows, so the tie to this head is undone; otherwise the row
        // without an answering head would inherit the one before it.
        offender->fa(-1);
        head.cds.erase(offender->id());
    }
}

TEST_F(FamilyAnswer, DuringABanquetTheChargeIsStagedWithoutTheFilingsEffects) {
    root::onparty = true;
    dns::checkfamiapply0(16, wronged->id(), offender->id(), true, true);
    // The flag belongs to root and not to the fixture, so it is lowered as soon as the call
    // returns.
    root::onparty = false;
    EXPECT_TRUE(dns::apply[0].empty());
    EXPECT_EQ(dns::tempapply[0], (std::vector<applyrecord>{{16, wronged->id(), offender->id(), 1, wronged->id()}}));
    EXPECT_EQ(offender->getloyalty(wronged->id()), 0);
}

TEST_F(FamilyAnswer, TrustOrAWeakClaimantLeavesItToACensorOrToNobody) {
    // A loyalty of 31 stops the charge altogether, while 30 in the second half still lets a censor
    // bring it, which places the limit between the two.
    wronged->loyalty.set(offender->id(), 31);
    dns::checkfamiapply0(16, wronged->id(), offender->id(), true, true);
    EXPECT_TRUE(dns::apply[0].empty()) << "still trusted";

    wronged->loyalty.set(offender->id(), 30);  // still too fond to accuse in person: a censor takes it up
    wronged->eff = 100;
    person& censor = w.official(dns::jobc.at(10).at(0).at(0), 2);
    censor.loyalty.set(offender->id(), -5);
    {
        scripted_random draws({0.01});
        dns::checkfamiapply0(18, wronged->id(), offender->id(), true, true);
    }
    ASSERT_EQ(dns::apply[0].size(), 1u);
    // The censor is the filer, yet the fifth value still names the wronged person, so the record
    // keeps apart who accuses and who was harmed.
    EXPECT_EQ(dns::apply[0][0], (applyrecord{18, censor.id(), offender->id(), 1, wronged->id()}));
}

TEST_F(FamilyAnswer, AWeakOffenderMeetsPrivateRevengeForTheKindsThatHaveOne) {
    offender->eff = 0;
    // Kind 12 has no private revenge: the same weak offender gets no record at all, while kind 16
    // below writes one to both sides.
    dns::checkfamiapply0(12, wronged->id(), offender->id(), true, true);
    EXPECT_TRUE(offender->history.empty());
    {
        scripted_random draws({0.5});  // spared the punishment
        dns::checkfamiapply0(16, wronged->id(), offender->id(), true, true);
    }
    EXPECT_TRUE(dns::apply[0].empty());
    EXPECT_LE(offender->getloyalty(wronged->id()), -30);
    const std::vector<int> record{593, 16, wronged->rejobint(false), wronged->id(), offender->rejobint(false),
                                  offender->id(), wronged->rejobint(false), wronged->id()};
    EXPECT_TRUE(has_record(*wronged, record));
    EXPECT_TRUE(has_record(*offender, record));
    EXPECT_EQ(count_records_of_type(*wronged, 593), 1);  // the wronged one is its own head: once
}

// The draws 0.29 and 0.3 mark the edge: the first punishes, the second spares. The loyalty loss
// depends on the kind and not on the draw, so kind 16 costs 80 in both rows.
TEST(FamilyRevenge, PrivateRevengePunishesInThreeCasesOfTen) {
    struct row {
        int kind;
        double draw;
        int loss, punishment;  // punishment 0: spared
    };
    const row rows[] = {{16, 0.29, -80, 8}, {16, 0.3, -80, 0}, {18, 0.0, -10, 16}, {25, 0.0, -50, 4}};
    load_text_tables();  // a punishment may make new persons, who need names
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        // Each row needs its own world, because the first one ends with the offender executed.
        world_builder fresh;
        fresh.ruler();
        person& w1 = fresh.add(3, 30);
        person& o = fresh.official(62, 6);
        o.eff = 100;
        // The title is read before the call, so the expected record holds it as it stood before
        // any punishment.
        const int title = o.rejobint(false);
        {
            steady_random draws({r.draw});  // the punishment's own draws follow steadily
            dns::checkfamiapply0(r.kind, w1.id(), o.id(), true, true);
        }
        EXPECT_EQ(o.loyalty.get_or(w1.id(), 0), r.loss) << "the punishment itself moves no loyalty";
        // Type 592 carries the punishment as a ninth value; type 593, for a spared offender, ends
        // after eight.
        std::vector<int> record{r.punishment ? 592 : 593, r.kind, w1.rejobint(false), w1.id(), title, o.id(),
                                w1.rejobint(false), w1.id()};
        if (r.punishment) record.push_back(r.punishment);
        EXPECT_EQ(last_record(w1), record);
        EXPECT_TRUE(has_record(o, record));
        EXPECT_EQ(!o.live(), r.punishment == 8) << "execution";
    }
}

}  // namespace
