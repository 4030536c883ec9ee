/*
 * Pins the enumeration order of ordered_map and ordered_set. Entries live in slots walked from
 * first to last; a removal frees its slot, and the next new key takes the most recently freed slot
 * before the end is extended. Short tests trace this by hand, and a long random test compares
 * several container variants with a deliberately simple model. The last tests cover lookup by
 * large, negative and string keys, which must not depend on how a key is found.
 */
#include "world/ordered.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <utility>

namespace {

// Collects the keys in walking order, from a range of plain ints or of key and value pairs.
template <typename C>
std::vector<int> keys_of(const C& c) {
    std::vector<int> out;
    for (const auto& e : c) {
        // The loop variable is a const reference, so its type is decayed before the comparison.
        // The choice must be made at compile time, since an int has no member first.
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
    // The removals leave 5, free, free, 3. Key 7 fills the third slot, 8 the second, and 2 is
    // appended.
    EXPECT_EQ(keys_of(m), (std::vector<int>{5, 8, 7, 3, 2}));
}

TEST(OrderedMap, OverwriteKeepsPositionAndReadsNeverInsert) {
    ordered_map<int, int> m;
    m.set(1, 10);
    m.set(2, 20);
    m.set(1, 11);
    EXPECT_EQ(keys_of(m), (std::vector<int>{1, 2}));
    EXPECT_EQ(m.at(1), 11);
    // Three ways to read a missing key: find gives a null pointer, get_or the fallback, at throws.
    // The size check afterwards shows that none of them inserted it.
    EXPECT_EQ(m.find(3), nullptr);
    EXPECT_EQ(m.get_or(3, -1), -1);
    EXPECT_THROW(m.at(3), game_error);
    EXPECT_EQ(m.size(), 2u);
    // Unlike set, add refuses a present key and leaves its value alone.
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
    // Key 2 was removed last, so 3 takes the second slot and 4 the first; the walk therefore meets
    // 4 before 3.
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
    // First means the lowest occupied slot, not the oldest entry: 3 was added earlier.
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
    // The new key took the slot freed by 4, so it comes ahead of the older 6.
    EXPECT_EQ(s.first_or(-1), 1);
    EXPECT_EQ(s.items(), (std::vector<int>{1, 6, 8}));
    ordered_set<int> empty;
    EXPECT_EQ(empty.first_or(-1), -1);
}

// The rule written plainly (slots, a LIFO free list, a scan for every lookup), against the containers at sizes
// on both sides of the point where they start to index, with keys that share buckets and runs of removals.
struct plain_model {
    // An empty optional is a freed slot. The indexes in free name exactly these slots, once each,
    // with the latest at the back.
    std::vector<std::optional<std::pair<int, int>>> slots;
    std::vector<size_t> free;
    std::optional<size_t> at(int key) const {
        for (size_t k = 0; k < slots.size(); ++k)
            if (slots[k] && slots[k]->first == key) return k;
        return std::nullopt;
    }
    // The present key has to be looked for first; taking a free slot before that could store the
    // same key twice.
    void set(int key, int value) {
        if (auto k = at(key)) {
            slots[*k]->second = value;
        } else if (!free.empty()) {
            slots[free.back()] = std::pair(key, value);
            free.pop_back();
        } else {
            slots.emplace_back(std::pair(key, value));
        }
    }
    void erase(int key) {
        // Removing an absent key must not touch the free list, or a slot could be handed out
        // twice.
        if (auto k = at(key)) {
            slots[*k].reset();
            free.push_back(*k);
        }
    }
    std::vector<std::pair<int, int>> walk() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& s : slots)
            if (s) out.push_back(*s);
        return out;
    }
};

