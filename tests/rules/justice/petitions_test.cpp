#include "rules/justice/petitions.h"

#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "rules/banquets/banquets.h"
#include "world/dns.h"
#include "world/office_chart.h"

namespace {

TEST(AddApply, NothingIsFiledWithoutARulerForOneselfOrByAYoungChild) {
    world_builder w;
    person& consort = w.add(4, 20);
    person& other = w.add(4, 20);
    dns::addapply(0, {8, consort.id(), other.id(), 1});
    EXPECT_TRUE(dns::apply[0].empty()) << "no ruler";

    w.ruler();
    dns::addapply(0, {8, consort.id(), consort.id(), 1});
    dns::addapply(1, {8, consort.id(), consort.id(), 1, -1});
    person& child = w.add(3, 9);
    dns::addapply(2, {8, child.id(), other.id()});
    EXPECT_TRUE(dns::apply[0].empty() && dns::apply[1].empty() && dns::apply[2].empty());

    child.age(10);
    dns::addapply(4, {3, child.id(), other.id()});
    child.age(9);
    child.live(false);  // a dead filer's petition still stands
    dns::addapply(4, {3, child.id(), other.id()});
    dns::addapply(4, {3, -1, other.id()});
    EXPECT_EQ(dns::apply[4].size(), 3u);
    EXPECT_THROW(dns::addapply(5, {3, -1, other.id()}), game_error);
    EXPECT_THROW(dns::addapply(0, {3}), game_error);
}

TEST(AddApply, AFalseAccusationMakesTheAccusedScheme) {
    world_builder w;
    w.ruler();
    person& accuser = w.add(4, 20);
    person& accused = w.add(4, 20);
    accused.blacknum(40);
    {
        scripted_random draws({7});
        dns::addapply(1, {8, accuser.id(), accused.id(), 0, -1});
    }
    EXPECT_EQ(accused.blacknum(), 47);
    {
        scripted_random no_draws({});
        dns::addapply(1, {8, accuser.id(), accused.id(), 1, -1});
    }
    EXPECT_EQ(accused.blacknum(), 47);
    ASSERT_EQ(dns::apply[1].size(), 2u);
    EXPECT_EQ(dns::apply[1][1], (applyrecord{8, accuser.id(), accused.id(), 1, -1}));
}

TEST(AddApply, ABanquetRequestIsRecordedForTheHostAndTheNamed) {
    world_builder w;
    w.ruler();
    person& host = w.official(24, 2);
    person& a = w.add(3, 20);
    person& b = w.add(4, 19);
    dns::addapply(2, {7, host.id(), a.id(), b.id()});
    const historyrecord wedding{819,          7,    host.rejobint(false), host.id(), a.rejobint(false),
                                a.id(), b.rejobint(false), b.id()};
    for (person* p : {&host, &a, &b}) {
        ASSERT_EQ(p->history.size(), 1u) << p->id();
        EXPECT_EQ(record_body(*p, 0), wedding);
    }

    person& elder = w.add(3, 70);
    dns::addapply(2, {8, host.id(), elder.id()});
    ASSERT_EQ(elder.history.size(), 1u);
    EXPECT_EQ(record_body(elder, 0),
              (historyrecord{819, 8, host.rejobint(false), host.id(), elder.rejobint(false), elder.id(), 0, -1}));
    EXPECT_EQ(host.history.size(), 2u);

    dns::addapply(2, {11, -1, elder.id()});  // from the palace: nobody is written to
    EXPECT_EQ(elder.history.size(), 1u);
    EXPECT_EQ(dns::apply[2].size(), 3u);
}

class Check10Apply0 : public ::testing::Test {
protected:
    world_builder w;
    person* ruler = &w.ruler();
    person* target = &w.official(24, 2);
    person* censor1 = &w.official(133, 3);
    person* censor2 = &w.official(134, 4);
    void SetUp() override {
        dns::setjobstate();
        target->eff = 800;
        censor1->loyalty.set(target->id(), 10);  // too fond of the target to accuse
        censor2->loyalty.set(target->id(), -5);
    }
    void TearDown() override { root::onparty = false; }
};

TEST_F(Check10Apply0, TheFirstUnfriendlyCensorWhoseDrawPassesAccuses) {
    {
        scripted_random draws({0.6, 0.01});
        dns::check10apply0(3, target->id());
    }
    ASSERT_EQ(dns::apply[0].size(), 1u);
    EXPECT_EQ(dns::apply[0][0], (applyrecord{3, censor2->id(), target->id(), 1}));
}

TEST_F(Check10Apply0, GuardsComeBeforeTheWalk) {
    {
        scripted_random draws({0.4});  // the coin says no
        dns::check10apply0(3, target->id());
    }
    target->eff = 499;
    {
        scripted_random draws({0.9});  // drawn, then the influence is too small
        dns::check10apply0(3, target->id());
    }
    target->eff = 800;
    w.hold_rank(*target, 83);
    {
        scripted_random no_draws({});
        dns::check10apply0(3, target->id());
    }
    w.hold_rank(*target, 0);
    {
        scripted_random draws({0.9, 0.05});  // the censor's own draw fails
        dns::check10apply0(3, target->id());
    }
    EXPECT_TRUE(dns::apply[0].empty());
}

TEST_F(Check10Apply0, DuringABanquetTheAccusationIsStaged) {
    root::onparty = true;
    {
        scripted_random draws({0.9, 0.0});
        dns::check10apply0(2, target->id());
    }
    EXPECT_TRUE(dns::apply[0].empty());
    ASSERT_EQ(dns::tempapply[0].size(), 1u);
    EXPECT_EQ(dns::tempapply[0][0], (applyrecord{2, censor2->id(), target->id(), 1}));
}

TEST(CheckOnls, FindsTheAccusedAndWithHOnlyGraveCases) {
    world_builder w;
    dns::cases[0].push_back({0, 8, 1, 10});   // kind 8 is not grave for type-0 petitions
    dns::cases[1].push_back({0, 8, 1, 11});   // but is for type-1 petitions
    dns::cases[2].push_back({0, 29, 1, 12});  // grave, delegated
    dns::cases[3].push_back({0, 3, 1, 13});   // not grave, delegated
    struct row {
        int pid;
        bool any, grave;
    };
    for (const row& r : {row{10, true, false}, row{11, true, true}, row{12, true, true}, row{13, true, false},
                         row{1, false, false}, row{-1, false, false}}) {
        EXPECT_EQ(dns::checkonls(r.pid, false), r.any) << r.pid;
        EXPECT_EQ(dns::checkonls(r.pid, true), r.grave) << r.pid;
    }
    dns::cases[0].insert(dns::cases[0].begin(), caserecord{0, 8});
    EXPECT_THROW(dns::checkonls(10, false), game_error) << "a short case record is bad data";
}

}  // namespace
