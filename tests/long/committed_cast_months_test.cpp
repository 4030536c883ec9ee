// The committed preset cast lives: a new game from it goes through two years of every person's month and the
// index rebuild the month starts with, and the court still has its ruler and its posts. A person's month catches
// its own failures; any exception reaching here, or a broken registry, is a fault.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/preset_cast.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/init.h"

namespace {

TEST(CommittedCastMonths, TwoYearsOfPersonMonthsKeepTheCourtWhole) {
    world_builder::reset();
    load_text_tables();
    dns::init();
    platform::seed_random(7);
    root::load_preset_cast(root::read_preset_cast_assets());
    dns::ints.set("year", 1);
    dns::ints.set("month", 3);
    dns::jobp.clear();
    dns::pjobp.clear();
    dns::cliveperson(true);
    ASSERT_EQ(dns::kingid(), 1);

    platform::log_capture log;  // a person's failed month is logged, not thrown
    for (int month = 0; month < 24; ++month) {
        dns::cliveperson(true);
        const std::vector<int> living = dns::liveperson;
        for (int id : living) ASSERT_NO_THROW(dns::person_at(id).addday()) << "person " << id;
        dns::ints.add("month", 1);
        if (dns::ints["month"] > 12) {
            dns::ints.set("month", 1);
            dns::ints.add("year", 1);
        }
    }
    dns::cliveperson(true);
    EXPECT_EQ(dns::kingid(), 1);
    for (const auto& [id, p] : dns::persons) {
        ASSERT_TRUE(p);
        EXPECT_TRUE(dns::personsface.contains(id)) << "person " << id << " has no face";
        for (int kin : {p->fa(), p->mo(), p->par()}) {
            if (kin != -1) EXPECT_TRUE(dns::persons.contains(kin)) << id << " links to a missing " << kin;
        }
    }
    EXPECT_GT(dns::liveperson.size(), 300u);
    EXPECT_FALSE(log.contains("addday")) << "a person's month failed";
    world_builder::reset();
}

}  // namespace
