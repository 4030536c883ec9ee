/*
 * Checks what the ruler's answer to a banquet request (acceptapply2) or a court request
 * (acceptapply3, refuseapply3) does to the people involved. A request is a list of numbers: the
 * kind, the filer, then persons or a sum depending on the kind. The tests build a small court, set
 * the loyalties, ranks or love that steer the outcome, make the decision and read back loyalty,
 * prestige, ties, posts and history. For court requests the decision is written to history before
 * its effects are applied, so titles in that record are the ones held beforehand.
 */
#include "rules/justice/court_requests.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

using bodies = std::vector<std::vector<int>>;
// The decision is the last number of a type 57 history record.
constexpr int granted = 2;
constexpr int refused = 1;

// Stored loyalty toward the ruler (shown loyalty less 30); everyone starts at 0.
int toward_ruler(const person& p) { return p.loyalty.get_or(dns::kingid(), 0); }

// The references point into w, which must therefore be declared first. t reads a title at the
// moment of the call, so a test that changes a rank has to take the title it expects beforehand.
struct court {
    world_builder w;
    person& king = w.ruler();
    person& filer = w.add(3, 30);
    person& other = w.add(4, 24);
    int t(const person& p) const { return p.rejobint(false); }
};

TEST(BanquetGrant, HonoursTheHostAndTheNamedGuestsAndWritesOneHistoryEach) {
    struct row {
        int kind;
        int honoured;  // how many of host, guest 2, guest 3 gain prestige and loyalty
    };
    // Three ids are passed for every kind, but the kind decides how many count: 4 honours the host
    // alone, 9 also guest 2, and 7 all three.
    for (const row r : {row{4, 1}, row{9, 2}, row{7, 3}}) {
        court c;
        person& third = c.w.add(3, 25);
        person* named[] = {&c.filer, &c.other, &third};
        dns::acceptapply2({r.kind, c.filer.id(), c.other.id(), third.id()});
        std::vector<int> record{59, r.kind, c.t(c.filer), c.filer.id(), 0, 0, 0, 0};
        // The host fills places 2 and 3 of the record, guest 2 places 4 and 5, guest 3 places 6
        // and 7. Guests who are not honoured stay 0, 0.
        for (int k = 1; k < r.honoured; ++k) {
            record[2 + 2 * k] = c.t(*named[k]);
            record[3 + 2 * k] = named[k]->id();
        }
        EXPECT_EQ(history_of_type(c.king, 59), bodies{record}) << r.kind;
        for (int k = 0; k < 3; ++k) {
            const bool honoured = k < r.honoured;
            EXPECT_FLOAT_EQ(named[k]->pre(), honoured ? 2.0f : 0.0f) << r.kind << " " << k;
            EXPECT_EQ(count_records_of_type(*named[k], 59), honoured ? 1 : 0) << r.kind << " " << k;
            if (honoured) EXPECT_GE(toward_ruler(*named[k]), 5) << r.kind << " " << k;
        }
    }
}

