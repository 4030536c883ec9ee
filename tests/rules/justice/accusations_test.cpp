/*
 * Checks what the ruler's three answers to an accusation, refusing, trying or delegating, leave
 * behind, for private charges (category 0) and palace charges (category 1). A charge is a list of
 * numbers: kind, accuser, accused, truth, third person. The tests pass one to a decision function
 * in dns and then read the global state it changed: loyalty, prestige and love of the parties, the
 * trial lists in dns::cases and the history records. Lists 0 and 1 take charges the ruler tries,
 * lists 2 and 3 those handed to the heir and to the consort.
 */
#include "rules/justice/accusations.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/records.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"

namespace {

using bodies = std::vector<std::vector<int>>;

// The values index the columns of the table in decide, so the order here and the order of the
// functions there must change together.
enum decision { refuse, accept, delegate };

// The category picks the row and must be 0 or 1, the two kinds of accusation that have these
// functions.
void decide(decision what, int category, const applyrecord& content) {
    static void (*const ops[2][3])(const applyrecord&) = {
        {dns::refuseapply0, dns::acceptapply0, dns::npcapply0},
        {dns::refuseapply1, dns::acceptapply1, dns::npcapply1},
    };
    ops[category][what](content);
}

// The ruler with an heir and a principal consort, and the parties to an accusation; loyalties toward the ruler
// start at a shown 10 unless a test says otherwise.
struct court {
    // Must stay the first member: the references below are initialised from it in order of
    // declaration. The accuser is therefore created after the consort and before the accused,
    // although the constructor's list sets it.
    world_builder w;
    person& king = w.ruler();
    person& heir = w.child(king, nullptr, 20);
    person& consort = w.spouse(king, 1);
    person& accuser;
    person& accused = w.add(4, 30);
    person& third = w.add(4, 16);

