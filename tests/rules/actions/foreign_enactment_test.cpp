/*
 * Checks what enacting a foreign proposal does to the other proposals on the table, to the
 * kingdom's flags and timers, and to the people concerned. A case builds a foreign_court, usually
 * fills the table with table_every_dealing, keeps a copy from tabled(), calls enact, and compares
 * the table with that copy filtered by without_kinds. The copy must be taken before enact, which
 * changes the table. Results are read from the shared dns and root state, under string keys built
 * from the kingdom number, 0 or 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/court_table.h"
#include "fixtures/foreign_courts.h"
#include "fixtures/records.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/root_requests.h"

namespace {

// A ruler, a minister of the foreign office who proposes, and both foreign thrones held by rulers of shown
// loyalty 30 toward the ruler.
struct foreign_court {
    // Declared first because king and minister are initialised from it, and members are built in
    // the order of declaration.
    world_builder w;
    person& king;
    person& minister;
    person* rulers[2];
    foreign_court() : king(w.ruler()), minister(w.official(119, 3)) {
        load_text_tables();
        // Two tests expect exactly this sum after enactment: enacting an offer or a war takes
        // nothing from the treasury.
        root::setmoney(10'000'000);
        for (int k = 0; k < 2; ++k) rulers[k] = &seat_foreign_ruler(w, k);
    }
    // An envoy of kingdom k at court with an offer.
    person& envoy(int k) {
        person& e = w.add(3, 30);
        e.pos(0);
        world_builder::hold_rank(e, k == 0 ? 82 : 92);
        // Marks the kingdom as having an envoy at court; the test of the envoy's return expects
        // enactment to set this back to 0.
        dns::ints.set("kingdom" + std::to_string(k) + "onenvoy", 1);
        return e;
    }
};

// Every dealing with both kingdoms on the table: war, the missions, a person sent and the three offers.
void table_every_dealing(foreign_court& c) {
    // Lays out 9 kinds for each of 2 kingdoms, 18 proposals. Kind 17 needs a third element, the
    // person to be sent, and the minister fills that place; the others are just kind and kingdom.
    for (int k = 0; k < 2; ++k)
        for (int kind : {12, 13, 14, 15, 16, 17, 21, 22, 23})
            table(c.minister.id(), kind == 17 ? std::vector<int>{17, k, c.minister.id()} : std::vector<int>{kind, k});
}

// Removes a proposal only when both its kingdom is k and its kind is listed, and keeps the order
// of the rest, since the comparisons depend on order. Dropping kind 13 of kingdom 1 from {13, 0},
// {13, 1}, {21, 1} leaves {13, 0}, {21, 1}. Each proposal must have at least two elements.
std::vector<std::vector<int>> without_kinds(const std::vector<std::vector<int>>& all, std::vector<int> kinds, int k) {
    std::vector<std::vector<int>> out;
    for (const auto& c : all)
        if (c[1] != k || std::find(kinds.begin(), kinds.end(), c[0]) == kinds.end()) out.push_back(c);
    return out;
}

TEST(ForeignEnactment, AMissionOrAPersonSentEndsEveryOtherDealingWithThatKingdomOnly) {
    for (int kind : {13, 14, 15, 16, 17}) {
        foreign_court c;
        table_every_dealing(c);
        const auto before = tabled();
        person& sent = c.w.add(3, 20);
        // For kind 17 the person sent is not the one already tabled, who is the minister. The
        // tabled proposal is still expected to go, so dropping goes by kind and kingdom, not by
        // person.
        const std::vector<int> content = kind == 17 ? std::vector<int>{17, 1, sent.id()} : std::vector<int>{kind, 1};
        enact(c.minister.id(), content);
        // The enacted proposal is among those dropped.
        EXPECT_EQ(tabled(), without_kinds(before, {13, 14, 15, 16, 17, 21, 22, 23}, 1)) << kind;
        // Every mission runs on the kingdom's one timer: (2 - 0) x 5 months, or x 12 for a person sent.
        EXPECT_TRUE(dns::flags["kingdom1t" + std::to_string(kind - 13)]) << kind;
        // The flag's number follows the kind but the timer's does not: kind 15 sets kingdom1t2 and
        // still waits on waitkingdom1t0.
        EXPECT_EQ(dns::ints["waitkingdom1t0"], kind == 17 ? 24 : 10) << kind;
        for (int t = 1; t < 4; ++t) EXPECT_EQ(dns::ints["waitkingdom1t" + std::to_string(t)], 0) << kind;
        EXPECT_FALSE(dns::flags["kingdom0t" + std::to_string(kind - 13)]) << kind;
    }
}

TEST(ForeignEnactment, APersonSentLeavesOfficeForTheForeignCourt) {
    for (int k : {0, 1}) {
        foreign_court c;
        // Starts in office, so that the zeros in job and jobl below show the post was given up.
        person& sent = c.w.official(48, 4, 3, 20);
        EXPECT_EQ(enact(c.minister.id(), {17, k, sent.id()}),
                  "送" + dns::rename(sent.id()) + "远嫁" + dns::af.at("kingdom" + std::to_string(k)));
        EXPECT_EQ(sent.job(), 0);
        EXPECT_EQ(sent.jobl(), 0);
        EXPECT_EQ(sent.pos(), k == 0 ? 20 : 30);
        EXPECT_EQ(sent.pjob(), k == 0 ? 81 : 91);
        // The same key style serves two stores: in dns::ints kingdom0t4 holds the id of the person
        // sent, while the first test reads a t4 key in dns::flags as a boolean.
        EXPECT_EQ(dns::ints["kingdom" + std::to_string(k) + "t4"], sent.id());
        EXPECT_TRUE(has_record(c.king, {35, k, sent.id()}));
    }
}

TEST(ForeignEnactment, AcceptingAnOfferEndsTheMissionAndDropsWhatItMakesMoot) {
    struct row {
        int kind;
        std::vector<int> dropped;  // kinds of kingdom 0 taken off the table besides
        int rival_loss;            // of kingdom 1's ruler
        int term;                  // months of the agreement
    };
    for (const row& r : {row{21, {13}, 6, 0}, row{22, {14, 12}, 0, 120}, row{23, {15, 12}, 10, 120}}) {
        foreign_court c;
        // Ties an offer to its mission: kind 22 gives 1, so the mission flag kingdom0t1 is cleared
        // and the agreement flag kingdom0s1 set.
        const int s = r.kind - 21;
        const std::string t = std::to_string(s);
        dns::flags.set("kingdom0t" + t, true);
        // A mission with time still to run, so the zero expected later shows that acceptance ends
        // it early.
        dns::ints.set("waitkingdom0t0", 4);
        table_every_dealing(c);
        person& e = c.envoy(0);
        const int rival = c.rulers[1]->getloyalty(c.king.id());
        const auto before = tabled();
        enact(e.id(), {r.kind, 0});
        // The accepted offer appears twice in the expected table, once where table_every_dealing
        // put it and once at the end. For kind 21 that is 18 - 1 + 1 = 18 entries, for kind 22 it
        // is 18 - 2 + 1 = 17.
        auto expected = without_kinds(before, r.dropped, 0);
        expected.push_back({r.kind, 0});  // the enacted offer: the caller takes it off the table
        EXPECT_EQ(tabled(), expected) << r.kind;
        EXPECT_TRUE(dns::flags["kingdom0s" + t]) << r.kind;
        EXPECT_FALSE(dns::flags["kingdom0t" + t]) << r.kind;
        EXPECT_EQ(dns::ints["waitkingdom0t0"], 0) << r.kind;
        EXPECT_EQ(dns::ints["waitkingdom0s" + t], r.term) << r.kind;
        EXPECT_EQ(c.rulers[1]->getloyalty(c.king.id()), rival - r.rival_loss) << r.kind;
        EXPECT_EQ(root::money(), 10'000'000) << r.kind;
    }
}

TEST(ForeignEnactment, TheEnvoyGoesHomeWithTheRankOfHisBirth) {
    struct row {
        const char* what;
        int k;
        bool throne;       // the kingdom has a ruler
        bool son;          // the envoy's father is that ruler (else another man, or none without a throne)
        int rank;
    };
    const row rows[] = {
        {"the northern ruler's son", 0, true, true, 81},
        {"a northern envoy", 0, true, false, 86},
        {"the southern ruler's son", 1, true, true, 91},
        {"a southern envoy", 1, true, false, 96},
        {"fatherless under a vacant throne", 1, false, false, 91},
    };
    for (const row& r : rows) {
        foreign_court c;
        person& lord = *c.rulers[r.k];
        person& e = c.envoy(r.k);
        // With a vacant throne the father is -1, and that envoy is expected to get 91, the rank of
        // a southern ruler's son, rather than 96.
        e.fa(r.son ? lord.id() : (r.throne ? c.minister.id() : -1));
        if (!r.throne) {
            // The list of holders and the lord's own rank are separate, so both are emptied. The
            // lord himself stays in the world, to show that he gets neither record nor loyalty.
            dns::pjobp.at(r.k == 0 ? 80 : 90).clear();
            lord.pjob(0);
        }
        const int loyal = lord.getloyalty(c.king.id());
        enact(e.id(), {21, r.k});
        EXPECT_EQ(e.pjob(), r.rank) << r.what;
        EXPECT_EQ(e.pos(), r.k == 0 ? 20 : 30) << r.what;
        EXPECT_TRUE(has_event({5, r.k, e.id()})) << r.what;
        EXPECT_TRUE(has_record(e, {50, e.id()})) << r.what;
        EXPECT_EQ(dns::ints["kingdom" + std::to_string(r.k) + "onenvoy"], 0) << r.what;
        // His ruler is pleased only when there is one.
        EXPECT_EQ(has_record(lord, {48}), r.throne) << r.what;
        EXPECT_EQ(lord.getloyalty(c.king.id()), loyal + (r.throne ? 6 : 0)) << r.what;
    }
}

TEST(ForeignEnactment, WarAngersTheForeignRulerAndWarnsTheGeneral) {
    for (bool throne : {true, false}) {
        foreign_court c;
        seat_foreign_generals(c.w);
        person& general = dns::person_at(dns::repjobp(93));
        person& lord = *c.rulers[1];
        // Raised from the 30 given at seating, so that the loss of 30 leaves 20 instead of ending
        // at 0.
        lord.loyalty.set(c.king.id(), 20);  // shown 50
        if (!throne) {
            dns::pjobp.at(90).clear();
            lord.pjob(0);
        }
        // Read after the throne is emptied, so only the change made by the enactment is measured.
        const int loyal = lord.getloyalty(c.king.id());
        table_every_dealing(c);
        const auto before = tabled();
        EXPECT_EQ(enact(c.minister.id(), {12, 1}), "举兵讨伐" + dns::af.at("kingdom1"));
        EXPECT_TRUE(dns::flags["onwar1"]);
        EXPECT_TRUE(has_record(general, {876, 1}));
        EXPECT_EQ(has_record(lord, {876, 1}), throne);
        EXPECT_EQ(lord.getloyalty(c.king.id()), loyal - (throne ? 30 : 0));
        auto expected = without_kinds(before, {13, 14, 15, 16, 17, 21, 22, 23}, 1);
        // Of kingdom 1 only the war remains, once from table_every_dealing and once at the end: 18
        // - 8 + 1 = 11 entries.
        expected.push_back({12, 1});
        EXPECT_EQ(tabled(), expected);
        EXPECT_EQ(root::money(), 10'000'000);
    }
}

}  // namespace
