/*
 * Checks three pieces of turn logic called directly: filing a proposal, finding or making a
 * kingdom's envoy, and testing a governor's loyalty. Each case builds its people with
 * world_builder, calls one root function, then reads the outcome back from the shared dns tables
 * and the persons' records. The envoy cases use a fixture that loads the text tables before each
 * test.
 */
#include "turn/proposal_registration.h"

#include <gtest/gtest.h>

#include <memory>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/proposal.h"

namespace {

TEST(addpro, takes_the_smallest_free_id_and_writes_the_proposers_record) {
    world_builder w;
    w.ruler();
    person& minister = w.official(24, 2);
    EXPECT_EQ(root::addpro(minister.id(), {9, 4}, 10), 0);
    // Id 0 went to the first call, so filling 1 and 3 by hand leaves 2 as the gap; counting on
    // from the highest id would give 4.
    for (int id : {1, 3}) dns::pros.set(id, std::make_shared<pro>());
    EXPECT_EQ(root::addpro(minister.id(), {3}, 999), 2);

    const pro& filed = *dns::pros.at(0);
    EXPECT_EQ(filed.pid, minister.id());
    EXPECT_EQ(filed.time, 10);
    EXPECT_EQ(filed.content, (std::vector<int>{9, 4}));
    EXPECT_EQ(record_body(minister, 0), (std::vector<int>{45, minister.rejobint(false), minister.id(), 9, 4}));
}

class envoy_test : public ::testing::Test {
protected:
    void SetUp() override { load_text_tables(); }
    world_builder w;
    person& court(int rank, int sex, int age) {
        person& p = w.add(sex, age);
        p.pos(rank < 90 ? 20 : 30);
        world_builder::hold_rank(p, rank);
        return p;
    }
};

TEST_F(envoy_test, a_grown_man_of_the_court_comes_as_envoy) {
    person& ruler = w.ruler();
    court(81, 4, 30);          // a woman is passed over
    court(81, 3, 16);          // and a boy
    person& envoy = court(81, 3, 25);
    court(86, 3, 40);          // rank 86 never serves
    // Read before the call: getenvoy moves the courtier from rank 81 to 82, while record 340 must
    // carry the title held until then.
    const int title = envoy.rejobint(false);

    EXPECT_EQ(root::getenvoy(0), envoy.id());
    EXPECT_EQ(envoy.pjob(), 82);
    EXPECT_EQ(envoy.pos(), 0);
    EXPECT_EQ(dns::ints["kingdom0onenvoy"], 6);
    EXPECT_EQ(history_bodies(envoy).back(), (std::vector<int>{340, title, envoy.id()}));
    EXPECT_EQ(dns::events.back(), (evententry{23, 0, envoy.id()}));
    EXPECT_EQ(history_bodies(ruler).back(), (std::vector<int>{341, 0, envoy.id()}));
}

TEST_F(envoy_test, without_a_fitting_courtier_a_new_person_of_that_kingdom_is_made) {
    struct row {
        int k;
        int made_record;
        int rank_made, rank_at_court;
    };
    for (row r : {row{0, 5, 86, 82}, row{1, 7, 96, 92}}) {
        world_builder::reset();
        w.ruler();
        person& sent = court(r.k * 10 + 81, 3, 30);
        // This man has a fitting rank, sex and age, but being named in the kingdom's t4 entry
        // keeps him from being chosen. The second courtier, of rank 86 or 96, does not serve
        // either, so a newcomer has to be made.
        dns::ints.set("kingdom" + std::to_string(r.k) + "t4", sent.id());
        court(r.k * 10 + 86, 3, 30);

        const std::size_t before = dns::persons.size();
        const int envoy = root::getenvoy(r.k);
        EXPECT_EQ(dns::persons.size(), before + 1) << r.k;
        const person& p = dns::person_at(envoy);
        EXPECT_EQ(p.sex(), 3);
        EXPECT_GE(p.age(), 18);
        EXPECT_LT(p.age(), 40);
        EXPECT_EQ(p.pjob(), r.rank_at_court);
        const auto bodies = history_bodies(p);
        ASSERT_EQ(bodies.size(), 2u);
        EXPECT_EQ(bodies[0], std::vector<int>{r.made_record});
        EXPECT_EQ(bodies[1][0], 340);
        EXPECT_EQ(sent.pjob(), r.k * 10 + 81);
    }
}

TEST(checkprovt0, the_governor_fails_when_loyalty_plus_30_is_below_the_draw) {
    struct row {
        int governor_loyalty;  // shown loyalty toward the ruler; no governor when 999
        int draw;
        bool fails;
    };
    // The comparison is strict: 69 + 30 = 99 is not below a draw of 99 and passes, while 68 + 30 =
    // 98 fails. At the low end -29 gives 1 against 1 and passes, and -30 gives 0 and fails.
    const row rows[] = {{999, 0, false}, {69, 99, false}, {68, 99, true}, {-29, 1, false}, {-30, 1, true},
                        {-100, 1, true}};
    for (const row& r : rows) {
        world_builder w;
        person& ruler = w.ruler();
        if (r.governor_loyalty == 999) {
            EXPECT_FALSE(root::checkprovt0(4));
            continue;
        }
        person& governor = w.official(600, 3);
        governor.setloyalty(ruler.id(), r.governor_loyalty, true, true);
        ASSERT_EQ(governor.getloyalty(ruler.id()), r.governor_loyalty);
        scripted_random draws{static_cast<double>(r.draw)};
        EXPECT_EQ(root::checkprovt0(4), r.fails) << r.governor_loyalty << " vs " << r.draw;
    }
}

}  // namespace
