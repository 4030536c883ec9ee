// The preset cast the build ships (assets/preperson, written by tools/make-cast): a new game from it starts a
// court that can go on to the next month.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/shell_scene.h"
#include "game/new_game.h"
#include "game/preset_cast.h"
#include "persistence/repair.h"
#include "platform/log.h"
#include "rules/world/realm.h"
#include "screens/court/yearly_accounts.h"
#include "texts/history/history.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/office_chart.h"

namespace {

TEST(committed_cast, holds_its_invariants) {
    shell_scene scene;
    root::load_preset_cast(root::read_preset_cast_assets());
    ASSERT_TRUE(dns::persons.contains(1));
    ASSERT_TRUE(dns::persons.contains(2));
    for (const auto& [id, p] : dns::persons) {
        EXPECT_TRUE(dns::personsface.contains(id)) << "no face for " << id;
        EXPECT_EQ(dns::personsface.at(id).size(), 46u) << id;
        for (int parent : {p->fa(), p->mo()})
            if (parent != -1) {
                ASSERT_TRUE(dns::persons.contains(parent)) << id;
                EXPECT_GE(dns::person_at(parent).age(), p->age() + 18) << id << " and parent " << parent;
            }
        if (p->par() != -1) {
            ASSERT_TRUE(dns::persons.contains(p->par())) << id;
        }
    }
    // Every person has exactly one start record, of types 0 to 4.
    EXPECT_EQ(dns::saveinfohistory.size(), dns::persons.size());
    for (const auto& [id, p] : dns::persons) {
        ASSERT_EQ(p->history.size(), 1u) << id;
        const int type = p->history[0].at(3);
        EXPECT_GE(type, 0);
        EXPECT_LE(type, 4);
    }
    // The founding group's fixed records.
    EXPECT_EQ(dns::person_at(1).history[0].at(3), 0);
    for (int id : {2, 287, 288, 289, 290, 291}) EXPECT_EQ(dns::person_at(id).history[0].at(3), 1) << id;
    for (int id : {3, 4, 10, 11, 16, 23, 24, 29, 30, 94}) EXPECT_EQ(dns::person_at(id).history[0].at(3), 2) << id;
}

TEST(committed_cast, a_new_game_from_it_fills_every_post_the_month_needs) {
    shell_scene scene;
    root::startgame();
    ASSERT_FALSE(scene.ui.is_shown("Canvas/this1/fatalerror"))
        << scene.ui.text_of("Canvas/this1/fatalerror/detail");
    EXPECT_EQ(dns::kingid(), 1);
    for (int post : dns::minister) EXPECT_TRUE(dns::jobcontain(post)) << "post " << post << " has no holder";
    for (int rank : {1, 80, 83, 90, 93}) EXPECT_TRUE(dns::pjobcontain(rank)) << "rank " << rank;
    EXPECT_GT(dns::liveperson.size(), 300u);
    EXPECT_LT(dns::liveperson.size(), static_cast<std::size_t>(dns::peoplemax));
}

// The realm a new player takes over pays its way without being rich: the taxes cover the year's expenses with a
// margin that a lost war or a bad harvest can still eat, every province has a governor who collects, and the posts
// the month never refills (the player's own appointments) are held by people young enough to serve a decade.
TEST(committed_cast, a_new_game_starts_with_a_court_that_pays_its_way) {
    shell_scene scene;
    dns::setjobstate();  // the office chart, loaded at launch
    root::startgame();
    root::refreshyearin();
    root::refreshyearout();
    const long long in = dns::ints["yearin"], out = dns::ints["yearout"];
    EXPECT_GE(in, out);
    EXPECT_LT(in, out * 3 / 2);
    for (int p = 1; p <= 9; ++p) {
        EXPECT_TRUE(dns::jobcontain(p * 100 + 200)) << "province " << p << " has no governor";
        EXPECT_GT(dns::getprovmoney(p), dns::ints["provpopu" + std::to_string(p)] / 3) << "province " << p;
    }
    for (int post : dns::minister1) {
        if (!dns::jobcontain(post)) continue;  // the chart's top post starts empty
        EXPECT_LE(dns::person_at(dns::rejobp(post)).age(), 45) << "post " << post;
    }
}

// The ruler's father is a dowager widowed by the former ruler: the repair of every later load must leave him his
// late wife, and none of the ruler's kin may stand as her partner.
TEST(committed_cast, after_a_load_no_kin_of_the_ruler_is_her_partner) {
    shell_scene scene;
    dns::setjobstate();  // the office chart, loaded at launch
    root::startgame();
    EXPECT_EQ(root::loadrepair(), "");
    const int ruler = dns::kingid();
    const person& r = dns::person_at(ruler);
    ASSERT_NE(r.fa(), -1);
    const person& father = dns::person_at(r.fa());
    EXPECT_EQ(father.par(), r.mo());
    std::vector<int> kin(r.cds.begin(), r.cds.end());
    for (int parent : {r.fa(), r.mo()}) {
        if (parent == -1) continue;
        const person& q = dns::person_at(parent);
        kin.insert(kin.end(), {parent, q.fa(), q.mo()});
        kin.insert(kin.end(), q.cds.begin(), q.cds.end());
    }
    for (int k : kin)
        if (k != -1 && k != ruler) EXPECT_NE(dns::person_at(k).par(), ruler) << k;
}

TEST(committed_cast, every_start_history_composes) {
    shell_scene scene;
    root::startgame();
    dns::helps.set("dname", dns::af.at("dname"));
    platform::log_capture log;
    int composed = 0;
    for (historyview record : dns::saveinfohistory) {
        const auto text = history::re(record);
        EXPECT_TRUE(text && !text->empty()) << "record of " << record.front() << " type " << record.at(3);
        composed += text ? 1 : 0;
    }
    EXPECT_EQ(composed, static_cast<int>(dns::saveinfohistory.size()));
}

}  // namespace