    // Post 0 stands for an accuser without office; any other number makes an official of that
    // post.
    explicit court(int accuser_post = 0) : accuser(accuser_post ? w.official(accuser_post, 3) : w.add(3, 40)) {
        world_builder::hold_rank(heir, 9);
        // Loyalty is stored 30 below the shown figure, so a shown 10 is set as -20.
        for (person* p : {&accuser, &accused, &third}) p->loyalty.set(king.id(), 10 - 30);
    }
    int shown(const person& p) const { return p.getloyalty(king.id()); }
    applyrecord charge(int kind, bool truth) const { return {kind, accuser.id(), accused.id(), truth ? 1 : 0, third.id()}; }
};

// The changes in a row are differences from the starting state. In the first row the accuser ends
// at 10 - 2 = 8, the accused at 13 and the third person at 5, and no trial list gains an entry.
TEST(AccusationDecisions, FeelingsPrestigeAndTheTrialList) {
    struct row {
        const char* what;
        decision d;
        int category, kind;
        bool truth;
        int accuser_post;
        int accuser_change, accused_change, third_change;
        float prestige_change;
        int love_change;
        int list;  // the trial list the charge goes to, -1 none
    };
    const row rows[] = {
        {"refused true kind 16", refuse, 0, 16, true, 0, -2, 3, -5, 0, 0, -1},
        {"refused false kind 16", refuse, 0, 16, false, 0, -2, 3, 0, 0, 0, -1},
        {"tried true kind 16 (grave)", accept, 0, 16, true, 0, 3, -15, 5, -5, 0, 0},
        {"tried false kind 16", accept, 0, 16, false, 0, 3, -15, 0, -5, 0, 0},
        {"refused kind 26", refuse, 0, 26, false, 0, -2, 3, 0, -5, 3, -1},
        {"tried kind 26: no trial", accept, 0, 26, false, 0, 3, 0, 0, 0, 3, -1},
        {"tried minor, accuser of post 133", accept, 0, 0, true, 133, 1, -5, 0, -5, 0, 0},
        {"refused, accuser of post 133", refuse, 0, 0, true, 133, -1, 3, 0, 0, 0, -1},
        {"refused, accuser of post 132", refuse, 0, 0, true, 132, -2, 3, 0, 0, 0, -1},
        {"tried, accuser of post 138", accept, 0, 0, true, 138, 3, -5, 0, -5, 0, 0},
        {"delegated to the heir", delegate, 0, 16, true, 0, 0, 0, 0, 0, 0, 2},
        {"palace charge refused", refuse, 1, 3, true, 0, -5, 6, -5, 0, 0, -1},
        {"palace charge refused, false", refuse, 1, 3, false, 0, -5, 6, 0, 0, 0, -1},
        {"palace kind 8 refused", refuse, 1, 8, true, 0, -5, 6, 0, 0, 0, -1},
        {"palace kind 9 refused", refuse, 1, 9, true, 0, -5, 6, 0, 0, 0, -1},
        {"palace kind 8 tried", accept, 1, 8, true, 0, 5, -5, 5, -5, 0, 1},
        {"palace charge tried, false", accept, 1, 3, false, 0, 5, -5, 0, -5, 0, 1},
        {"delegated to the consort", delegate, 1, 9, true, 0, 0, 0, 0, 0, 0, 3},
    };
    for (const row& r : rows) {
        // Every row needs its own court, since loyalties and trial lists are compared with a fresh
        // start.
        court c(r.accuser_post);
        const applyrecord content = c.charge(r.kind, r.truth);
        const applyrecord kept = content;
        decide(r.d, r.category, content);
        EXPECT_EQ(content, kept) << r.what;
        EXPECT_EQ(c.shown(c.accuser), 10 + r.accuser_change) << r.what;
        EXPECT_EQ(c.shown(c.accused), 10 + r.accused_change) << r.what;
        EXPECT_EQ(c.shown(c.third), 10 + r.third_change) << r.what;
        EXPECT_FLOAT_EQ(c.accused.pre(), r.prestige_change) << r.what;
        EXPECT_EQ(c.accused.getlove(c.king.id()), r.love_change) << r.what;
        for (int list = 0; list < 4; ++list) {
            if (list != r.list) {
                EXPECT_TRUE(dns::cases[list].empty()) << r.what << " list " << list;
                continue;
            }
            // Nobody serves in justice: the trial takes twice the table's months.
            caserecord trial{2 * dns::casetime[r.category][r.kind]};
            // A trial is the number of months followed by the whole charge, so kind 16 becomes
            // months, 16, accuser, accused, truth, third person.
            trial.insert(trial.end(), content.begin(), content.end());
            EXPECT_EQ(dns::cases[list], std::vector<caserecord>{trial}) << r.what;
        }
    }
}

// A grave charge costs the accused 15, but the loss stops at a shown -30. From -30 the result
// would be -45 and is held at -30; from -31 the floor no longer applies and the full loss gives
// -46.
TEST(AccusationDecisions, AGraveChargeTriedIsHeldAtMinusThirtyOnlyFromAbove) {
    for (int start : {-30, -31}) {
        court c;
        c.accused.loyalty.set(c.king.id(), start - 30);
        dns::acceptapply0(c.charge(2, false));
        EXPECT_EQ(c.shown(c.accused), start == -30 ? -30 : -46) << start;
    }
    // The same charge decided twice gives two trials: equal entries are not merged.
    court c;
    dns::acceptapply1({8, c.accuser.id(), c.accused.id(), 1, c.third.id()});
    dns::acceptapply1({8, c.accuser.id(), c.accused.id(), 1, c.third.id()});
    EXPECT_EQ(dns::cases[1].size(), 2u);  // appended in order of decision
}

// A type 54 record holds the kind, title and id of accuser, accused and third person, then 0, the
// ruler and the decision, 1 for refused and 2 for tried. An unnamed third person leaves 0, 0.
// Palace charges use the same layout under type 55.
TEST(AccusationDecisions, WhoReadsTheDecision) {
    court c;
    const int king = c.king.id(), a = c.accuser.id(), d = c.accused.id(), t = c.third.id();
    const int ta = c.accuser.rejobint(false), td = c.accused.rejobint(false), tt = c.third.rejobint(false);

    // The wronged accuser of kind 16 reads the ruler's answer once; a third person of other kinds is not named.
    dns::refuseapply0({16, a, d, 1, a});
    dns::acceptapply0({0, a, d, 1, t});
    EXPECT_EQ(history_of_type(c.accuser, 54),
              (bodies{{54, 16, ta, a, td, d, ta, a, 0, king, 1}, {54, 0, ta, a, td, d, 0, 0, 0, king, 2}}));
    EXPECT_EQ(history_of_type(c.king, 54).size(), 2u);
    EXPECT_EQ(history_of_type(c.accused, 54).size(), 2u);
    EXPECT_TRUE(c.third.history.empty());
    // This is the third person's first record: the kind 0 charge above carried the same id without
    // naming her.
    dns::acceptapply0({16, a, d, 1, t});
    EXPECT_EQ(history_of_type(c.third, 54), (bodies{{54, 16, ta, a, td, d, tt, t, 0, king, 2}}));

    // Palace charges name the third person of the kinds that have one.
    dns::refuseapply1({3, a, d, 0, t});
    dns::refuseapply1({8, a, d, 1, t});
    dns::refuseapply1({});  // an emptied entry is nothing to refuse
    EXPECT_EQ(history_of_type(c.accused, 55),
              (bodies{{55, 3, ta, a, td, d, tt, t, 0, king, 1}, {55, 8, ta, a, td, d, 0, 0, 0, king, 1}}));
    EXPECT_EQ(history_of_type(c.third, 55).size(), 1u);
}

// A delegation record ends with the delegate's palace rank and id instead of the ruler and a
// decision: 9 for the heir, 1 for the consort.
TEST(AccusationDecisions, WhoReadsTheDelegation) {
    court c;
    const int a = c.accuser.id(), d = c.accused.id(), t = c.third.id();
    const int ta = c.accuser.rejobint(false), td = c.accused.rejobint(false), tt = c.third.rejobint(false);
    const int heir = c.heir.id(), consort = c.consort.id();

    // A wronged person's case is the heir's to keep, the wronged accuser reading it twice; any other the ruler's.
    dns::npcapply0({16, a, d, 1, a});
    const std::vector<int> heirs{64, 16, ta, a, td, d, ta, a, 9, heir};
    EXPECT_EQ(history_of_type(c.heir, 64), bodies{heirs});
    EXPECT_EQ(history_of_type(c.accuser, 64), (bodies{heirs, heirs}));
    EXPECT_TRUE(history_of_type(c.king, 64).empty());
    dns::npcapply0({0, a, d, 1, t});
    EXPECT_EQ(history_of_type(c.king, 64), (bodies{{64, 0, ta, a, td, d, 0, 0, 9, heir}}));
    EXPECT_EQ(history_of_type(c.heir, 64).size(), 1u);
    EXPECT_TRUE(c.third.history.empty());
    EXPECT_EQ(dns::cases[2].size(), 2u);

    // Both charges go to the consort's list, but kind 8, which names no third person, is written
    // under type 64 and kind 3 under type 65.
    dns::npcapply1({8, a, d, 1, t});
    dns::npcapply1({3, a, d, 1, t});
    EXPECT_EQ(history_of_type(c.consort, 64), (bodies{{64, 8, ta, a, td, d, 0, 0, 1, consort}}));
    EXPECT_EQ(history_of_type(c.consort, 65), (bodies{{65, 3, ta, a, td, d, tt, t, 1, consort}}));
    EXPECT_EQ(history_of_type(c.third, 65).size(), 1u);
    EXPECT_TRUE(history_of_type(c.third, 64).empty());
    EXPECT_EQ(dns::cases[3].size(), 2u);
    EXPECT_EQ(c.shown(c.accused), 10);  // delegating moves nobody

    // Without a delegate there is nobody to hand the charge to.
    c.heir.live(false);
    dns::pjobp.obtain(9).clear();
    // The failure has to come before anything is appended, which is why list 2 must still hold the
    // two earlier cases.
    EXPECT_THROW(dns::npcapply0({0, a, d, 1}), game_error);
    EXPECT_EQ(dns::cases[2].size(), 2u);
}

}  // namespace
