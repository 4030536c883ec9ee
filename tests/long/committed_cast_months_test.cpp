// The committed preset cast lives: a new game from it goes through two years of world months (the realm's phases,
// every person's month and the ruler's own month), with the index rebuild each month starts with, and the court
// still has its ruler, its faces and whole kin links. A failed world phase or person month is a fault.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "game/preset_cast.h"
#include "platform/log.h"
#include "platform/random.h"
#include "turn/month.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/init.h"

namespace {

TEST(CommittedCastMonths, TwoYearsOfWorldMonthsKeepTheCourtWhole) {
    world_builder::reset();
    scene_stage scene;
    dns::init();
    platform::seed_random(7);
    root::load_preset_cast(root::read_preset_cast_assets());
    dns::ints.set("year", 1);
    dns::ints.set("month", 3);
    dns::ints.set("nowpro", -1);
    dns::jobp.clear();
    dns::pjobp.clear();
    dns::cliveperson(true);
    ASSERT_EQ(dns::kingid(), 1);
    const std::size_t start = dns::liveperson.size();

    platform::log_capture log;  // failures are reported to the log, not thrown
    for (int month = 0; month < 24; ++month) {
        dns::cliveperson(true);
        ASSERT_NO_THROW(root::shownext1()) << "month " << month;
        dns::events.clear();  // the event screen is not played here
        dns::ints.add("month", 1);
        if (dns::ints["month"] > 12) {
            dns::ints.set("month", 1);
            dns::ints.add("year", 1);
        }
        if (dns::kingid() != 1) break;  // a ruler's death ends the reign: the succession is not played here
    }
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.rfind("posterr: shownext2", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("addday", 0), std::string::npos) << line;
    }
    dns::cliveperson(true);
    for (const auto& [id, p] : dns::persons) {
        ASSERT_TRUE(p);
        EXPECT_TRUE(dns::personsface.contains(id)) << "person " << id << " has no face";
        for (int kin : {p->fa(), p->mo(), p->par()}) {
            if (kin != -1) {
                EXPECT_TRUE(dns::persons.contains(kin)) << id << " links to a missing " << kin;
            }
        }
    }
    EXPECT_GT(dns::liveperson.size(), start / 2);
    EXPECT_EQ(dns::ints["year"], 3);  // the reign lasted the two years
    world_builder::reset();
}

}  // namespace
