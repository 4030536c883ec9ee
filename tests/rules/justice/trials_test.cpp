#include "rules/justice/trials.h"

#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// ---- trial lengths ----

TEST(TrialLength, TheTableStretchedByInefficiencyAndNeverUnderAMonth) {
    EXPECT_EQ(dns::trial_months(1, 1.2f), 1);  // 0.8 truncated to 0, raised to 1
    EXPECT_EQ(dns::trial_months(8, 0.0f), 16);
    EXPECT_EQ(dns::trial_months(5, 0.5f), 7);  // 7.5 truncated
    EXPECT_EQ(dns::trial_months(5, 1.0f), 5);
    EXPECT_EQ(dns::trial_months(2, 3.5f), 1);  // a very efficient court still takes a month

    world_builder w;
    w.ruler();
    ASSERT_FLOAT_EQ(dns::getofficeeffforuse(7), 0.0f);  // nobody serves in justice
    EXPECT_EQ(dns::judgetime(1, 11), 16);
    EXPECT_EQ(dns::judgetime(0, 24), 12);
    EXPECT_THROW(dns::judgetime(1, 13), game_error);
    EXPECT_THROW(dns::judgetime(2, 0), game_error);
}

// ---- the court's verdict ----

caserecord charge(int kind, int accuser, int accused, bool truth) { return {1, kind, accuser, accused, truth ? 1 : 0}; }

TEST(Judge, WithoutAHeadOfJusticeTheFactsAreFoundWithTheEfficiency) {
    world_builder w;
    w.ruler();
    person& a = w.add(3, 40);
    person& d = w.add(3, 40);
    // Efficiency 0: one draw, and the court always errs.
    for (bool truth : {true, false}) {
        scripted_random draws({0.0});
        EXPECT_EQ(dns::judge(0, charge(0, a.id(), d.id(), truth)), !truth);
    }
    {
        scripted_random draws({0.0});
        EXPECT_TRUE(dns::judge(1, {1, 3, a.id(), d.id()}));  // no truth flag: a false charge, wrongly upheld
    }
    struct row {
        float e;
        double draw;
        bool truth, convicted;
    };
    const row rows[] = {
        {1.0f, 0.999, true, true}, {1.0f, 0.999, false, false}, {1.3f, 0.999, true, true},
        {0.5f, 0.49, true, true},  {0.5f, 0.5, true, false},     {0.5f, 0.5, false, true},
        {-0.2f, 0.0, false, true},
    };
    for (const row& r : rows) {
        scripted_random draws({r.draw});
        EXPECT_EQ(dns::verdict_on_facts(charge(0, a.id(), d.id(), r.truth), r.e), r.convicted) << r.e << " " << r.draw;
    }
}

TEST(Judge, AFullyCooperatingDepartmentNeverHandsTheTrialToItsHead) {
    world_builder w;
    w.ruler();
    for (int d : {1, 2, 3, 7}) w.staff(d, 70, 100.0f);
    ASSERT_FLOAT_EQ(dns::getofficecoforuse(7), 1.0f);
    ASSERT_FLOAT_EQ(dns::getofficeeffforuse(7), 1.0f);
    person& head = dns::person_at(dns::rejobp(105));
    person& d = w.add(3, 40);
    scripted_random draws({0.999, 0.999});
    // The head accuses falsely, yet the court finds the truth and nobody's feelings toward him move.
    EXPECT_FALSE(dns::judge(0, charge(0, head.id(), d.id(), false)));
    EXPECT_EQ(d.getloyalty(head.id()), 0);
}

TEST(Judge, AHeadOfJusticeWhoIsAPartyDecidesForHimself) {
    struct row {
        const char* what;
        bool head_accuses;
        int kind;
        bool truth;
        int accuser_post;
        int accuser_after, accused_after;
    };
    // Stored loyalties start at -30 toward the head; the held loss of a minor charge keeps it there.
    const row rows[] = {
        {"accuser, minor charge", true, 0, false, 0, -30, -30},
        {"accuser, grave charge", true, 2, false, 0, -30, -70},
        {"accused of a true charge", false, 0, true, 0, -40, 0},
        {"accused by the accusing department", false, 0, true, 133, -35, 0},
        {"accused of a grave charge", false, 2, true, 0, -40, 0},
    };
    for (const row& r : rows) {
        world_builder w;
        w.ruler();
        person& head = w.official(105, 2);
        person& other = r.accuser_post ? w.official(r.accuser_post, 3) : w.add(3, 40);
        person& accuser = r.head_accuses ? head : other;
        person& accused = r.head_accuses ? other : head;
        other.loyalty.set(head.id(), -30);
        ASSERT_LT(dns::getofficecoforuse(7), 0.5f);
        scripted_random draws({0.5});  // not below the cooperation: the head takes the trial over
        EXPECT_EQ(dns::judge(0, charge(r.kind, accuser.id(), accused.id(), r.truth)), r.head_accuses) << r.what;
        if (r.head_accuses) {
            EXPECT_EQ(accused.getloyalty(head.id()), r.accused_after) << r.what;
        } else {
            EXPECT_EQ(accuser.getloyalty(head.id()), r.accuser_after) << r.what;
        }
    }
}

