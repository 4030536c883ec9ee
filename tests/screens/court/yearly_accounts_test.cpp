/*
 * Checks the yearly income and expenses that refreshyearin and refreshyearout work out from the
 * world. Each leaves its total in dns::ints and a report in dns::helps under "yearin" or
 * "yearout", and the income also reaches the top bar. The tests build provinces, consorts,
 * projects and tributes, call the function and compare the total with a sum done by hand, and
 * often the number of report lines as well.
 */
#include "screens/court/yearly_accounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixtures/scene_stage.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "game/startup.h"
#include "rules/world/realm.h"
#include "shell/namedcall.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// Each entry of a report ends in a newline, so counting newlines counts entries.
int lines_of(const std::string& report) { return static_cast<int>(std::count(report.begin(), report.end(), '\n')); }

// No province yields anything, so the income is exactly what the test adds.
void empty_provinces() {
    for (int p = 1; p <= 9; ++p) dns::ints.set("provpopu" + std::to_string(p), 0);
    // Asserted and not assumed, because a base yield would shift the exact totals the callers
    // expect.
    for (int p = 1; p <= 9; ++p) ASSERT_EQ(dns::getprovmoney(p), 0) << p;
}

TEST(YearlyAccounts, TheIncomeListsEveryProvinceAndTheTopBarShowsWholeOrTenThousands) {
    struct row {
        int tribute;
        std::string shown;
    };
    // The bar shows whole figures up to and including 100000. Above that it counts in ten
    // thousands and drops the rest: 1239999 / 10000 gives 123.
    for (const row& r : {row{100000, "100000"}, row{100001, "10万"}, row{1239999, "123万"}}) {
        world_builder w;
        scene_stage s;
        w.ruler();
        empty_provinces();
        // The tribute counts while months of it remain, so the time is set along with the amount.
        dns::ints.set("rkingdom0time", 3);
        dns::ints.set("rkingdom0m", r.tribute);
        root::refreshyearin();
        EXPECT_EQ(dns::ints["yearin"], r.tribute);
        EXPECT_EQ(lines_of(dns::helps["yearin"]), 10);  // nine provinces and the tribute
        EXPECT_EQ(s.ui.text_of("Canvas/top/Image/text1bt/Text"), dns::af.at("yearin") + r.shown + dns::af.at("jin"));
    }
    // A fresh world without the tribute leaves the nine province lines alone, even those that
    // yield nothing.
    world_builder w;
    empty_provinces();
    root::refreshyearin();
    EXPECT_EQ(lines_of(dns::helps["yearin"]), 9);
}

TEST(YearlyAccounts, ThePalaceCostsTwiceWithoutAPrincipalConsortAndHalfAsMuchMoreWithASkilledOne) {
    load_text_tables();
    // Here -1 means that no principal consort is added; 10000 is the skill she is given.
    for (int skill : {-1, 10000}) {
        world_builder w;
        w.ruler();
        world_builder::hold_rank(w.add(3, 30), 2);  // 10,000 a year
        world_builder::hold_rank(w.add(3, 30), 9);  // a clan rank: 20,000 at its plain price
        if (skill >= 0) {
            person& principal = w.add(3, 30);
            principal.ni[person::slot::skill0] = skill;
            world_builder::hold_rank(principal, 1);  // 20,000 a year
        }
        root::refreshyearout();
        const long long salaries = dns::dearer(4, 100000.0f);
        // Without her the consort's 10000 doubles to 20000. With her, both palace ranks together
        // cost 30000 * 3 / 2 = 45000. The clan rank's 20000 is added outside the factor in both
        // cases.
        const long long palace = skill < 0 ? 2 * 10000 : (10000 + 20000) * 3 / 2;
        EXPECT_EQ(dns::ints["yearout"], salaries + palace + 20000 + 0) << skill;
        EXPECT_EQ(lines_of(dns::helps["yearout"]), 4);
        // Asking again gives the same.
        const std::string report = dns::helps["yearout"];
        // The report must be built anew on each call; appending to the old one would double its
        // lines.
        root::refreshyearout();
        EXPECT_EQ(dns::helps["yearout"], report);
    }
}

TEST(YearlyAccounts, ProvinceProjectsAndTributePaidAddTheirLines) {
    load_text_tables();
    world_builder w;
    w.ruler();
    dns::flags.set("prov2s0", true);
    dns::flags.set("prov7s0", true);
    dns::ints.set("kingdom1time", 2);
    dns::ints.set("kingdom1m", 7000);
    root::refreshyearout();
    // Two provinces have the project running, so its yearly price counts twice, and the 7000 paid
    // to kingdom 1 is added as it stands.
    const long long base = dns::dearer(4, 100000.0f) + 2 * dns::getpromoneyyear({9}) + 7000;
    EXPECT_EQ(dns::ints["yearout"], base);
    EXPECT_EQ(lines_of(dns::helps["yearout"]), 6);
}

TEST(YearlyAccounts, TheStartUpBindsBothSoTheTopBarAndTheYearsAccountsReadRealFigures) {
    load_text_tables();
    world_builder w;
    w.ruler();
    // Populations from 100001 to 100009 give the provinces something to tax.
    for (int p = 1; p <= 9; ++p) dns::ints.set("provpopu" + std::to_string(p), 100000 + p);
    // Must come before the calls by name, which reach the two functions through this registration.
    root::register_startup_calls();
    root::namedcall("refreshyearin");
    root::namedcall("refreshyearout");
    long long taxes = 0;
    for (int p = 1; p <= 9; ++p) taxes += dns::getprovmoney(p);
    // Guards the next check, which would also hold if both sides were zero.
    EXPECT_GT(taxes, 0);
    EXPECT_EQ(dns::ints["yearin"], taxes);
    EXPECT_GE(dns::ints["yearout"], dns::dearer(4, 100000.0f));
}

TEST(YearlyAccounts, RankNineteenTakesThePalaceFactorAndRanksNeverBuiltCountAsEmpty) {
    load_text_tables();
    {
        // No holder list was ever made: the base costs alone, and ranks 1 to 8 now have empty lists.
        world_builder w;
        root::refreshyearout();
        EXPECT_EQ(dns::ints["yearout"], dns::dearer(4, 100000.0f));
        for (int r = 1; r <= 8; ++r) EXPECT_NE(dns::pjobp.find(r), nullptr) << r;
        // Looking up rank 19 must not create a list for it, unlike ranks 1 to 8.
        EXPECT_EQ(dns::pjobp.find(19), nullptr);
    }
    world_builder w;
    person& principal = w.add(4, 30);
    principal.skill0(100.0f);
    world_builder::hold_rank(principal, 1);  // 20,000
    world_builder::hold_rank(w.add(4, 30), 19);  // 5,000
    root::refreshyearout();
    // Each rank truncated by itself at 1.5 times.
    EXPECT_EQ(dns::ints["yearout"], dns::dearer(4, 100000.0f) + 30000 + 7500);
}

}  // namespace
