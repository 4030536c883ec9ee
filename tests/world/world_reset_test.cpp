/*
 * Checks the shared world state in three ways: the values it starts with, how persons are looked
 * up, and what root::varinit clears or leaves alone. The state is global, so whatever one test
 * writes stays visible to the next until it is cleared. The main reset test fills the containers
 * through fill_world, runs the reset once, compares both groups, and then removes by hand what the
 * reset keeps.
 */
#include "world/world_reset.h"

#include <gtest/gtest.h>

#include "game/game_reset.h"
#include "shell/notices.h"
#include "world/dns.h"

namespace {

// Reads the globals without a reset first, so it holds only while nothing earlier in the same
// process has changed them.
TEST(WorldHolder, StartValues) {
    EXPECT_FALSE(dns::onedit);
    EXPECT_TRUE(dns::ongame);
    EXPECT_FALSE(dns::onchangejob);
    EXPECT_FALSE(dns::root0);
    EXPECT_EQ(dns::partywiner, -1);
    EXPECT_EQ(dns::partyevent, -1);
    EXPECT_FALSE(dns::partyeventh);
    EXPECT_EQ(dns::casetime[0].size(), 31u);
    EXPECT_EQ(dns::casetime[1].size(), 13u);
    EXPECT_EQ(dns::casetime[0][24], 6);
    EXPECT_EQ(dns::casetime[1][11], 8);
    EXPECT_EQ(dns::files.front(), "ints_key");
    EXPECT_EQ(dns::files[10], "persons_value");
    EXPECT_EQ(dns::files.back(), "onstars");
    for (const auto& name : dns::files) EXPECT_FALSE(name.empty());
}

TEST(WorldHolder, FindPersonAnswersNullAndPersonAtThrowsForAMissingId) {
    root::varinit();
    auto p = std::make_unique<person>();
    p->id(3);
    dns::persons.set(3, std::move(p));
    // Compares addresses, so both lookups must reach the same stored object and not equal copies.
    EXPECT_EQ(dns::find_person(3), &dns::person_at(3));
    EXPECT_EQ(dns::find_person(4), nullptr);
    EXPECT_EQ(dns::find_person(-1), nullptr);
    EXPECT_THROW(dns::person_at(4), game_error);
    // Still one entry: the failed lookups of 4 and -1 must not have added any.
    EXPECT_EQ(dns::persons.size(), 1u);
}

// A world with something in every container the reset touches and in the fields it must keep.
void fill_world() {
    dns::persons.set(1, std::make_unique<person>());
    dns::persons.set(2, std::make_unique<person>());
    dns::personsface.set(1, {1, 2, 3});
    dns::liveperson = {1, 2};
    dns::posperson.set(0, std::make_shared<std::vector<int>>(std::vector<int>{2}));
    dns::allofficer.add(2);
    dns::bahus.add(2);
    dns::jobp.obtain(1).add(1);
    dns::pjobp.set(1, {2});
    dns::onstars.add(2);
    dns::saveface.set(1, R"({"re":[1,2,3]})");
    dns::deadpersonstring.set(9, "dead");
    dns::events.push_back({5, 1});
    dns::gossips.push_back({6, 1, 2});
    dns::didgossip = {0};
    auto record = historyrecord{1, 1, 1, 7};
    // The same record goes into both logs because the reset treats them differently:
    // saveinfohistory is emptied while allhistory keeps it.
    dns::allhistory.push_back(record);
    dns::saveinfohistory.push_back(record);
    for (auto& l : dns::apply) l.push_back({0, 1, 2});
    for (auto& l : dns::tempapply) l.push_back({0, 1, 2});
    for (auto& l : dns::cases) l.push_back({0, 1, 1, 2});
    // A null value is enough here, since the test only asks whether the container is empty
    // afterwards.
    dns::pros.set(0, nullptr);
    dns::ints.set("money", 5);
    dns::floats.set("f", 1.5f);
    dns::flags.set("rm", true);
    dns::helps.set("savefunc", "addday1");
    dns::tf.set("price", "6");
    dns::sf.set("lan", "1");
    dns::sf.set("music", "0");
    dns::tempints.set("year", 3);
    dns::af.set("job1", "text");
    dns::namel = {"name"};
    dns::partyp = {2};
    // The start value is false, so only true can show that the reset leaves the flag alone instead
    // of restoring its default.
    dns::onedit = true;
    root::lotexts.push_back({16, 0, 2, 5});
}

TEST(WorldReset, EmptiesTheGameAndKeepsSettingsTablesAndIndexes) {
    fill_world();
    root::varinit();

    EXPECT_TRUE(dns::persons.empty());
    EXPECT_TRUE(dns::personsface.empty());
    EXPECT_TRUE(dns::liveperson.empty());
    EXPECT_TRUE(dns::onstars.empty());
    EXPECT_TRUE(dns::saveface.empty());
    EXPECT_TRUE(dns::events.empty());
    EXPECT_TRUE(dns::gossips.empty());
    EXPECT_TRUE(dns::saveinfohistory.empty());
    EXPECT_TRUE(dns::pros.empty());
    for (const auto& l : dns::apply) EXPECT_TRUE(l.empty());
    for (const auto& l : dns::tempapply) EXPECT_TRUE(l.empty());
    for (const auto& l : dns::cases) EXPECT_TRUE(l.empty());
    // The sizes are unsigned and small, so the sum is 0 only if all five tables are empty.
    EXPECT_EQ(dns::ints.size() + dns::floats.size() + dns::flags.size() + dns::helps.size() + dns::tf.size(), 0u);
    EXPECT_EQ(dns::ints["money"], 0);
    EXPECT_TRUE(root::lotexts.empty());

    // Kept: device settings, text tables, program flags, the log of this run, parked copies, banquet state and
    // the indexes, which the next rebuild replaces.
    EXPECT_EQ(dns::sf.keytojson(), R"({"re":["lan","music"]})");
    EXPECT_EQ(dns::sf["lan"], "1");
    EXPECT_EQ(dns::af.at("job1"), "text");
    EXPECT_EQ(dns::namel.size(), 1u);
    EXPECT_TRUE(dns::onedit);
    // ASSERT stops the test here if the log is empty, before the next line indexes its first
    // record.
    ASSERT_EQ(dns::allhistory.size(), 1u);
    EXPECT_EQ(dns::allhistory[0][3], 7);
    EXPECT_EQ(dns::didgossip.size(), 1u);
    EXPECT_EQ(dns::deadpersonstring.size(), 1u);
    EXPECT_EQ(dns::tempints["year"], 3);
    EXPECT_EQ(dns::partyp.size(), 1u);
    EXPECT_EQ(dns::jobp.at(1).first_or(-1), 1);
    EXPECT_EQ(dns::pjobp.at(1), std::vector<int>{2});
    EXPECT_EQ(*dns::posperson.at(0), std::vector<int>{2});
    EXPECT_TRUE(dns::allofficer.contains(2));
    EXPECT_TRUE(dns::bahus.contains(2));

    // The registry starts over: the first person of the new world takes the first slot.
    dns::persons.set(7, std::make_unique<person>());
    dns::persons.set(1, std::make_unique<person>());
    // With 7 set before 1, the expected order {7, 1} shows insertion order; sorted keys, or a slot
    // left over from the old person 1, would put 1 first.
    EXPECT_EQ(dns::persons.keys(), (std::vector<int>{7, 1}));

    // The reset keeps these, so they are undone one by one; the closing varinit then drops persons
    // 7 and 1.
    dns::onedit = false;
    dns::sf.clear();
    dns::tempints.clear();
    dns::af.clear();
    dns::namel.clear();
    dns::partyp.clear();
    dns::allhistory.clear();
    dns::didgossip.clear();
    dns::deadpersonstring.clear();
    dns::jobp.clear();
    dns::pjobp.clear();
    dns::posperson.clear();
    dns::allofficer.clear();
    dns::bahus.clear();
    root::varinit();
}

TEST(WorldReset, WorksOnAnEmptyWorld) {
    root::varinit();
    // The first call clears what earlier tests left behind, so this second one is sure to meet an
    // already reset world.
    root::varinit();
    EXPECT_TRUE(dns::persons.empty());
    EXPECT_TRUE(dns::events.empty());
}

}  // namespace
