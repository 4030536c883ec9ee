#include "rules/justice/victory_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/world_builder.h"
#include "shell/screen_calls.h"
#include "world/dns.h"

namespace {

TEST(VictoryReport, AYoungGeneralWinsAdmirersAtCourtOnly) {
    world_builder w;
    w.ruler();
    person& general = w.official(2000, 3, 3, 46);
    general.pos(4);
    person& admirer = w.add(4, 40);
    person& attendant = w.official(9, 9, 4, 30);
    person& away = w.add(4, 40);
    away.pos(3);
    person& unmoved = w.add(4, 40);
    person& dead = w.add(4, 40);
    dead.live(false);
    {
        // The general's own draw fails; the admirer's passes and she falls for him; the attendant, the one away
        // and the dead are not asked; the unmoved one's draw fails.
        scripted_random draws({0.9, 0.04, 0.5, 10, 70, 0.05});
        dns::reportsuc(general.id(), 0);
    }
    EXPECT_EQ(general.pos(), 0);
    EXPECT_TRUE(general.flags.contains(21));
    EXPECT_EQ(last_record(general), (historyrecord{345, 0, 2000, general.id()}));
    EXPECT_EQ(admirer.getloyalty(general.id()), 10);
    EXPECT_EQ(admirer.getlove(general.id()), 70);
    EXPECT_EQ(last_record(admirer), (historyrecord{253, 0, admirer.id(), 2000, general.id()}));
    for (person* p : {&attendant, &away, &unmoved, &dead}) EXPECT_TRUE(p->history.empty()) << p->id();
    EXPECT_TRUE(dns::gossips.empty()) << "without a patron the report ends";
}

TEST(VictoryReport, ThePatronAtCourtAsksForTheBanquetOrGivesItAtOnce) {
    for (int loyal_to_ruler : {30, 29}) {
        SCOPED_TRACE(loyal_to_ruler);
        world_builder w;
        person& ruler = w.ruler();
        person& general = w.official(2000, 3, 3, 47);
        auto supporter = [&](int eff) -> person& {
            person& p = w.official(24, 2, 3, 50);
            p.eff = eff;
            p.setloyalty(general.id(), 50, true, false);
            p.setloyalty(ruler.id(), loyal_to_ruler, true, false);
            return p;
        };
        supporter(900).pos(3);                  // away
        supporter(900).mourning(2);             // in mourning
        person& patron = supporter(300);
        w.servants_of(patron);
        supporter(300);                         // as influential, but later
        supporter(900).age(14);                 // too young
        supporter(900).loyalty.set(general.id(), 49);  // not loyal enough
        const bool request = loyal_to_ruler == 30;
        {
            // A general of 47 draws for no admirers; the banquet held at once draws its incident and then no
            // guest is attacked (0.4 each); the censors' coin then says no (0.4).
            steady_random draws(request ? std::initializer_list<double>{} : std::initializer_list<double>{0.9}, 0.4f);
            dns::reportsuc(general.id(), 1);
        }
        const std::vector<int> banquet{9, patron.id(), general.id()};
        if (request) {
            EXPECT_EQ(dns::apply[2], (std::vector<applyrecord>{banquet}));
            EXPECT_TRUE(has_record_of_type(patron, 819));
        } else {
            EXPECT_TRUE(dns::apply[2].empty());
            EXPECT_EQ(dns::partycontent, banquet);
            // The patron's servants come first, then the general and the patron.
            ASSERT_GE(dns::partyp.size(), 5u);
            EXPECT_EQ(std::vector<int>(dns::partyp.begin(), dns::partyp.begin() + 3),
                      std::vector<int>(patron.employee.begin(), patron.employee.end()));
            EXPECT_EQ(dns::partyp[3], general.id());
            EXPECT_NE(std::find(dns::partyp.begin(), dns::partyp.end(), patron.id()), dns::partyp.end());
            EXPECT_TRUE(has_record_of_type(patron, 102)) << "the host's own record";
        }
        EXPECT_TRUE(has_gossip({39, general.id()}));
    }
}

}  // namespace
