/*
 * Checks two purges of pending petitions that run after persons have died, left, married or
 * changed rank. dns::clearapplys goes through the dns::apply lists and takes out what no longer
 * applies, so the lists shrink while the order of the rest is kept. root::clearapply3 looks at
 * list 3 alone with stricter rules; it blanks an entry in place and sends some filers a refusal.
 * The blanks it leaves are of the kind that dns::clearapplys drops.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "rules/justice/pending_petitions.h"
#include "world/dns.h"

namespace {

// A court of living persons a petition can name, and one of each way of being gone.
struct court {
    // Has to come before the persons below, which are references to what it creates.
    world_builder w;
    person& king = w.ruler();
    person& a = w.add(3, 30);
    person& b = w.add(4, 24);
    person& dead = w.add(3, 50);
    person& gone = w.add(4, 40);
    court() {
        dead.live(false);
        gone.leave(true);
    }
};

TEST(Clearapplys, KeepsWhatStillAppliesAndVoidsTheRest) {
    struct row {
        const char* what;
        int type;
        // A function and not a finished record, because the ids exist only once the row's court is
        // built. It may also marry, appoint or demote someone before it returns the petition.
        std::function<applyrecord(court&)> petition;
        bool stands;
    };
    const row rows[] = {
        {"a dead accuser is kept", 0, [](court& c) { return applyrecord{2, c.dead.id(), c.a.id()}; }, true},
        {"a dead accused is voided", 0, [](court& c) { return applyrecord{2, c.a.id(), c.dead.id()}; }, false},
        {"an accused who left is voided", 1, [](court& c) { return applyrecord{3, c.a.id(), c.gone.id()}; }, false},
        {"an accuser without a record is voided", 1, [](court&) { return applyrecord{3, 999, 1}; }, false},
        {"a funeral with a live host is kept", 2, [](court& c) { return applyrecord{11, c.a.id(), c.dead.id()}; }, true},
        {"a funeral whose host died is voided", 2, [](court& c) { return applyrecord{11, c.dead.id(), c.a.id()}; },
         false},
        {"the court's banquet has no host to lose", 2, [](court& c) { return applyrecord{0, -1, c.a.id()}; }, true},
        {"the court's banquet without its guest", 2, [](court& c) { return applyrecord{1, -1, c.dead.id()}; }, false},
        {"a banquet whose guest is gone", 2, [](court& c) { return applyrecord{8, c.a.id(), c.gone.id()}; }, false},
        {"a banquet naming nobody as its guest", 2, [](court& c) { return applyrecord{4, c.a.id(), -1}; }, false},
        {"a funeral naming nobody as the deceased", 2, [](court& c) { return applyrecord{11, c.a.id(), -1}; },
         false},
        {"a co-hosted gathering whose co-host is gone", 2,
         [](court& c) { return applyrecord{5, c.a.id(), c.gone.id()}; }, false},
        {"a co-hosted gathering that names no co-host is not the purge's to judge", 2,
         [](court& c) { return applyrecord{5, c.a.id()}; }, true},
        {"a wedding one month away", 2,
         [](court& c) {
             // The last argument is the number of months until the wedding: 1 keeps the petition,
             // and 2 in the next row voids it.
             wed(c.a, c.b, 1);
             return applyrecord{7, c.king.id(), c.a.id(), c.b.id()};
         },
         true},
        {"a wedding two months away is voided", 2,
         [](court& c) {
             wed(c.a, c.b, 2);
             return applyrecord{7, c.king.id(), c.a.id(), c.b.id()};
         },
         false},
        {"a wedding of one now promised elsewhere", 2,
         [](court& c) {
             wed(c.a, c.b, 1);
             // Only one side of the couple is changed, which is enough to void the wedding.
             c.b.par(c.dead.id());
             return applyrecord{7, c.king.id(), c.a.id(), c.b.id()};
         },
         false},
        {"a feast request of a governor", 3,
         [](court& c) {
             // Post 500 is what makes the filer a governor; the row that follows files the same
             // request without it and is voided.
             world_builder::hold_post(c.a, 500, 3);
             return applyrecord{0, c.a.id()};
         },
         true},
        {"a feast request after the post is lost", 3, [](court& c) { return applyrecord{0, c.a.id()}; }, false},
        {"a marriage request of one married since", 3,
         [](court& c) {
             wed(c.a, c.w.add(4, 30));
             return applyrecord{2, c.a.id(), c.b.id()};
         },
         false},
        {"a match of two free persons", 3, [](court& c) { return applyrecord{4, c.king.id(), c.a.id(), c.b.id()}; },
         true},
        {"a release still in the punished rank -2", 3,
         [](court& c) {
             // The release stands only while the person is still in a punished rank; the next row
             // leaves the rank alone and loses the same petition.
             c.b.pjob(-2);
             return applyrecord{5, c.a.id(), c.b.id(), 100};
         },
         true},
        {"a release of one pardoned", 3, [](court& c) { return applyrecord{5, c.a.id(), c.b.id(), 100}; }, false},
        {"a mentor request naming one who died", 3, [](court& c) { return applyrecord{9, c.a.id(), c.dead.id()}; },
         false},
        {"a request of no known kind", 3, [](court& c) { return applyrecord{10, c.a.id()}; }, false},
        {"a report of a dead sender", 4, [](court& c) { return applyrecord{3, c.dead.id()}; }, true},
        {"a report of nobody known", 4, [](court&) { return applyrecord{3, 999}; }, false},
    };
    for (const row& r : rows) {
        // A new court for each row keeps one row's deaths, weddings and posts from deciding the
        // next.
        court c;
        const applyrecord petition = r.petition(c);
        dns::apply[r.type] = {petition};
        dns::clearapplys();
        EXPECT_EQ(dns::apply[r.type], r.stands ? std::vector<applyrecord>{petition} : std::vector<applyrecord>{})
            << r.what;
    }
}

TEST(Clearapplys, RemovesAnsweredEntriesKeepsTheOrderAndLogsAMissingGuest) {
    court c;
    const applyrecord first{2, c.a.id(), c.b.id()};
    const applyrecord second{3, c.b.id(), c.a.id()};
    // Empty records stand for petitions already answered. Dropping them turns four entries into
    // two, with the first still ahead of the second.
    dns::apply[0] = {first, {}, second, {}};
    dns::apply[2] = {{9, c.a.id(), c.dead.id()}};
    platform::log_capture log;
    dns::clearapplys();
    EXPECT_EQ(dns::apply[0], (std::vector<applyrecord>{first, second}));
    EXPECT_TRUE(dns::apply[2].empty());
    // The line gives the list number, an underscore and the id of the missing guest.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"clearapplys: 2_" + std::to_string(c.dead.id())});
}

TEST(Clearapplys, AnUnreadablePetitionIsLoggedAndVoidedAndThePurgeGoesOn) {
    court c;
    // The first record is too short to name anyone, the second has a dead accused, and the third
    // is sound and must survive its bad neighbours.
    dns::apply[1] = {{3}, {3, c.a.id(), c.dead.id()}, {3, c.a.id(), c.b.id()}};
    dns::apply[3] = {{2, c.a.id(), 999}};
    platform::log_capture log;
    dns::clearapplys();
    EXPECT_EQ(dns::apply[1], (std::vector<applyrecord>{{3, c.a.id(), c.b.id()}}));
    EXPECT_TRUE(dns::apply[3].empty());
    // Three petitions are voided but only two lines are logged: the short record and the request
    // naming the unknown 999. A dead accused is an ordinary reason to void and is not reported.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(Clearapply3, VoidsRequestsTheNewTiesAndRanksUndo) {
    court c;
    person& child = c.w.child(c.king, nullptr, 12);
    person& child2 = c.w.child(c.king, nullptr, 11);
    person& mate = c.w.add(3, 12);
    child.fr0(mate.id());
    child2.fr1(mate.id());  // two children of the ruler share the companion: one refusal
    person& filer = c.w.add(3, 40);
    // This wedding is what undoes the match request for the same person in the list below.
    wed(c.a, c.w.add(4, 30));
    person& punished = c.w.add(4, 20);
    punished.pjob(-2);  // a release asked for rank -1 finds the person at -2
    c.b.par(c.king.id());
    dns::apply[3] = {{8, filer.id(), mate.id()},         {4, filer.id(), c.a.id(), c.dead.id()},
                     {5, filer.id(), punished.id(), 50}, {6, filer.id(), punished.id(), 50},
                     {1, c.b.id()},                      {7, filer.id()},
                     {}};
    root::clearapply3();
    // Voided in place, refused first where a refusal is owed; the kept ones and the empty one stay.
    const std::vector<applyrecord> left{{}, {}, {}, {6, filer.id(), punished.id(), 50}, {}, {7, filer.id()}, {}};
    EXPECT_EQ(dns::apply[3], left);
    const auto refusals = history_of_type(filer, 57);
    // Three of this filer's petitions are voided, but only kinds 8 and 4 are owed a refusal; the
    // release of kind 5 goes without one. The count is asserted first because the lines below
    // index into the result.
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0][1], 8);
    EXPECT_EQ(refusals[1][1], 4);
    EXPECT_EQ(refusals[0].back(), 1);
    // A release that clearapplys keeps (the rank is still below 0) is voided here.
    dns::apply[3] = {{5, filer.id(), punished.id(), 50}};
    dns::clearapplys();
    EXPECT_EQ(dns::apply[3].size(), 1u);
    root::clearapply3();
    // The entry is blanked and not erased, so index 0 still exists after the purge.
    EXPECT_TRUE(dns::apply[3][0].empty());
}

}  // namespace