TEST(OrderedContainers, SmallAndIndexedContainersKeepTheSlotRuleUnderRandomEdits) {
    for (int range : {6, 40, 3000}) {  // keys of a scanned container, of one just indexed, of a large one
        // Seeding with the range makes a run repeatable, so a reported range and step can be
        // reached again.
        std::mt19937 draw(static_cast<unsigned>(range));
        ordered_map<int, int> m;
        ordered_map<int, int, ordered_scan_limit, true> d;  // found by key for 0 and up
        ordered_map<int, int> r;                            // sized ahead, as a load fills it: indexed while few
        r.reserve(static_cast<size_t>(range));
        ordered_set<int> s;
        plain_model model;
        // With range 40 and a draw of 39, a step divisible by 3 gives 39 * 1024 - 5 = 39931 and
        // another step gives 34. The lowest key is -5.
        for (int step = 0; step < 20000; ++step) {
            // Multiples of 1024 land in few buckets of a small table; negative ids are used as well.
            const int key = static_cast<int>(draw() % static_cast<unsigned>(range)) * (step % 3 == 0 ? 1024 : 1) - 5;
            if (draw() % 3 == 0) {
                // The model is changed last, because these expectations ask it whether the key was
                // present before the removal.
                EXPECT_EQ(m.erase(key), model.at(key).has_value());
                EXPECT_EQ(d.erase(key), model.at(key).has_value());
                EXPECT_EQ(r.erase(key), model.at(key).has_value());
                s.erase(key);
                model.erase(key);
            } else {
                m.set(key, step);
                d.set(key, step);
                r.set(key, step);
                s.add(key);
                model.set(key, step);
            }
            // Full walks are costly, so they run every 997 steps and once more at the end.
            if (step % 997 == 0 || step == 19999) {
                std::vector<std::pair<int, int>> walked;
                for (const auto& [k, v] : m) walked.emplace_back(k, v);
                ASSERT_EQ(walked, model.walk()) << "range " << range << " step " << step;
                std::vector<std::pair<int, int>> dense_walked;
                for (const auto& [k, v] : d) dense_walked.emplace_back(k, v);
                ASSERT_EQ(dense_walked, walked) << "dense, range " << range << " step " << step;
                std::vector<std::pair<int, int>> reserved_walked;
                for (const auto& [k, v] : r) reserved_walked.emplace_back(k, v);
                ASSERT_EQ(reserved_walked, walked) << "reserved, range " << range << " step " << step;
                std::vector<int> keys;
                for (const auto& [k, v] : walked) keys.push_back(k);
                // The set received the same additions and removals as the map, so its items must
                // equal the map's keys in order as well.
                ASSERT_EQ(s.items(), keys);
                ASSERT_EQ(m.size(), keys.size());
                for (const auto& [k, v] : walked) {
                    ASSERT_EQ(m.get_or(k, -1), v);
                    ASSERT_EQ(d.get_or(k, -1), v);
                    ASSERT_EQ(r.get_or(k, -1), v);
                }
                // The largest key ever drawn is (range - 1) * 1024 - 5, so this one was never
                // inserted.
                ASSERT_FALSE(m.contains(range * 1024 + 7));
                ASSERT_FALSE(d.contains(range * 1024 + 7));
            }
        }
    }
}

TEST(OrderedMap, DenseKeysBeyondTheArrayAndAfterClearAreFoundTheOtherWay) {
    ordered_map<int, int, ordered_scan_limit, true> d;
    const int far = 1 << 23;  // beyond the array by key: hashed like any container's
    for (int key : {far, 3, -2, far + 1, 7, 9, 11}) d.set(key, key * 2);
    EXPECT_EQ(d.get_or(far, 0), 2 * far);
    EXPECT_EQ(d.get_or(-2, 0), -4);
    EXPECT_TRUE(d.erase(far));
    EXPECT_FALSE(d.contains(far));
    // Its neighbour was stored the same way and must survive the removal of far.
    EXPECT_EQ(d.get_or(far + 1, 0), 2 * (far + 1));
    d.clear();
    EXPECT_FALSE(d.contains(3));
    d.set(5, 1);
    // Asked again with an entry present, since right after clear an empty container could give the
    // right answer despite a stale lookup entry.
    EXPECT_FALSE(d.contains(3));
    EXPECT_EQ(d.keys(), std::vector<int>{5});
}

TEST(OrderedMap, StringKeysAreFoundOnceIndexed) {
    ordered_map<std::string, int> m;
    for (int k = 0; k < 100; ++k) m.set("key" + std::to_string(k), k);
    for (int k = 0; k < 100; k += 2) m.erase("key" + std::to_string(k));
    // The even keys were removed, so they give the fallback, while the 50 odd ones still give
    // their number.
    for (int k = 0; k < 100; ++k) EXPECT_EQ(m.get_or("key" + std::to_string(k), -1), k % 2 ? k : -1);
    EXPECT_EQ(m.size(), 50u);
}

}  // namespace
