#include <gtest/gtest.h>

#include "fixtures/world_builder.h"
#include "rules/world/offices.h"
#include "rules/world/realm.h"
#include "world/dns.h"
#include "world/office_chart.h"

namespace {

// A court whose chosen departments are fully staffed by officials of the given shown loyalty toward the ruler
// and first skill, so their cooperation and efficiency are exactly what the test needs.
struct Provinces : ::testing::Test {
    world_builder w;
    person* ruler = nullptr;

    void SetUp() override {
        dns::setjobstate();
        ruler = &w.ruler();
    }

    void staff(int department, int shown_loyalty, float skill) {
        for (const auto& row : dns::jobc.at(static_cast<size_t>(department)))
            for (int post : row) {
                const int seats = dns::chart_row(post)[3];
                for (int s = 0; s < std::max(seats, 1); ++s) appoint(post, shown_loyalty, skill);
            }
    }
    person& appoint(int post, int shown_loyalty, float skill) {
        person& p = w.official(post, dns::getjobl(post));
        p.loyalty.set(ruler->id(), shown_loyalty - 30);
        p.skill0(skill);
        return p;
    }
    void full_court() {
        for (int d : {1, 2, 3, 4, 5, 6, 8, 9}) staff(d, 100, 100);
    }
};

TEST_F(Provinces, TaxScalesWithCooperationEfficiencyAndTheFinishedProject) {
    dns::ints.set("provpopu3", 100000);
    EXPECT_EQ(dns::getprovmoney(3), 9000);  // nobody serves: 0.3 x 0.3 of the population
    EXPECT_EQ(dns::getpropeo(3), 30000);

    full_court();
    appoint(500, 100, 100);  // the governor of province 3
    EXPECT_FLOAT_EQ(dns::getofficecoforuse(6), 1.0f);
    EXPECT_EQ(dns::getprovmoney(3), 100000);
    EXPECT_EQ(dns::getpropeo(3), 100000);

    dns::flags.set("prov3s0", true);
    dns::ints.set("waitprov3s0", 2);
    EXPECT_EQ(dns::getprovmoney(3), 100000);  // still building
    dns::ints.set("waitprov3s0", 0);
    EXPECT_EQ(dns::getprovmoney(3), 110000);
}

TEST_F(Provinces, GrowthFollowsTheGovernorAndTheKingdomsOffer) {
    EXPECT_EQ(dns::getpropeoadd(4), -10);  // no governor
    appoint(600, 50, 72);
    EXPECT_EQ(dns::getpropeoadd(4), 4);
    dns::flags.set("kingdom0s0", true);
    EXPECT_EQ(dns::getpropeoadd(4), 6);
    appoint(1000, 50, 0);
    dns::flags.set("kingdom1s0", true);
    EXPECT_EQ(dns::getpropeoadd(8), -8);
}

TEST_F(Provinces, DecreePricesByKindAndDepartment) {
    dns::ints.set("month", 12);
    EXPECT_EQ(dns::getpromoney({6}), 2 * dns::pro6cost);  // no cooperation anywhere
    EXPECT_EQ(dns::getpromoney({4, 0, 1200}), 2000);      // a twelfth of a year's upkeep, doubled
    dns::ints.set("month", 1);
    EXPECT_EQ(dns::getpromoney({4, 0, 1200}), 24000);
    EXPECT_EQ(dns::getpromoney({24}), dns::pro24cost);
    EXPECT_EQ(dns::getpromoney({12, 1}), 0);

    staff(8, 100, 100);  // building cooperates, the top of the court does not
    EXPECT_EQ(dns::getpromoney({6}), static_cast<int>(1.7f * static_cast<float>(dns::pro6cost)));

    full_court();
    EXPECT_EQ(dns::getpromoney({6}), dns::pro6cost);
    EXPECT_EQ(dns::getpromoney({15, 1}), dns::pro15cost);
    dns::ints.set("provpopu2", 123456);
    EXPECT_EQ(dns::getpromoney({8, 2}), 12345);
    EXPECT_EQ(dns::getpromoney({11, 2}), 24691);
    EXPECT_EQ(dns::getpromoneyyear({0}), dns::pro0cost);
    EXPECT_EQ(dns::getpromoneyyear({9, 2}), dns::pro9cost1);
    EXPECT_EQ(dns::getpromoneyyear({6}), 0);
    EXPECT_EQ(dns::getarmycostadd(100), 1000);
}

}  // namespace
