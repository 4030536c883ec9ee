#include "rules/banquets/banquets.h"

#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "shell/screen_calls.h"
#include "world/dns.h"

namespace {

TEST(Cparty, HostGainsPrestigeAndTheRecord) {
    world_builder w;
    person& host = w.official(24, 2);
    person& cohost = w.add(4, 30);
    host.pre(10.0f);
    {
        scripted_random draws({0.9});
        dns::cparty({5, host.id(), cohost.id()}, 0, true);
    }
    EXPECT_FLOAT_EQ(host.pre(), 12.0f);
    EXPECT_FLOAT_EQ(cohost.pre(), 2.0f);
    ASSERT_EQ(host.history.size(), 1u);
    EXPECT_EQ(record_body(host, 0),
              (std::vector<int>{102, host.rejobint(false), host.id(), 5, cohost.rejobint(false), cohost.id(), 0, 0}));
    EXPECT_TRUE(cohost.history.empty());
    EXPECT_EQ(dns::partycontent, (std::vector<int>{5, host.id(), cohost.id()}));

    {
        scripted_random draws({0.9, 0.9});
        dns::cparty({4, host.id()}, 0, false);  // a request held at the month's end: no record
        dns::cparty({4, -1}, 0, true);          // nor for the palace
    }
    EXPECT_EQ(host.history.size(), 1u);
}

TEST(Cparty, NeighbouringKingdomsHoldOnlySomeKinds) {
    world_builder w;
    person& host = w.add(3, 40);
    dns::partywiner = 5;
    dns::partyevent = 2;
    dns::partyeventh = true;
    dns::partype = {9};
    {
        scripted_random no_draws({});
        dns::cparty({4, host.id()}, 20, true);
        dns::cparty({9, host.id()}, 30, true);
    }
    EXPECT_TRUE(host.history.empty());
    EXPECT_EQ(dns::partywiner, -1);
    EXPECT_EQ(dns::partyevent, -1);
    EXPECT_FALSE(dns::partyeventh);
    EXPECT_TRUE(dns::partype.empty());
    for (int kind : {8, 11, 12}) {
        scripted_random draws({0.9});
        dns::cparty({kind, host.id(), host.id()}, 30, true);
    }
    EXPECT_EQ(host.history.size(), 3u);
}

TEST(Cparty, IncidentByDrawAndPlace) {
    struct row {
        int kind, pos;
        float v;
        int code;  // 0: none
    };
    const row rows[] = {{3, 0, 0.01f, 1},  {3, 25, 0.01f, 2}, {6, 0, 0.07f, 2},  {8, 40, 0.12f, 3},
                        {9, 0, 0.2f, 10},  {10, 40, 0.2f, 0}, {7, 0, 0.5f, 0},   {4, 0, 0.01f, 0},
                        {12, 0, 0.01f, 0}, {10, 9, 0.29f, 10}};
    for (const row& r : rows) {
        world_builder w;
        person& host = w.add(3, 40);
        person& a = w.add(3, 20);
        person& b = w.add(4, 20);
        {
            scripted_random draws({r.v});
            // The wedding's outcome: neither spouse is replaced by a sibling.
            if (r.kind == 7) {
                draws.push(0.9);
                draws.push(0.9);
            }
            dns::cparty({r.kind, host.id(), a.id(), b.id()}, r.pos, false);
        }
        const auto* incident = screen_calls::last("creatpartyevent");
        if (r.code == 0) {
            EXPECT_EQ(incident, nullptr) << r.kind << " at " << r.pos;
        } else {
            ASSERT_NE(incident, nullptr) << r.kind << " at " << r.pos;
            EXPECT_EQ(incident->ints, std::vector<int>{r.code}) << r.kind << " at " << r.pos;
        }
    }
}

TEST(Cparty, TheWeddingMarriesThePair) {
    world_builder w;
    person& host = w.add(3, 50);
    person& a = w.add(3, 20);
    person& b = w.add(4, 18);
    {
        // The incident draw, then no sibling takes either spouse's place.
        scripted_random draws({0.9, 0.9, 0.9});
        dns::cparty({7, host.id(), a.id(), b.id()}, 0, true);
    }
    EXPECT_EQ(a.par(), b.id());
    EXPECT_EQ(b.par(), a.id());
    EXPECT_EQ(record_body(host, 0),
              (std::vector<int>{102, host.rejobint(false), host.id(), 7, a.rejobint(false), a.id(),
                                b.rejobint(false), b.id()}));
}

}  // namespace
