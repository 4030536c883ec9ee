#include "rules/justice/family_answer.h"

#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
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
    person& head = w.add(3, 60);
    offender->fa(head.id());
    head.cds.add(offender->id());
    head.eff = 900;
    dns::cliveperson(false);
    dns::checkfamiapply0(16, wronged->id(), offender->id(), true, false);
    ASSERT_EQ(dns::apply[0].size(), 1u);
    EXPECT_EQ(dns::apply[0][0], (applyrecord{22, wronged->id(), head.id(), 1, wronged->id()}));
}

TEST_F(FamilyAnswer, TrustOrAWeakClaimantLeavesItToACensorOrToNobody) {
    wronged->loyalty.set(offender->id(), 31);
    dns::checkfamiapply0(16, wronged->id(), offender->id(), true, true);
    EXPECT_TRUE(dns::apply[0].empty()) << "still trusted";

    wronged->loyalty.set(offender->id(), 0);
    wronged->eff = 100;
    person& censor = w.official(dns::jobc.at(10).at(0).at(0), 2);
    censor.loyalty.set(offender->id(), -5);
    {
        scripted_random draws({0.01});
        dns::checkfamiapply0(18, wronged->id(), offender->id(), true, true);
    }
    ASSERT_EQ(dns::apply[0].size(), 1u);
    EXPECT_EQ(dns::apply[0][0], (applyrecord{18, censor.id(), offender->id(), 1, wronged->id()}));
}

TEST_F(FamilyAnswer, AWeakOffenderMeetsPrivateRevengeForTheKindsThatHaveOne) {
    offender->eff = 0;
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

}  // namespace