// Kind 0 has no host and carries -1 in his place; the record keeps zeros for all persons, and
// nobody but the ruler gets one.
TEST(BanquetGrant, TheCourtsOwnBanquetWritesOnlyTheRulersHistory) {
    court c;
    dns::acceptapply2({0, -1});
    EXPECT_EQ(history_of_type(c.king, 59), (bodies{{59, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(c.king.history.size(), 1u);
    EXPECT_TRUE(c.filer.history.empty());
    EXPECT_EQ(toward_ruler(c.filer), 0);
}

// The flag's name ends in the post number, 400, and not in the governor's id. Both the ruler and
// the governor have the decision as their only record.
TEST(CourtGrant, TheFeastIsKeyedByTheGovernorsPost) {
    court c;
    person& governor = c.w.official(400, 3);
    dns::acceptapply3({0, governor.id()});
    EXPECT_TRUE(dns::flags["feast400"]);
    EXPECT_FALSE(dns::flags["feast" + std::to_string(governor.id())]);
    const std::vector<int> record{57, 0, c.t(governor), governor.id(), 0, 0, 0, 0, granted};
    EXPECT_EQ(history_bodies(c.king), bodies{record});
    EXPECT_EQ(history_bodies(governor), bodies{record});
}

// The limit lies between 399 and 400: influence below 400 gives rank 6, and 400 gives rank 19.
TEST(CourtGrant, TheInnerPalaceRankFollowsTheInfluenceRecomputedThen) {
    for (const auto [eff, rank] : {std::pair{399, 6}, std::pair{400, 19}}) {
        court c;
        person& general = c.w.official(2000, 1);
        general.pre(100.0f);  // influence unscaled by prestige
        // A stale value on purpose: a grant that read it without recomputing would see 0 and give
        // the lower rank in both rounds.
        general.eff = 0;
        // Works backwards from the wanted influence: what jobeff does not supply must come from
        // army0, where 50 units make one point. Going from 399 to 400 takes 50 more.
        dns::ints.set("army0", (eff - dns::jobeff(2000, 0, 1)) * 50);
        dns::acceptapply3({1, general.id()});
        EXPECT_EQ(general.eff, eff);
        EXPECT_EQ(general.pjob(), rank) << eff;
        EXPECT_EQ(general.par(), c.king.id());
        EXPECT_GE(toward_ruler(general), 20);
    }
}

// The betrothal adds 30 to the partner's loyalty to the filer before it is compared with 50. The
// rows thus stand at 60, 40 and -20. The match is made in all three, even against the partner's
// will; only the change toward the ruler differs.
TEST(CourtGrant, AMarriageRaisesTheFilerTwiceAndTheWillingPartnerOnlyWhenLoyalToTheFiler) {
    struct row {
        const char* what;
        int partner_toward_filer;  // before the betrothal's +30
    };
    // Kept across the rows because the partner's share of the filer's gain is checked by comparing
    // rows, not as a fixed number.
    int change[3];
    const row rows[] = {{"willing, loyal", 30}, {"willing, below 50", 10}, {"unwilling", -50}};
    for (int i = 0; i < 3; ++i) {
        court c;
        c.other.setloyalty(c.filer.id(), rows[i].partner_toward_filer, true, true);
        dns::acceptapply3({2, c.filer.id(), c.other.id()});
        change[i] = toward_ruler(c.other);
        EXPECT_EQ(c.filer.par(), c.other.id()) << rows[i].what;
        EXPECT_EQ(c.other.par(), c.filer.id()) << rows[i].what;
        EXPECT_FLOAT_EQ(c.filer.pre(), 5.0f);
        EXPECT_FLOAT_EQ(c.other.pre(), 5.0f);
        EXPECT_EQ(c.filer.blacknum(), 0) << "neither loves the ruler";
        const std::vector<int> betrothal{89, c.t(c.filer), c.filer.id(), c.t(c.other), c.other.id()};
        EXPECT_EQ(history_of_type(c.filer, 89), bodies{betrothal});
        EXPECT_EQ(history_of_type(c.other, 89), bodies{betrothal});
        if (i == 1) EXPECT_EQ(toward_ruler(c.filer), 20) << "10 twice";
    }
    // The willing partner below 50 gains only the share of the filer's gain; the loyal one 10 more.
    EXPECT_EQ(change[0], change[1] + 10);
    EXPECT_LT(change[1], 10);
    EXPECT_EQ(change[2], -10);
}

TEST(CourtGrant, AMarriageStirsWhoeverLovesTheRulerAndBreaksAnEarlierBetrothal) {
    court c;
    person& former = c.w.add(4, 22);
    wed(c.filer, former, 5);
    former.setloyalty(c.king.id(), 40, true, true);
    // Love of 80 for the ruler is what makes the filer take the match badly. He gains the drawn
    // scheming and a type 98 record; the new partner, who has no such love, gets neither.
    c.filer.setlove(c.king.id(), 80);
    {
        scripted_random draws({17});  // the scheming the filer gains
        dns::acceptapply3({2, c.filer.id(), c.other.id()});
    }
    EXPECT_EQ(c.filer.blacknum(), 17);
    EXPECT_EQ(history_of_type(c.filer, 98), (bodies{{98, c.t(c.filer), c.filer.id(), c.king.id()}}));
    EXPECT_FALSE(has_record_of_type(c.other, 98));
    // One record of the broken betrothal, naming the ruler first, is given to both sides of the
    // old match.
    const std::vector<int> broken{12, c.king.id(), c.t(c.filer), c.filer.id(), c.t(former), former.id()};
    EXPECT_EQ(history_of_type(former, 12), bodies{broken});
    EXPECT_EQ(history_of_type(c.filer, 12), bodies{broken});
    EXPECT_EQ(former.par(), -1);
    EXPECT_EQ(former.waitm(), 0);
    EXPECT_FLOAT_EQ(former.pre(), -5.0f);
    // 40, then 6 of the filer's first gain while they were still betrothed, then 30 less.
    EXPECT_EQ(former.getloyalty(c.king.id()), 16);
    EXPECT_EQ(former.getloyalty(c.filer.id()), -50);
    EXPECT_EQ(c.filer.par(), c.other.id());
}

// The child receives rank 15 and the child's spouse 16. Siblings old enough then react: loyalty to
// the child below 30 provokes them without a draw, and from 30 on a draw is set against their
// scheming. With 0.9 against 0 the loyal one stays calm; with 0.4 against 50 the schemer is
// provoked.
TEST(CourtGrant, AClanRankProvokesSiblingsByLoyaltyAndScheming) {
    court c;
    person& child = c.w.child(c.filer, nullptr, 20);
    person& spouse = c.w.spouse(child);
    person& cold = c.w.child(c.filer, nullptr, 18);       // loyalty below 30: always
    person& loyal = c.w.child(c.filer, nullptr, 17);      // 30 and scheming 0: never
    person& schemer = c.w.child(c.filer, nullptr, 16);    // 30 and scheming 50: by the draw
    person& young = c.w.child(c.filer, nullptr, 11);      // too young
    for (person* s : {&loyal, &schemer}) s->setloyalty(child.id(), 30, true, true);
    schemer.blacknum(50);
    {
        // Two draws suffice because the cold sibling and the young one use none, so adding a
        // sibling of 30 or more shifts this script.
        scripted_random draws({0.9, 0.4});  // loyal's draw, then the schemer's
        dns::acceptapply3({3, c.filer.id(), child.id()});
    }
    EXPECT_EQ(child.pjob(), 15);
    EXPECT_EQ(spouse.pjob(), 16);
    EXPECT_FLOAT_EQ(child.pre(), 10.0f);
    EXPECT_EQ(dns::pjobp.at(15), std::vector<int>{child.id()});
    for (person* s : {&cold, &schemer}) {
        EXPECT_EQ(history_of_type(*s, 169), (bodies{{169, s->id(), child.id()}}));
        // The parent reads the anger of both provoked siblings, hence two records.
        EXPECT_EQ(count_records_of_type(c.filer, 169), 2);
    }
    // Provoked siblings lose 30 toward the child: from 0 to -30 here, from 30 to 0 for the
    // schemer.
    EXPECT_EQ(cold.getloyalty(child.id()), -30);
    EXPECT_EQ(schemer.getloyalty(child.id()), 0);
    for (person* s : {&loyal, &young}) EXPECT_FALSE(has_record_of_type(*s, 169));
    EXPECT_EQ(count_records_of_type(child, 169), 2);
}

TEST(CourtGrant, AMatchReleaseHouseholdCompanionAndMentor) {
    {
        // A match joins the two persons named after the filer, not the filer himself, so the
        // decision record has three filled pairs.
        court c;
        person& b = c.w.add(3, 26);
        dns::acceptapply3({4, c.filer.id(), c.other.id(), b.id()});
        EXPECT_EQ(c.other.par(), b.id());
        EXPECT_EQ(history_of_type(c.king, 57).at(0),
                  (std::vector<int>{57, 4, c.t(c.filer), c.filer.id(), c.t(c.other), c.other.id(), c.t(b), b.id(),
                                    granted}));
        EXPECT_EQ(toward_ruler(b), -10);
        EXPECT_EQ(count_records_of_type(c.filer, 57), 1);
        EXPECT_EQ(count_records_of_type(b, 89), 1);
    }
    // Kind 5 releases the person, who ends at position 0 without a master. Kind 6 gives the person
    // to the filer, who becomes the master and whose position 4 is taken over. Either way the sum
    // is added to the money, 1000 + 300.
    for (int kind : {5, 6}) {
        court c;
        c.filer.pos(4);
        c.other.pjob(kind == 5 ? -1 : -2);
        c.other.pos(7);
        dns::ints.set("money", 1000);
        const int title_before = c.t(c.other);  // the decision is written first
        dns::acceptapply3({kind, c.filer.id(), c.other.id(), 300});
        EXPECT_EQ(c.other.pjob(), 0) << kind;
        EXPECT_EQ(c.other.pos(), kind == 5 ? 0 : 4) << kind;
        EXPECT_EQ(c.other.master(), kind == 6 ? c.filer.id() : -1) << kind;
        EXPECT_EQ(c.other.getloyalty(c.filer.id()), 50) << kind;
        EXPECT_EQ(dns::ints["money"], 1300) << kind;
        // The third pair of the record holds 0 and the sum instead of a title and an id.
        EXPECT_EQ(history_of_type(c.other, 57).at(0),
                  (std::vector<int>{57, kind, c.t(c.filer), c.filer.id(), title_before, c.other.id(), 0, 300,
                                    granted}));
    }
    // A living first companion keeps his place and the new one goes to fr1; a dead one is replaced
    // in fr0.
    for (bool first_alive : {true, false}) {
        court c;
        person& mate = c.w.add(3, 12);
        person& first = c.w.add(3, 12);
        c.filer.fr0(first.id());
        first.live(first_alive);
        dns::acceptapply3({8, c.filer.id(), mate.id()});
        EXPECT_EQ(first_alive ? c.filer.fr1() : c.filer.fr0(), mate.id()) << first_alive;
        EXPECT_GE(toward_ruler(c.filer), 15);
    }
    court c;
    person& teacher = c.w.add(3, 50);
    dns::acceptapply3({9, c.filer.id(), teacher.id()});
    EXPECT_EQ(c.filer.ma(), teacher.id());
    EXPECT_GE(toward_ruler(c.filer), 20);
}

TEST(CourtRefusal, WritesTheDecisionFirstAndMovesFeelingsByKind) {
    struct row {
        const char* what;
        int kind;
        int filer_change;
        int person_change;  // toward the ruler, of element 2
    };
    for (const row r : {row{"clan rank", 3, -3, -5}, row{"release", 5, -5, -5}, row{"household", 6, -5, -5},
                        row{"companion", 8, -3, 0}, row{"mentor", 9, -3, 0}, row{"audience", 7, 0, 0}}) {
        court c;
        c.other.pjob(r.kind == 5 ? -1 : -2);
        // The sum is needed for the release and household records; the other kinds get it as well
        // so that one call serves every row.
        dns::refuseapply3({r.kind, c.filer.id(), c.other.id(), 200});
        EXPECT_EQ(toward_ruler(c.filer), r.filer_change) << r.what;
        EXPECT_EQ(toward_ruler(c.other), r.person_change) << r.what;
        const std::vector<int> head{57, r.kind, c.t(c.filer), c.filer.id()};
        const std::vector<int> mine = history_of_type(c.filer, 57).at(0);
        // Only the first four numbers and the decision are compared, because what lies between
        // depends on the kind.
        EXPECT_EQ(std::vector<int>(mine.begin(), mine.begin() + 4), head) << r.what;
        EXPECT_EQ(mine.back(), refused) << r.what;
        // Index 0 shows that the decision is the ruler's first record, ahead of anything its
        // effects might write.
        EXPECT_EQ(record_body(c.king, 0), mine) << r.what;
        if (r.kind == 3) {
            EXPECT_EQ(c.filer.getloyalty(c.other.id()), -3);
            EXPECT_FLOAT_EQ(c.other.pre(), -5.0f);
        }
    }
}

// The filer loses 10 in every row, while the partner's reaction depends on will and ties. Love for
// someone else makes the second partner unwilling despite a loyalty of 60. The stranger at -5
// gains 10 and joins the filer's former partners, but with a filer who is the ruler's child the
// same -5 brings neither.
TEST(CourtRefusal, AMarriageRefusedByThePartnersWillAndTheRulersChild) {
    struct row {
        const char* what;
        int partner_toward_filer;
        bool loves_another;
        bool filer_is_rulers_child;
        int partner_change;
        bool former_partner;
    };
    for (const row r : {row{"willing", 10, false, false, 10, false},
                        row{"unwilling, loyal to the filer", 60, true, false, -10, false},
                        row{"unwilling stranger", -5, false, false, 10, true},
                        row{"unwilling, the filer a child of the ruler", -5, false, true, 0, false}}) {
        court c;
        // Entering the filer among the ruler's children is enough for the refusal to treat him as
        // one.
        if (r.filer_is_rulers_child) c.king.cds.add(c.filer.id());
        c.other.setloyalty(c.filer.id(), r.partner_toward_filer, true, true);
        if (r.loves_another) c.other.setlove(c.w.add(3, 30).id(), 90);
        dns::refuseapply3({2, c.filer.id(), c.other.id()});
        EXPECT_EQ(toward_ruler(c.filer), -10) << r.what;
        EXPECT_EQ(toward_ruler(c.other), r.partner_change) << r.what;
        EXPECT_EQ(c.filer.didwife.contains(c.other.id()), r.former_partner) << r.what;
    }
}

// The record of a release needs the sum, so leaving it out makes the writing fail. The failure is
// logged and does not stop the refusal: both still lose their 5.
TEST(CourtRefusal, AReleaseWhoseRecordCannotBeWrittenIsLoggedAndStillRefused) {
    court c;
    platform::log_capture log;
    dns::refuseapply3({5, c.filer.id(), c.other.id()});  // no sum to write
    EXPECT_EQ(toward_ruler(c.filer), -5);
    EXPECT_EQ(toward_ruler(c.other), -5);
    EXPECT_FALSE(log.lines().empty());
}

// Kind 12 has no rule, and both answers must throw instead of passing over the request.
TEST(CourtRequests, AnUnknownKindIsBadData) {
    court c;
    EXPECT_THROW(dns::acceptapply3({12, c.filer.id()}), game_error);
    EXPECT_THROW(dns::refuseapply3({12, c.filer.id()}), game_error);
}

}  // namespace
