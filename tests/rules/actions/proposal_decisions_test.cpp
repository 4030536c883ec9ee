/*
 * Exercises how proposals leave the table: by running out, by becoming moot, or by being refused.
 * Each test tables contents with table(), runs the sweep dns::clearpro or calls dns::refusepro,
 * and then reads what is left in dns::pros and in the current-proposal slot nowpro. Histories and
 * events tell the ways apart, because a refusal leaves a record on the proposer or envoy while a
 * moot proposal leaves nothing. All of this is global state in dns, so independent cases each
 * begin with a new table_world.
 */
#include "rules/actions/proposal_decisions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/court_table.h"
#include "fixtures/foreign_courts.h"
#include "fixtures/records.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "world/dns.h"

namespace {

// w has to stay the first member, because king and minister are references initialised from it in
// declaration order. A nowpro of -1 means that no proposal is current.
struct table_world {
    world_builder w;
    person& king;
    person& minister;
    table_world() : king(w.ruler()), minister(w.official(48, 3)) { dns::ints.set("nowpro", -1); }
};

// Keeps the iteration order of dns::pros, so the comparisons below check the order of the
// remaining proposals as well as which ones remain.
std::vector<int> ids() {
    std::vector<int> out;
    for (const auto& [id, p] : dns::pros) out.push_back(id);
    return out;
}

TEST(ProposalSweep, OnlyTheMonthsSweepCountsDownAndAProposalRunningOutIsRefused) {
    table_world t;
    // A time of 999 is not counted down: it still reads 999 after a monthly sweep, while the 2
    // below becomes 1 and is gone after the next one.
    const int endless = table(t.minister.id(), {0}, 999);
    const int last = table(t.minister.id(), {3}, 1);
    const int two = table(t.minister.id(), {6}, 2);
    // The court hall's sweep before it lists the proposals.
    dns::clearpro(false);
    EXPECT_EQ(ids(), (std::vector<int>{endless, last, two}));
    EXPECT_EQ(dns::pros.at(last)->time, 1);

    dns::clearpro(true);
    EXPECT_EQ(ids(), (std::vector<int>{endless, two}));
    EXPECT_EQ(dns::pros.at(endless)->time, 999);
    EXPECT_EQ(dns::pros.at(two)->time, 1);
    // Only the proposal whose time was 1 has run out by now, so there must be exactly one refusal
    // record, although the minister proposed all three.
    EXPECT_EQ(history_of_type(t.minister, 46), (std::vector<std::vector<int>>{{46, t.minister.id()}}));
    dns::clearpro(true);
    EXPECT_EQ(ids(), (std::vector<int>{endless}));
}

// Each row tables one content, makes it current and runs the monthly sweep. The reason for removal
// lies in the state of the world and not in the time, so even a removed proposal must leave the
// minister's history and the event list empty.
TEST(ProposalSweep, MootProposalsGoWithoutATrace) {
    struct row {
        const char* what;
        // A function and not a plain vector, because many contents hold the id of a person who
        // exists only once the row's own world is built.
        std::function<std::vector<int>(table_world&)> setup;  // the content, with the world made to suit
        bool kept;
    };
    // For contents known in advance. The state function runs when the row is set up, so its flags
    // land in that row's world and not while the list is being built.
    auto plain = [](std::vector<int> c, std::function<void()> state = [] {}) {
        return [c, state](table_world&) {
            state();
            return c;
        };
    };
    auto flag = [](const char* key) { return [key] { dns::flags.set(key, true); }; };
    const std::vector<row> rows = {
        {"an heir of the ruler", [](table_world& t) { return std::vector<int>{1, t.w.child(t.king, nullptr, 5, 4).id()}; }, true},
        {"an heir who died",
         [](table_world& t) {
             // Created as a valid heir and then marked dead, so death is the only difference from
             // the row above.
             person& h = t.w.child(t.king, nullptr, 5, 4);
             h.live(false);
             return std::vector<int>{1, h.id()};
         },
         false},
        {"an heir whose mother is not the ruler",
         [](table_world& t) {
             // The ruler is entered as father only, which does not satisfy the heir check.
             person& h = t.w.add(4, 5);
             h.fa(t.king.id());
             return std::vector<int>{1, h.id()};
         },
         false},
        {"a consort of the ruler", [](table_world& t) { return std::vector<int>{2, t.w.spouse(t.king, 2).id()}; }, true},
        {"a consort married elsewhere", [](table_world& t) { return std::vector<int>{2, t.w.spouse(t.w.add(4, 30)).id()}; },
         false},
        {"relief while the province is in trouble t0", plain({8, 3, 10}, flag("prov3t0")), true},
        {"relief while it is in t1, whatever t0", plain({8, 3, 10}, [] {
             // t0 alone keeps this content, as the row above shows, so the removal here has to
             // come from t1.
             dns::flags.set("prov3t0", true);
             dns::flags.set("prov3t1", true);
         }), false},
        {"settling while in t1", plain({11, 3, 10}, flag("prov3t1")), true},
        {"settling once out of t1", plain({11, 3, 10}), false},
        {"a mission during the war with its kingdom", plain({13, 0}, flag("onwar0")), false},
        {"a mission during a war with the other kingdom", plain({13, 0}, flag("onwar1")), true},
        {"an envoy's offer during the war", plain({22, 1}, flag("onwar1")), false},
        {"war", plain({12, 1}), true},
        {"war while the rebels of that number are out", plain({12, 1}, flag("rarmy1")), false},
        {"war after offer s1", plain({12, 1}, flag("kingdom1s1")), false},
        {"war after offer s2", plain({12, 1}, flag("kingdom1s2")), false},
        {"war on a kingdom paying tribute", plain({12, 1}, [] { dns::ints.set("rkingdom1time", 3); }), false},
        {"a person sent who left",
         [](table_world& t) {
             // The person sent is the third value of this content; the departure is what makes the
             // proposal moot.
             person& d = t.w.add(3, 20);
             d.leave(true);
             return std::vector<int>{17, 0, d.id()};
         },
         false},
    };
    for (const row& r : rows) {
        // A new world for each row keeps flags from leaking: the row "settling once out of t1"
        // sets nothing and would wrongly be kept if prov3t1 survived from the row before it.
        table_world t;
        const std::vector<int> content = r.setup(t);
        const int id = table(t.minister.id(), content);
        // Making the proposal current shows that the sweep also resets nowpro to -1 when it
        // removes that proposal, and leaves it alone otherwise.
        dns::ints.set("nowpro", id);
        dns::clearpro(true);
        EXPECT_EQ(dns::pros.contains(id), r.kept) << r.what;
        EXPECT_EQ(dns::ints["nowpro"], r.kept ? id : -1) << r.what;
        EXPECT_TRUE(t.minister.history.empty()) << r.what;
        EXPECT_TRUE(dns::events.empty()) << r.what;
    }
    // A proposer who died takes the proposal with him.
    table_world t;
    // The same content and time as the endless proposal in the first test, so only the proposer's
    // death can remove it. Passing false shows that this check does not wait for the monthly
    // sweep.
    const int id = table(t.minister.id(), {0}, 999);
    t.minister.live(false);
    dns::clearpro(false);
    EXPECT_FALSE(dns::pros.contains(id));
    EXPECT_TRUE(t.minister.history.empty());
}

TEST(ProposalRefusal, AnyOtherProposalCoolsItsProposerButNoDeeperThanTheFloor) {
    table_world t;
    // Here the stored value lies 30 below what getloyalty returns, so -58 is written to obtain
    // -28, close enough to the floor for a loss of five to cross it.
    t.minister.loyalty.set(t.king.id(), -58);  // shown -28
    const int id = table(t.minister.id(), {9, 3, 24});
    // Has to exist before the refusal, so that the line logged by refusepro is captured.
    platform::log_capture log;
    dns::refusepro(id);
    EXPECT_TRUE(log.contains("refusepro"));
    EXPECT_FALSE(dns::pros.contains(id));
    EXPECT_EQ(history_of_type(t.minister, 46), (std::vector<std::vector<int>>{{46, t.minister.id()}}));
    // Five less would be -33: a refusal does not allow a grudge below -30.
    EXPECT_EQ(t.minister.getloyalty(t.king.id()), -30);
    EXPECT_TRUE(dns::events.empty());
}

// Runs once for each foreign kingdom, since the home position and the rank given back differ: 86
// becomes 81 at position 20 for kingdom 0, and 96 becomes 91 at position 30 for kingdom 1.
TEST(ProposalRefusal, ARefusedOfferSendsTheEnvoyHomeAndCoolsHisRuler) {
    for (int k : {0, 1}) {
        table_world t;
        person& lord = seat_foreign_ruler(t.w, k);
        person& envoy = t.w.add(3, 30);
        world_builder::hold_rank(envoy, k == 0 ? 86 : 96);
        dns::ints.set("kingdom" + std::to_string(k) + "onenvoy", 1);
        const int loyal = lord.getloyalty(t.king.id());
        // Left to run out, the offer is refused the same way.
        const int id = table(envoy.id(), {23, k}, 1);
        dns::clearpro(true);
        EXPECT_FALSE(dns::pros.contains(id));
        EXPECT_EQ(envoy.pos(), k == 0 ? 20 : 30);
        EXPECT_EQ(envoy.pjob(), k == 0 ? 81 : 91);
        EXPECT_TRUE(has_record(envoy, {50, envoy.id()}));
        // An offer takes its own path through the refusal: the envoy gets record 50 in place of
        // the ordinary 46, and the loyalty lost is his ruler's.
        EXPECT_FALSE(has_record_of_type(envoy, 46));
        EXPECT_TRUE(has_record(lord, {48}));
        EXPECT_EQ(lord.getloyalty(t.king.id()), loyal - 5);
        EXPECT_EQ(dns::ints["kingdom" + std::to_string(k) + "onenvoy"], 0);
        EXPECT_TRUE(has_event({5, k, envoy.id()}));
    }
}

}  // namespace
