#include "rules/world/offices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/office_chart.h"

namespace {

TEST(OfficeTemplates, LocalAndArmyPostsUseTheirTemplateRows) {
    world_builder w;
    EXPECT_EQ(dns::rejobstate(1100), 200);
    EXPECT_EQ(dns::rejobstate(305), 205);
    EXPECT_EQ(dns::rejobstate(2103), 2003);
    EXPECT_EQ(dns::rejobstate(150), 150);
    EXPECT_EQ(dns::getjobl(300), 3);
    EXPECT_EQ(dns::getjobe(2100), 900);
    // The ruler and household posts have no level or weight, though the ruler's position weighs in influence.
    EXPECT_EQ(dns::getjobl(1), 0);
    EXPECT_EQ(dns::getjobe(1), 0);
    EXPECT_EQ(dns::jobeff(1, 0, 0), 1000);
    EXPECT_THROW(dns::getjobl(170), game_error);  // outside the chart: the caller's step fails
}

TEST(OfficeTemplates, PositionWeight) {
    world_builder w;
    EXPECT_EQ(dns::jobeff(0, 0, 3), 200);       // a rank without post
    EXPECT_EQ(dns::jobeff(12, 0, 2), 550);      // the post, not the rank
    EXPECT_EQ(dns::jobeff(402, 12, 5), 180 + 400);  // a local post plus a palace rank
    EXPECT_EQ(dns::jobeff(170, 0, 0), 0);       // no row: nothing
    EXPECT_THROW(dns::jobeff(0, 0, 12), game_error);
}

TEST(OfficeStaffing, CodesBySeats) {
    world_builder w;
    EXPECT_FALSE(dns::jobp.contains(20));
    EXPECT_EQ(dns::jobshort(20), 4);  // no holder; an empty entry is left behind
    EXPECT_TRUE(dns::jobp.contains(20));
    w.official(20, 7);
    w.official(20, 7);
    EXPECT_EQ(dns::jobshort(20), 3);  // 2 of 6 seats, under half
    w.official(20, 7);
    EXPECT_EQ(dns::jobshort(20), 2);
    for (int k = 0; k < 3; ++k) w.official(20, 7);
    EXPECT_EQ(dns::jobshort(20), 0);
    w.official(219, 6);  // template without fixed seats
    EXPECT_EQ(dns::jobshort(219), 1);
    EXPECT_THROW(dns::jobshort(3), game_error);
}

// The department as a walk of the chart finds it: departments in order, then their rows.
int department_by_walk(int job) {
    for (size_t d = 0; d < dns::jobc.size(); ++d)
        for (const auto& row : dns::jobc[d])
            if (std::find(row.begin(), row.end(), job) != row.end()) return static_cast<int>(d);
    return -1;
}

TEST(Departments, TheIndexAnswersAsAWalkOfTheChart) {
    world_builder w;
    const auto real = dns::jobc;
    for (int job = -3; job < 2300; ++job) ASSERT_EQ(dns::getjobt(job), department_by_walk(job)) << job;

    // Random charts, with posts listed in several departments (the first one counts) and departments left empty.
    std::mt19937 gen(20261226);
    for (int round = 0; round < 50; ++round) {
        dns::jobc.assign(1 + gen() % 14, {});
        for (auto& department : dns::jobc) {
            department.resize(gen() % 6);
            for (auto& row : department) {
                row.resize(gen() % 5);
                for (int& post : row) post = static_cast<int>(gen() % 400);
            }
        }
        dns::index_jobc();
        for (int job = -3; job < 420; ++job) ASSERT_EQ(dns::getjobt(job), department_by_walk(job)) << round << " " << job;
    }
    dns::jobc = {{{3, -1}}};
    EXPECT_THROW(dns::index_jobc(), game_error);

    // Building the chart again brings its index back with it.
    dns::setjobstate();
    EXPECT_EQ(dns::jobc, real);
    for (int job = -3; job < 2300; ++job) ASSERT_EQ(dns::getjobt(job), department_by_walk(job)) << job;
}

TEST(Departments, MembershipAndHolders) {
    world_builder w;
    EXPECT_EQ(dns::getjobt(12), 1);
    EXPECT_EQ(dns::getjobt(153), 11);
    EXPECT_EQ(dns::getjobt(76), -1);
    person& head = w.official(24, 2);
    person& gone = w.official(25, 3);
    gone.leave(true);
    person& junior = w.official(34, 9);
    EXPECT_EQ(dns::getdepart(2), (std::vector<int>{head.id(), junior.id()}));
    EXPECT_EQ(dns::rejobtp(2, false, false), (std::vector<int>{head.id(), gone.id(), junior.id()}));
    EXPECT_EQ(dns::rejobtp(2, true, false), (std::vector<int>{head.id(), gone.id()}));
    // With the governing departments appended, department 2's high holders appear twice.
    EXPECT_EQ(dns::rejobtp(2, true, true), (std::vector<int>{head.id(), gone.id(), head.id(), gone.id()}));
    EXPECT_EQ(dns::rejobtp0(), (std::vector<int>{head.id(), gone.id()}));

    person& governor = w.official(300, 3);
    person& clerk = w.official(305, 9);
    w.official(400, 3);
    EXPECT_EQ(dns::getdepart(300), (std::vector<int>{governor.id(), clerk.id()}));
    EXPECT_TRUE(dns::getdepart(50).empty());
    EXPECT_TRUE(dns::getdepart(-3).empty());
}

TEST(Departments, Heads) {
    world_builder w;
    person& head = w.official(37, 2);
    EXPECT_EQ(dns::getjobtboss(300), -1);
    person& governor = w.official(300, 3);
    EXPECT_EQ(dns::getjobtboss(300), governor.id());
    {
        scripted_random draws({0});
        EXPECT_EQ(dns::getjobtboss(3), head.id());
    }
    person& second = w.official(153, 2);
    {
        scripted_random draws({1});  // department 11 has two head posts
        EXPECT_EQ(dns::getjobtboss(11), second.id());
    }
    {
        scripted_random draws({0});
        EXPECT_EQ(dns::getjobtboss(11), -1);
    }
    head.live(false);
    {
        scripted_random draws({0});
        EXPECT_EQ(dns::getjobtboss(3), -1);
    }
    EXPECT_THROW(dns::getjobtboss(0), game_error);
    EXPECT_THROW(dns::getjobtboss(150), game_error);
}

TEST(Cooperation, LimitedToZeroAndOne) {
    world_builder w;
    w.ruler();
    w.staff(4, -80, 50.0f);  // shown loyalty -50
    EXPECT_FLOAT_EQ(dns::getofficeco(4), 0.0f);
    w.staff(5, 20, 50.0f);  // shown 50 over a full department
    EXPECT_FLOAT_EQ(dns::getofficeco(5), 0.5f);
    EXPECT_FLOAT_EQ(dns::getofficeco(6), 0.0f);  // nobody holds a post

    EXPECT_FLOAT_EQ(dns::getofficeco(102), 0.0f);
    person& governor = w.official(400, 3);
    governor.loyalty.set(1, 120);  // shown 150
    EXPECT_FLOAT_EQ(dns::getofficeco(102), 1.0f);
    person& general = w.official(2100, 2);
    general.loyalty.set(1, 40);
    EXPECT_FLOAT_EQ(dns::getofficeco(201), 0.7f);
}

TEST(Efficiency, AVacantPostCutsTheDepartment) {
    world_builder w;
    w.ruler();
    w.staff(1, 0, 80.0f, 11);  // post 11 vacant: only its (weightless) seats are missing
    EXPECT_FLOAT_EQ(dns::getofficeeff(1), 0.8f);
    w.staff(2, 0, 80.0f, 34);  // one lesser post vacant
    // 80 x (6240 - 40) / 6240 = 79.49: 0.79, then cut to 70 per cent.
    EXPECT_FLOAT_EQ(dns::getofficeeff(2), 0.79f * 0.7f);
    w.staff(11, 0, 60.0f, 140);  // the second skill, no vacancy factor: 60 x 4660 / 5040 = 55.47
    EXPECT_FLOAT_EQ(dns::getofficeeff(11), 0.55f);

    person& governor = w.official(300, 3);
    governor.skill0(45.7f);
    EXPECT_FLOAT_EQ(dns::getofficeeff(101), 0.45f);
    person& general = w.official(2000, 2);
    general.skill1(66.0f);
    EXPECT_FLOAT_EQ(dns::getofficeeff(200), 0.66f);
    EXPECT_FLOAT_EQ(dns::getofficeeff(201), 0.0f);
}

TEST(CooperationForUse, TheGoverningDepartmentsSetTheBase) {
    world_builder w;
    w.ruler();
    // Nobody in departments 1 to 3: base 0.3.
    EXPECT_FLOAT_EQ(dns::getofficecoforuse(2), 0.3f);
    EXPECT_FLOAT_EQ(dns::getofficecoforuse(7), 0.0f);
    w.staff(7, 70, 50.0f);  // shown 100: full cooperation
    EXPECT_FLOAT_EQ(dns::getofficecoforuse(7), 0.3f);
    for (int d = 1; d <= 3; ++d) w.staff(d, 70, 100.0f);
    EXPECT_FLOAT_EQ(dns::getofficecoforuse(1), 1.0f);
    EXPECT_FLOAT_EQ(dns::getofficecoforuse(7), 1.0f);
    EXPECT_FLOAT_EQ(dns::getofficeeffforuse(3), 1.0f);
    EXPECT_FLOAT_EQ(dns::getofficeeffforuse(7), 0.5f);
}

TEST(Appointment, WhoMayBeGivenAPost) {
    world_builder w;
    w.ruler();
    struct row {
        const char* what;
        int job, pjob, age, tag;
        bool bahu, may;
    };
    const row rows[] = {
        {"an adult", 0, 0, 20, -1, false, true},
        {"a servant of post 9", 9, 0, 20, -1, false, false},
        {"punished", 0, -3, 20, -1, false, false},
        {"a child", 0, 0, 14, -1, false, false},
        {"a rebel", 0, 21, 30, -1, false, false},
        {"tag 18", 0, 0, 30, 18, false, false},
        {"a consort", 0, 4, 30, -1, false, false},
        {"foreign rank 85", 0, 85, 30, -1, false, true},
        {"clan rank 11", 0, 11, 30, -1, false, true},
        {"over-mighty", 12, 0, 30, -1, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        person& p = w.add(3, r.age);
        p.ni[person::slot::job] = r.job;
        p.ni[person::slot::pjob] = r.pjob;
        if (r.tag != -1) p.tags.add(r.tag);
        p.isbahu = r.bahu;
        EXPECT_EQ(dns::cansetjob(p.id()), r.may);
    }
    EXPECT_THROW(dns::cansetjob(99), game_error);
}

TEST(MarriedOffice, GradesTheMarriedPersonsOwnOffice) {
    world_builder w;
    person& official = w.official(14, 4);
    person& spouse = w.spouse(official);
    EXPECT_TRUE(dns::checkwifejob(official.id(), 0));
    EXPECT_FALSE(dns::checkwifejob(official.id(), 1));
    EXPECT_TRUE(dns::checkwifejob(official.id(), 2));
    EXPECT_FALSE(dns::checkwifejob(official.id(), 3));
    EXPECT_FALSE(dns::checkwifejob(spouse.id(), 2));  // no office of its own
    official.waitm(2);
    EXPECT_FALSE(dns::checkwifejob(official.id(), 0));  // only betrothed
    official.waitm(0);
    spouse.live(false);
    EXPECT_FALSE(dns::checkwifejob(official.id(), 0));
    EXPECT_FALSE(dns::checkwifejob(77, 0));
}

}  // namespace
