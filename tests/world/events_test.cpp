#include "world/events.h"

#include <gtest/gtest.h>

#include "fixtures/world_builder.h"
#include "world/dns.h"

namespace {

TEST(Events, QueueKeepsTheOrderAndIgnoresNoEvent) {
    world_builder w;
    dns::addevent({67, 4});
    dns::addevent({});
    dns::addevent({25, 2});
    EXPECT_EQ(dns::events, (std::vector<std::vector<int>>{{67, 4}, {25, 2}}));
}

TEST(Events, GossipLivesSixMonths) {
    world_builder w;
    person& p = w.add();
    std::vector<int> list{1, p.id(), 9};
    dns::addgossip(list);
    list[0] = 2;  // the caller's array is not kept
    ASSERT_EQ(dns::gossips, (std::vector<std::vector<int>>{{6, 1, p.id(), 9}}));
    for (int month = 1; month <= 5; ++month) {
        dns::cleargossip();
        ASSERT_EQ(dns::gossips.size(), 1u) << "after ageing " << month;
        EXPECT_EQ(dns::gossips[0][0], 6 - month);
    }
    dns::cleargossip();
    EXPECT_TRUE(dns::gossips.empty());
}

TEST(Events, GossipAboutTheDeadIsDroppedForLivingSubjectKinds) {
    world_builder w;
    person& dead = w.add();
    person& alive = w.add();
    dead.live(false);
    dns::addgossip({6, dead.id()});    // needs a living subject
    dns::addgossip({1, dead.id()});    // does not
    dns::addgossip({7, alive.id()});
    dns::addgossip({11, 999});         // subject not in the registry
    dns::cleargossip();
    EXPECT_EQ(dns::gossips, (std::vector<std::vector<int>>{{5, 1, dead.id()}, {5, 7, alive.id()}}));
}

TEST(Events, KindsATellerMayTell) {
    struct row {
        int kind, cha, age;
        bool tellable;
    };
    const row rows[] = {
        {1, 2, 30, false},   // only characters 1 and 3 tell any kind
        {1, 1, 30, true},   {1, 3, 30, true},
        {1, 3, 15, false},   // but not as children
        {6, 0, 10, true},    // in both lists
        {10, 0, 30, true},  {10, 1, 12, false},  // anyone's, not a child's
        {20, 1, 12, true},  {20, 0, 12, false},  // a child's, but a teller of character 0 needs the anyone list
    };
    for (const auto& r : rows)
        EXPECT_EQ(dns::gossip_kind_tellable(r.kind, r.cha, r.age), r.tellable)
            << "kind " << r.kind << " cha " << r.cha << " age " << r.age;
}

}  // namespace