// ---- leanings ----

TEST(Leaning, ANeutralHeadAcquitsEveryGraveChargeOfAnOfficial) {
    world_builder w;
    w.ruler();
    person& head = w.official(105, 2);
    person& a = w.add(3, 40);
    person& d = w.add(3, 40);
    person& wronged = w.add(4, 20);
    head.love.set(a.id(), 100);
    head.loyalty.set(a.id(), 100);
    head.loyalty.set(d.id(), -80);
    d.loyalty.set(head.id(), -50);
    EXPECT_EQ(dns::getnpcjudge(head.id(), 0, {1, 16, a.id(), d.id(), 1, wronged.id()}), 0);
    // The acquitted warms to the head, the accuser and the wronged turn from him.
    EXPECT_EQ(d.getloyalty(head.id()), -20);
    EXPECT_EQ(a.getloyalty(head.id()), -10);
    EXPECT_EQ(wronged.getloyalty(head.id()), -40);
    // A delegate skips the rule and follows the love.
    EXPECT_EQ(dns::getnpcjudge(head.id(), 2, {1, 16, a.id(), d.id(), 1, wronged.id()}), 1);
    EXPECT_EQ(d.getloyalty(head.id()), -20);
}

TEST(Leaning, TheRulesInOrder) {
    struct row {
        const char* what;
        int type;
        int kind;
        bool accuser_kin, accused_kin;
        int la, ld, va, vd;
        int leaning;
    };
    const row rows[] = {
        {"kin accuser, more loyal to him", 2, 0, true, false, 10, 5, 0, 0, 1},
        {"kin accuser of a grave palace charge", 1, 0, true, false, 10, 5, 0, 0, 0},
        {"kin accuser of a grave palace charge, delegated", 3, 0, true, false, 10, 5, 0, 0, 1},
        {"disloyal to the accuser", 2, 0, false, false, -1, -20, 100, 0, 0},
        {"kin accused, more loyal to her", 2, 0, false, true, 10, 20, 100, 0, 0},
        {"loyal to the accused: before love for the accuser", 2, 0, false, false, 20, 60, 80, 0, 0},
        {"loves the accuser", 2, 0, false, false, 20, 30, 70, 0, 1},
        {"far more loyal to the accuser", 2, 0, false, false, 45, 5, 0, 0, 1},
        {"no leaning", 2, 0, false, false, 30, 5, 69, 69, -1},
        {"loves the accused", 2, 0, false, false, 30, 5, 69, 70, 0},
        {"no leaning on a minor palace charge", 1, 3, true, false, 0, 0, 0, 0, -1},
    };
    for (const row& r : rows) {
        world_builder w;
        w.ruler();
        person& judge = w.add(3, 50);
        person& a = r.accuser_kin ? w.child(judge, nullptr, 20) : w.add(3, 40);
        person& d = r.accused_kin ? w.child(judge, nullptr, 18, 4) : w.add(4, 40);
        judge.loyalty.set(a.id(), r.la);
        judge.loyalty.set(d.id(), r.ld);
        judge.love.set(a.id(), r.va);
        judge.love.set(d.id(), r.vd);
        EXPECT_EQ(dns::getnpcjudge(judge.id(), r.type, {1, r.kind, a.id(), d.id(), 0}), r.leaning) << r.what;
    }
}

TEST(Leaning, APalaceJudgesFavourMovesTheWrongedOnlyOnATrueCharge) {
    struct row {
        int kind;
        bool truth;
        bool leans_accuser;
        int a_after, t_after, d_after;
    };
    // Loyalties toward the judge start at -30.
    const row rows[] = {
        {3, true, true, -20, -20, -30},   // minor: +10 to both, the accused's -10 held
        {0, true, true, -20, 1, -70},     // grave: +30 to the wronged (a deed never ends at 0), -40 to the accused
        {3, true, false, -40, -30, -20},  // minor: the wronged's -10 held
        {0, true, false, -40, -70, 1},
        {3, false, true, -20, -30, -30},  // a false charge leaves the wronged alone
    };
    for (const row& r : rows) {
        world_builder w;
        w.ruler();
        person& judge = w.add(3, 50);
        person& a = w.add(4, 30);
        person& d = w.add(4, 30);
        person& t = w.add(4, 20);
        for (person* p : {&a, &d, &t}) p->loyalty.set(judge.id(), -30);
        // A judge who loves the accuser sides with her; one disloyal to her sides with the accused.
        if (r.leans_accuser)
            judge.love.set(a.id(), 80);
        else
            judge.loyalty.set(a.id(), -5);
        const caserecord c{1, r.kind, a.id(), d.id(), r.truth ? 1 : 0, t.id()};
        EXPECT_EQ(dns::getnpcjudge(judge.id(), 1, c), r.leans_accuser ? 1 : 0) << r.kind << r.truth;
        EXPECT_EQ(a.getloyalty(judge.id()), r.a_after) << r.kind << r.truth << r.leans_accuser;
        EXPECT_EQ(t.getloyalty(judge.id()), r.t_after) << r.kind << r.truth << r.leans_accuser;
        EXPECT_EQ(d.getloyalty(judge.id()), r.d_after) << r.kind << r.truth << r.leans_accuser;
    }
}

