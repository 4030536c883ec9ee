#include "rules/banquets/banquets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "world/dns.h"

namespace {

TEST(Cparty, HostGainsPrestigeAndTheRecord) {
    world_builder w;
    person& host = w.official(24, 2);
    person& cohost = w.add(4, 30);
    host.pre(10.0f);
    {
        steady_random draws({}, 0.9f);  // the incident draw, then no chance of the outcome passes
        dns::cparty({5, host.id(), cohost.id()}, 0, true);
    }
    EXPECT_FLOAT_EQ(host.pre(), 12.0f);
    EXPECT_FLOAT_EQ(cohost.pre(), 2.0f);
    ASSERT_EQ(host.history.size(), 1u);
    EXPECT_EQ(record_body(host, 0),
              (std::vector<int>{102, host.rejobint(false), host.id(), 5, cohost.rejobint(false), cohost.id(), 0, 0}));
    EXPECT_TRUE(cohost.history.empty());
    EXPECT_EQ(dns::partycontent, (std::vector<int>{5, host.id(), cohost.id()}));
    EXPECT_EQ(dns::partyp, (std::vector<int>{cohost.id(), host.id()}));

    {
        steady_random draws({}, 0.9f);
        dns::cparty({4, host.id()}, 0, false);  // a request held at the month's end: no record
    }
    {
        steady_random draws({0.01}, 0.9f);  // kind 0's incident draw would pass
        dns::cparty({0, -1}, 0, true);      // nor for the court's own banquets, nor an incident
    }
    EXPECT_EQ(host.history.size(), 1u);
    EXPECT_FLOAT_EQ(host.pre(), 12.0f);
    EXPECT_EQ(dns::partyp, (std::vector<int>{host.id(), cohost.id()}));
    EXPECT_EQ(dns::partyevent, -1);
}

TEST(Cparty, NeighbouringKingdomsHoldOnlySomeKinds) {
    world_builder w;
    person& host = w.add(3, 40);
    dns::partywiner = 5;
    dns::partyevent = 2;
    dns::partyeventh = true;
    dns::partype = {9};
    dns::partyp = {host.id()};
    {
        scripted_random no_draws({});  // an outcome would draw for its guest
        dns::cparty({4, host.id()}, 20, true);
        dns::cparty({9, host.id(), host.id()}, 30, true);
    }
    EXPECT_TRUE(host.history.empty());
    EXPECT_EQ(dns::partycontent, (std::vector<int>{9, host.id(), host.id()}));
    EXPECT_EQ(dns::partywiner, -1);
    EXPECT_EQ(dns::partyevent, -1);
    EXPECT_FALSE(dns::partyeventh);
    EXPECT_TRUE(dns::partype.empty());
    EXPECT_EQ(dns::partyp, std::vector<int>{host.id()});  // no guests were asked
    for (int kind : {8, 11, 12}) {
        steady_random draws({}, 0.9f);  // no chance of the banquet or its outcome passes
        dns::cparty({kind, host.id(), host.id()}, 30, true);
    }
    EXPECT_EQ(host.history.size(), 3u);
    // The same gathering in the third land is held.
    host.pos(40);
    {
        steady_random draws({}, 0.9f);
        dns::cparty({4, host.id()}, 40, true);
    }
    EXPECT_EQ(dns::partyp, std::vector<int>{host.id()});
}

// A small court where every incident finds its actors when every chance passes: a host with three servants, a
// wedding couple, and two young lovers loyal to the host (he of some second skill).
struct incident_court {
    explicit incident_court(int pos) {
        for (person* p : {&host, &a, &b, &c, &d}) p->pos(pos);
        w.servants_of(host);
        for (person* p : {&c, &d}) {
            host.loyalty.set(p->id(), 50);
            p->loyalty.set(host.id(), 50);
        }
        c.setlove(d.id(), 80);
        d.setlove(c.id(), 80);
        c.skill1(30.0f);
    }
    world_builder w;
    person& host = w.add(3, 45);
    person& a = w.add(3, 20);
    person& b = w.add(4, 20);
    person& c = w.add(3, 20);
    person& d = w.add(4, 20);
};

TEST(Cparty, OneDrawPicksTheIncidentByPlace) {
    struct row {
        int kind, pos;
        float v;
        int code;  // -1 none
    };
    const row rows[] = {
        {8, 3, 0.049f, 1}, {8, 3, 0.05f, 2},  {8, 3, 0.1f, 3},  {8, 3, 0.15f, 10}, {8, 3, 0.3f, -1},
        {8, 40, 0.01f, 2}, {8, 40, 0.2f, -1}, {7, 30, 0.01f, 2}, {7, 30, 0.12f, 3}, {7, 30, 0.2f, -1},
        {4, 0, 0.01f, -1}, {12, 0, 0.01f, -1}, {0, 0, 0.01f, -1}, {1, 0, 0.01f, -1}, {2, 0, 0.01f, -1},
    };
    for (const row& r : rows) {
        incident_court t(r.pos);
        const int h = t.host.id();
        const std::vector<int> content = r.kind == 7   ? std::vector<int>{7, h, t.a.id(), t.b.id()}
                                         : r.kind == 8 ? std::vector<int>{8, h, h}
                                         : r.kind <= 2 ? std::vector<int>{r.kind, -1}
                                                       : std::vector<int>{r.kind, h};
        {
            steady_random draws({r.v}, 0.0f);  // the incident draw, then every chance passes
            dns::cparty(content, r.pos, false);
        }
        EXPECT_EQ(dns::partyevent, r.code) << r.kind << " at " << r.pos << " with " << r.v;
    }
}

TEST(Cparty, TheWeddingMarriesThePair) {
    world_builder w;
    person& host = w.add(3, 50);
    person& a = w.add(3, 20);
    person& b = w.add(4, 18);
    {
        // No incident, no sibling takes either spouse's place, and no chance of the outcome passes.
        steady_random draws({}, 0.9f);
        dns::cparty({7, host.id(), a.id(), b.id()}, 0, true);
    }
    EXPECT_EQ(a.par(), b.id());
    EXPECT_EQ(b.par(), a.id());
    EXPECT_EQ(record_body(host, 0),
              (std::vector<int>{102, host.rejobint(false), host.id(), 7, a.rejobint(false), a.id(),
                                b.rejobint(false), b.id()}));
    EXPECT_EQ(dns::partyp, (std::vector<int>{host.id(), a.id(), b.id()}));
}

TEST(Cparty, TheOutcomeResolvesTheIncidentAndHoldsTheContest) {
    world_builder w;
    person& host = w.add(3, 50);
    person& young = w.add(3, 20);
    host.loyalty.set(young.id(), 60);
    young.loyalty.set(host.id(), 60);
    young.skill1(40.0f);
    {
        steady_random draws({}, 0.9f);  // no incident, and no chance of the outcome passes
        dns::cparty({4, host.id()}, 0, true);
    }
    EXPECT_EQ(dns::partywiner, young.id());
    EXPECT_TRUE(has_record_of_type(young, 131));
    // A contest already held is not held again by the outcome.
    dns::partyeventh = true;
    dns::partywiner = -1;
    {
        steady_random draws({}, 0.9f);
        dns::cpartyresult();
    }
    EXPECT_EQ(dns::partywiner, -1);
    EXPECT_EQ(count_records_of_type(young, 131), 1);
}

TEST(Cparty, ABanquetNamingAPersonWithoutARecordIsNotHeld) {
    world_builder w;
    person& host = w.add(3, 50);
    dns::partycontent = {4, host.id()};
    dns::partyp = {host.id()};
    dns::partyevent = 3;
    platform::log_capture log;
    {
        scripted_random none({});
        dns::cparty({11, host.id(), 999}, 0, true);
    }
    EXPECT_EQ(dns::partycontent, (std::vector<int>{4, host.id()}));
    EXPECT_EQ(dns::partyp, std::vector<int>{host.id()});
    EXPECT_EQ(dns::partyevent, 3);
    EXPECT_TRUE(host.history.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("999"), std::string::npos);
}

TEST(Cparty, ABanquetAskedForDuringAnOutcomeIsHeldAfterIt) {
    world_builder w;
    person& host = w.add(3, 50);
    person& mourner = w.add(3, 30);
    person& deceased = w.add(3, 70);
    deceased.live(false);
    mourner.pos(40);
    deceased.pos(40);
    mourner.loyalty.set(deceased.id(), 60);
    deceased.loyalty.set(mourner.id(), 60);
    dns::partycontent = {12, host.id()};
    dns::partyp = {host.id()};
    dns::partywiner = host.id();
    std::vector<int> seen_after;
    {
        // The funeral's draws, once the first outcome is done: nothing passes.
        steady_random draws({}, 0.9f);
        dns::during_outcome([&] {
            dns::cparty({11, mourner.id(), deceased.id()}, 40, true);
            // The first banquet's state is untouched until its outcome ends.
            EXPECT_EQ(dns::partycontent, (std::vector<int>{12, host.id()}));
            EXPECT_EQ(dns::partyp, std::vector<int>{host.id()});
            EXPECT_EQ(dns::partywiner, host.id());
            EXPECT_TRUE(mourner.history.empty());
        });
    }
    EXPECT_EQ(dns::partycontent, (std::vector<int>{11, mourner.id(), deceased.id()}));
    EXPECT_EQ(dns::partyp, std::vector<int>{mourner.id()});
    EXPECT_TRUE(has_record_of_type(mourner, 102));

    // An outcome that fails still lets the banquet it asked for be held, and its failure reaches the caller.
    {
        steady_random draws({}, 0.9f);
        EXPECT_THROW(dns::during_outcome([&] {
                         dns::cparty({12, host.id()}, 0, true);
                         throw game_error("outcome failed");
                     }),
                     game_error);
    }
    EXPECT_EQ(dns::partycontent, (std::vector<int>{12, host.id()}));
}

}  // namespace
