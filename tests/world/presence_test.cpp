#include "world/presence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// What the table answers must be what the registered records say, for every id and one past the last.
void expect_table_agrees(const std::string& after) {
    int last = 0;
    for (const auto& [id, record] : dns::persons) last = std::max(last, id);
    for (int id = -1; id <= last + 1; ++id) {
        const person* p = dns::find_person(id);
        ASSERT_EQ(dns::checklive(id), id >= 1 && p && p->checklive()) << "id " << id << " after " << after;
    }
}

// Each step changes one registered record's presence in one of the ways the rules and the loaders do, with the
// table already built, so a change that passes the table by shows as a stale answer.
TEST(Presence, TableFollowsEveryChangeOfARegisteredRecord) {
    world_builder w;
    person& a = w.add();
    person& b = w.add();
    person& c = w.add();
    struct step {
        const char* what;
        void (*change)(person& a, person& b, person& c);
    };
    const step steps[] = {
        {"death", [](person& a, person&, person&) { a.live(false); }},
        {"life again", [](person& a, person&, person&) { a.live(true); }},
        {"departure", [](person&, person& b, person&) { b.leave(true); }},
        {"return", [](person&, person& b, person&) { b.leave(false); }},
        {"mark 73", [](person&, person&, person& c) { c.flags.add(73); }},
        {"mark 73 taken", [](person&, person&, person& c) { c.flags.erase(73); }},
        {"marks assigned", [](person&, person&, person& c) { c.flags = ordered_set<int>{}; c.flags.add(73); }},
        {"marks cleared", [](person&, person&, person& c) { c.flags.clear(); }},
        {"marks copied", [](person& a, person&, person& c) {
             c.flags.add(73);
             a.flags = c.flags;
         }},
        {"marks moved", [](person& a, person&, person&) { a.flags = mark_set{}; }},
        {"whole record moved over", [](person& a, person&, person&) {
             person gone;
             gone.id(a.id());
             gone.live(false);
             a = std::move(gone);
         }},
        {"and back", [](person& a, person&, person&) {
             person fresh;
             fresh.id(a.id());
             a = std::move(fresh);
         }},
        {"record copied into another", [](person& a, person& b, person&) {
             b.live(false);
             b.copyto(a, false);
         }},
    };
    for (const step& s : steps) {
        expect_table_agrees("the step before");
        s.change(a, b, c);
        expect_table_agrees(s.what);
    }
}

TEST(Presence, TableFollowsTheRegistry) {
    world_builder w;
    person& a = w.add();
    const int id = a.id();
    expect_table_agrees("start");

    dns::persons.erase(id);
    EXPECT_FALSE(dns::checklive(id));
    auto gone = std::make_unique<person>();
    gone->id(id);
    gone->leave(true);
    dns::persons.set(id, std::move(gone));  // a record read in, under an id already known
    expect_table_agrees("a departed record set");
    dns::persons.set(id, std::make_unique<person>());
    EXPECT_TRUE(dns::checklive(id));
    dns::persons.set(5000, std::make_unique<person>());  // far past the table's end
    EXPECT_TRUE(dns::checklive(5000));
    EXPECT_FALSE(dns::checklive(4999));

    // An archived dynasty parked and given back: the registry moves wholesale.
    dns::temppersons = std::move(dns::persons);
    dns::persons = dns::person_registry{};
    EXPECT_FALSE(dns::checklive(id));
    dns::persons = std::move(dns::temppersons);
    EXPECT_TRUE(dns::checklive(5000));
    dns::persons.clear();
    EXPECT_FALSE(dns::checklive(5000));
}

}  // namespace