// ---- delegated verdicts ----

TEST(DelegatedVerdict, AnUnskilledDelegateAcquitsAndTheHeirRecordsTheWrongedOnce) {
    world_builder w;
    person& king = w.ruler();
    person& heir = w.child(king, nullptr, 20);
    world_builder::hold_rank(heir, 9);
    heir.skill0(0.0f);
    person& a = w.add(4, 30);
    person& d = w.add(3, 40);
    heir.love.set(a.id(), 100);  // would convict, were he able to judge
    scripted_random draws({0.0});
    EXPECT_FALSE(dns::npcjudge(2, {1, 16, a.id(), d.id(), 1, a.id()}));
    const std::vector<int> body{62, 16, 0, a.id(), 0, d.id(), 0, a.id(), 9, heir.id(), 1};
    for (person* p : {&heir, &a, &d}) EXPECT_EQ(history_of_type(*p, 62), std::vector<std::vector<int>>{body});
    EXPECT_TRUE(king.history.empty());
}

TEST(DelegatedVerdict, TheConsortsRecordsAndAJudgementWithoutLeaningGoesToTheCourt) {
    world_builder w;
    person& king = w.ruler();
    person& consort = w.spouse(king, 1);
    consort.skill0(100.0f);
    person& a = w.add(4, 30);
    person& d = w.add(4, 30);
    person& child = w.add(3, 2);
    {
        // Kind 5 names the wronged, here the accuser, who reads the record twice. The consort has no leaning and
        // the ruler's court, without anyone in justice, errs.
        scripted_random draws({0.99, 0.0});
        EXPECT_TRUE(dns::npcjudge(3, {1, 5, a.id(), d.id(), 0, a.id()}));
        const std::vector<int> body{63, 5, 0, a.id(), 0, d.id(), 0, a.id(), 1, consort.id(), 2};
        EXPECT_EQ(history_of_type(a, 63), (std::vector<std::vector<int>>{body, body}));
        EXPECT_EQ(history_of_type(consort, 63), std::vector<std::vector<int>>{body});
    }
    {
        // Kind 8 names no third person in the record, though the trial holds the child.
        consort.loyalty.set(a.id(), -10);
        scripted_random draws({0.5});
        EXPECT_FALSE(dns::npcjudge(3, {1, 8, a.id(), d.id(), 1, child.id()}));
        EXPECT_EQ(history_of_type(d, 63).back(),
                  (std::vector<int>{63, 8, 0, a.id(), 0, d.id(), 0, 0, 1, consort.id(), 1}));
        EXPECT_TRUE(child.history.empty());
    }
    EXPECT_THROW(dns::npcjudge(2, {1, 5, a.id(), d.id()}), game_error);  // no heir
}

// ---- quashing ----

TEST(Quash, EveryPartyReadsTheQuashWithZerosForAMissingThirdPerson) {
    world_builder w;
    w.ruler();
    person& mighty = w.official(12, 2);
    person& a = w.add(3, 40);
    person& d = w.add(3, 40);
    person& t = w.add(4, 20);
    dns::cases[3] = {{2, 5, a.id(), d.id(), 1, t.id()}, {2, 11, a.id(), d.id(), 1}};
    dns::bahudestorycase(mighty.id(), 3, 1);
    const std::vector<int> plain{679, 12, mighty.id(), 1, 11, 0, a.id(), 0, d.id(), 0, 0};
    for (person* p : {&mighty, &a, &d}) EXPECT_EQ(history_of_type(*p, 679), std::vector<std::vector<int>>{plain});
    dns::bahudestorycase(mighty.id(), 3, 0);
    EXPECT_EQ(history_of_type(t, 679),
              (std::vector<std::vector<int>>{{679, 12, mighty.id(), 1, 5, 0, a.id(), 0, d.id(), 0, t.id()}}));
    EXPECT_TRUE(dns::cases[3].empty());
    EXPECT_THROW(dns::bahudestorycase(mighty.id(), 3, 0), game_error);
}

TEST(Quash, APersonInTwoPartsReadsTheQuashOncePerPart) {
    world_builder w;
    w.ruler();
    person& mighty = w.official(12, 2);
    person& a = w.add(3, 40);
    person& d = w.add(3, 40);
    // The accused quashes his own trial; then an accuser who is also the wronged sees hers quashed.
    dns::cases[0] = {{2, 3, a.id(), mighty.id(), 1}, {2, 16, a.id(), d.id(), 1, a.id()}};
    dns::bahudestorycase(mighty.id(), 0, 0);
    EXPECT_EQ(history_of_type(mighty, 679).size(), 2u);
    EXPECT_EQ(history_of_type(a, 679).size(), 1u);
    dns::bahudestorycase(mighty.id(), 0, 0);
    EXPECT_EQ(history_of_type(a, 679).size(), 3u);
    EXPECT_EQ(history_of_type(d, 679).size(), 1u);
    EXPECT_EQ(history_of_type(mighty, 679).size(), 3u);
}

}  // namespace
