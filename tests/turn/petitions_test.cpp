/*
 * Runs the month's phases for petitions, banquets, banquet incidents, trial verdicts and trial
 * protection, calling each directly on a small world built for the case. Requests and accusations
 * are read back from the dns::apply lists, notices from dns::events and running trials from
 * dns::cases. These are shared state, so each loop round starts from a new world_builder before
 * filling them. The people and any scripted draws must be in place before the phase is called,
 * because the values are used up in the order the phase draws. Where a countdown is tested, a
 * second call plays the next month.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/world/offices.h"

#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/world_builder.h"
#include "turn/month_phases.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// ---- petitions ----

TEST(Petitions, ARankElevenHolderAsksARankForAFavouriteChildByLoyaltyAndAge) {
    struct row {
        int loyalty, age;
        bool blocked;  // a living sibling already holds rank 15
        bool asks;
    };
    // Under 18 the child needs a loyalty of 90, from 18 on 71 is enough: 89 at 17 and 70 at 30
    // both fall short. At 95 and 20 the last child would qualify but for the sibling with rank 15.
    for (row r : {row{90, 5, false, true}, row{89, 17, false, false}, row{71, 18, false, true}, row{70, 30, false, false},
                  row{95, 20, true, false}}) {
        world_builder w;
        w.ruler();
        person& holder = w.add(4, 40);
        world_builder::hold_rank(holder, 11);
        person& child = w.child(holder, nullptr, r.age, 3);
        holder.loyalty.set(child.id(), r.loyalty);
        if (r.blocked) world_builder::hold_rank(w.child(holder, nullptr, 12, 4), 15);
        turn::petitions_month();
        EXPECT_EQ(dns::apply[3] == (std::vector<applyrecord>{{3, holder.id(), child.id()}}), r.asks)
            << r.loyalty << " " << r.age;
    }
}

TEST(Petitions, AnAccuserWithoutATargetFallsBackOnARandomLivingPerson) {
    for (int liked : {0, 1}) {
        world_builder w;
        w.ruler();
        person& accuser = w.official(136 + 2, 6);  // a post of the accusing department that may accuse
        person& official = w.official(12, 2);
        accuser.loyalty.set(official.id(), liked);  // 0 is no entry to accuse by: the draw for it fails
        dns::cliveperson(true);
        ASSERT_EQ(dns::getdepart(10).size(), 1u);
        // The accuser's 0.1, the map entry's 0.05 (missed), the live list's position of the official, the kind.
        const int at = static_cast<int>(std::find(dns::liveperson.begin(), dns::liveperson.end(), official.id()) -
                                        dns::liveperson.begin());
        // An entry of 1 or more is passed over without a draw.
        steady_random draws({}, 0.99f);
        // At 0 the entry's draw misses at 0.5, the fallback lands on the official and 3 picks the
        // kind dns::lls[3]. At 1 the fallback lands on the same official, and no accusation
        // follows.
        for (double d : liked == 0 ? std::vector<double>{0.05, 0.5, double(at), 3} : std::vector<double>{0.05, double(at)})
            draws.push(d);
        turn::petitions_month();
        if (liked == 1) {
            EXPECT_TRUE(dns::apply[0].empty());
        } else {
            ASSERT_EQ(dns::apply[0].size(), 1u);
            EXPECT_EQ(dns::apply[0][0], (applyrecord{dns::lls[3], accuser.id(), official.id(), 0}));
        }
    }
}

TEST(Petitions, GovernorsTravelToTheFeastAndBackToTheirProvince) {
    world_builder w;
    w.ruler();
    person& governor = w.official(700, 3);
    governor.pos(5);
    person& commander = w.official(2100, 3);
    commander.pos(8);
    dns::flags.set("feast700", true);
    dns::flags.set("feast2100", true);
    dns::ints.set("month", 11);
    turn::petitions_month();
    EXPECT_EQ(governor.pos(), 0);
    EXPECT_EQ(commander.pos(), 0);
    // The twelfth month sends both back to 5 and 8, the places they left, and drops the governor's
    // feast flag.
    dns::ints.set("month", 12);
    turn::petitions_month();
    EXPECT_EQ(governor.pos(), 5);
    EXPECT_EQ(commander.pos(), 8);
    EXPECT_FALSE(dns::flags["feast700"]);
}

TEST(Petitions, InTheTenthMonthLoyalOfficialsAwayAskToComeButNotACommanderFacingRebels) {
    world_builder w;
    person& king = w.ruler();
    person& governor = w.official(300, 3);
    governor.pos(1);
    person& at_court = w.official(400, 3);
    person& commander = w.official(2000, 3);
    commander.pos(2);
    // All three show the same loyalty, so what separates them is place and danger: at_court was
    // not sent away, and rarmy0 marks rebels against the army of post 2000.
    for (person* p : {&governor, &at_court, &commander}) p->loyalty.set(king.id(), 40);  // shown 70
    dns::flags.set("rarmy0", true);
    dns::ints.set("month", 10);
    turn::petitions_month();
    EXPECT_EQ(dns::apply[3], (std::vector<applyrecord>{{0, governor.id()}}));
}

// ---- banquets ----

TEST(Banquets, TheSpringHostIsTheMostInfluentialQualifiedSpouseTheFirstOnATie) {
    world_builder w;
    w.ruler();
    person& chancellor = w.official(11, 1);
    person& wife = w.spouse(chancellor);
    person& minister = w.official(12, 2);
    person& wife2 = w.spouse(minister);
    person& mourner = w.spouse(w.official(13, 2));
    // Mourning shuts out the spouse with the highest influence, 90, which leaves the two at 50 and
    // the tie for the first of them.
    mourner.ni[person::slot::mourning] = 3;
    wife.eff = 50;
    wife2.eff = 50;
    mourner.eff = 90;
    dns::ints.set("month", 3);
    steady_random draws({}, 0.99f);  // no accusation of the host
    turn::banquets_month();
    EXPECT_EQ(dns::apply[2], (std::vector<applyrecord>{{3, wife.id()}}));
    EXPECT_FLOAT_EQ(wife.pre(), 3.0f);
}

TEST(Banquets, NoSpringBanquetWithoutAQualifiedHost) {
    world_builder w;
    w.ruler();
    person& young = w.spouse(w.official(11, 1));
    young.age(17);
    young.eff = 50;
    dns::ints.set("month", 3);
    turn::banquets_month();
    EXPECT_TRUE(dns::apply[2].empty());
}

TEST(Banquets, AnIncidentIsInvestigatedWhenItsCountdownEndsAndFailsWithoutAJusticeDepartment) {
    for (bool staffed : {false, true}) {
        world_builder w;
        person& king = w.ruler();
        person& plotter = w.add(3, 40);
        king.reloyalty.set(plotter.id(), -30);
        plotter.eff = 10;
        if (staffed) {
            person& judge = w.official(105, 2);
            judge.ni[person::slot::skill0] = 9000;
            judge.ni[person::slot::skill1] = 9000;
            judge.loyalty.set(king.id(), 70);
            ASSERT_GT(dns::getofficeeffforuse(7), 0.0f);
        }
        // The first call takes 2 to 1, the second takes it to 0, which starts the inquiry.
        dns::ints.set("partyevent0time", 2);
        turn::banquet_incidents_month();
        EXPECT_TRUE(dns::events.empty());  // a month to go
        scripted_random draws({0.0});
        turn::banquet_incidents_month();
        const std::vector<evententry> expected = staffed ? std::vector<evententry>{{52, plotter.id()}}
                                                         : std::vector<evententry>{{41}};
        EXPECT_EQ(dns::events, expected);
    }
}

// ---- trials ----

TEST(Trials, ATrialCountsDownToItsVerdictAndADeadPartyDropsIt) {
    world_builder w;
    w.ruler();
    person& accuser = w.add(3, 40);
    person& accused = w.add(3, 40);
    person& dead = w.add(3, 40);
    dead.live(false);
    for (int d : {1, 2, 3, 7}) w.staff(d, 70, 100.0f);  // an able, loyal court finds the truth
    // A case starts with its months to run, then the kind, accuser, accused and a truth flag. The
    // first goes from 2 to 1 and is decided on the second call; the other would fall due on the
    // first call but is dropped for its dead party.
    dns::cases[0] = {{2, 4, accuser.id(), accused.id(), 1}, {1, 4, accuser.id(), dead.id(), 1}};
    turn::trial_verdicts_month();
    ASSERT_EQ(dns::cases[0].size(), 1u);  // the dead party's trial is gone, without a notice
    EXPECT_TRUE(dns::events.empty());
    turn::trial_verdicts_month();
    EXPECT_TRUE(dns::cases[0].empty());
    EXPECT_EQ(dns::events, (std::vector<evententry>{{36, 4, accuser.id(), accused.id(), 1}}));
}

TEST(Trials, DelegatedTrialsLapseWithTheHeirAndAWrongVerdictPleasesTheDelegate) {
    world_builder w;
    w.ruler();
    person& a = w.add(3, 40);
    person& b = w.add(3, 40);
    dns::cases[2] = {{1, 4, a.id(), b.id(), 1}};
    turn::trial_verdicts_month();  // no heir: the list lapses
    EXPECT_TRUE(dns::cases[2].empty());
    person& heir = w.add(3, 20);
    world_builder::hold_rank(heir, 9);
    heir.live(false);
    dns::cases[2] = {{3, 4, a.id(), b.id(), 1}};
    turn::trial_verdicts_month();  // nor with a dead one, however long the trial had to run
    EXPECT_TRUE(dns::cases[2].empty());
    EXPECT_TRUE(dns::events.empty());
    // The list in cases[3] hangs on the holder of rank 1 as cases[2] does on the holder of rank 9,
    // so she has to be in place before the verdict.
    person& principal = w.add(4, 30);
    world_builder::hold_rank(principal, 1);
    dns::cases[3] = {{1, 4, a.id(), b.id()}};  // no truth flag: a conviction would be wrong
    // Unskilled, she acquits without a leaning; the right verdict costs a point at 0.3.
    scripted_random draws({0.5, 0.2});
    turn::trial_verdicts_month();
    EXPECT_EQ(dns::events, (std::vector<evententry>{{35, 4, a.id(), b.id()}}));
    EXPECT_FLOAT_EQ(principal.pre(), -1.0f);
}

TEST(Trials, AnOverMightyFriendAtCourtQuashesTheTrialButNeverItsAccuser) {
    for (bool friend_is_accuser : {false, true}) {
        world_builder w;
        w.ruler();
        person& mighty = w.add(3, 50);
        person& accused = w.add(3, 40);
        // Both branches are lvalues, so accuser is either mighty itself or a new person, never a
        // copy; a copy would hide that friend and accuser are the same.
        person& accuser = friend_is_accuser ? mighty : w.add(3, 40);
        mighty.loyalty.set(accused.id(), 40);
        accused.isbahu = true;  // an over-mighty accused courts nobody
        dns::bahus.add(mighty.id());
        dns::cases[0] = {{3, 4, accuser.id(), accused.id(), 0}};
        // As accuser the friend is passed over before a draw, so the script is empty; otherwise
        // 0.0999 falls just under a tenth and the trial is quashed.
        scripted_random draws(friend_is_accuser ? std::initializer_list<double>{} : std::initializer_list<double>{0.0999});
        turn::trial_protection_month();
        EXPECT_EQ(dns::cases[0].empty(), !friend_is_accuser);
        if (!friend_is_accuser) {
            EXPECT_EQ(accused.history.back().at(3), 679);
            EXPECT_EQ(mighty.history.back().at(3), 679);
        }
    }
}

}  // namespace
