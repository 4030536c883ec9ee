#include "world/ordered.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <typename C>
std::vector<int> keys_of(const C& c) {
    std::vector<int> out;
    for (const auto& e : c) {
        if constexpr (std::is_same_v<std::decay_t<decltype(e)>, int>)
            out.push_back(e);
        else
            out.push_back(e.first);
    }
    return out;
}

TEST(OrderedMap, EnumeratesInInsertionOrderAndRefillsTheLastFreedSlot) {
    ordered_map<int, std::string> m;
    for (int k : {5, 1, 9, 3}) m.set(k, std::to_string(k));
    EXPECT_EQ(keys_of(m), (std::vector<int>{5, 1, 9, 3}));

    m.erase(1);
    m.erase(9);
    m.set(7, "7");  // takes 9's slot, the most recently freed
    m.set(8, "8");  // then 1's slot
    m.set(2, "2");  // then the end
    EXPECT_EQ(keys_of(m), (std::vector<int>{5, 8, 7, 3, 2}));
}

TEST(OrderedMap, OverwriteKeepsPositionAndReadsNeverInsert) {
    ordered_map<int, int> m;
    m.set(1, 10);
    m.set(2, 20);
    m.set(1, 11);
    EXPECT_EQ(keys_of(m), (std::vector<int>{1, 2}));
    EXPECT_EQ(m.at(1), 11);
    EXPECT_EQ(m.find(3), nullptr);
    EXPECT_EQ(m.get_or(3, -1), -1);
    EXPECT_THROW(m.at(3), game_error);
    EXPECT_EQ(m.size(), 2u);
    EXPECT_FALSE(m.add(2, 99));
    EXPECT_EQ(m.at(2), 20);
}

// Emptying by removals keeps the free slots: the most recently removed slot is refilled first. Only clear()
// starts over.
TEST(OrderedContainers, EmptiedByRemovalsStillRefillsTheLastFreedSlotFirst) {
    ordered_map<int, int> m;
    m.set(1, 1);
    m.set(2, 2);
    m.erase(1);
    m.erase(2);
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(keys_of(m), std::vector<int>{});
    m.set(3, 3);
    m.set(4, 4);
    EXPECT_EQ(keys_of(m), (std::vector<int>{4, 3}));

    ordered_set<int> s;
    s.add(1);
    s.add(2);
    s.erase(1);
    s.erase(2);
    EXPECT_EQ(s.first_or(-1), -1);
    s.add(3);
    s.add(4);
    EXPECT_EQ(s.items(), (std::vector<int>{4, 3}));
    EXPECT_EQ(s.first_or(-1), 4);

    s.clear();
    s.add(5);
    s.add(6);
    EXPECT_EQ(s.items(), (std::vector<int>{5, 6}));
}

TEST(OrderedSet, FirstAndOrderFollowTheSameRule) {
    ordered_set<int> s;
    for (int k : {4, 6, 8}) s.add(k);
    EXPECT_FALSE(s.add(6));
    EXPECT_EQ(s.first_or(-1), 4);
    s.erase(4);
    EXPECT_EQ(s.first_or(-1), 6);
    s.add(1);
    EXPECT_EQ(s.first_or(-1), 1);
    EXPECT_EQ(s.items(), (std::vector<int>{1, 6, 8}));
    ordered_set<int> empty;
    EXPECT_EQ(empty.first_or(-1), -1);
}

}  // namespace
