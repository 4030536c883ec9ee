// Sentencing without the dialog: why a punishment is refused, and a sentence carried out headless.
#include "rules/actions/punishment.h"

#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/steady_random.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/kinship.h"

namespace {

using actions::sentence_refusal;

// In these checks 0 is the pardon, 1 strikes the accused alone and 10 reaches the clan. The
// accused's own might blocks 1 but not 0, and a mighty son blocks 10 but not 1.
TEST(Punishment, AMightyAccusedTakesOnlyAPardonAndAMightyRelativeStopsAClanPunishment) {
    world_builder w;
    w.ruler();
    person& a = w.official(13, 3);
    // The third value is the accuser, -1 when there is none, and the fourth is the accused.
    const caserecord c{36, 2, -1, a.id(), 1};
    EXPECT_EQ(actions::sentence_check(c, 9), sentence_refusal::none);
    a.isbahu = true;
    EXPECT_EQ(actions::sentence_check(c, 0), sentence_refusal::none);
    EXPECT_EQ(actions::sentence_check(c, 1), sentence_refusal::mighty_accused);
    a.isbahu = false;
    person& son = w.child(a, nullptr, 20);
    son.isbahu = true;
    // Without a relative in this list the clan check below would have nobody to find, and would
    // fail because of the setup and not because of the rule.
    ASSERT_FALSE(dns::getfami3withpunish(a.id()).empty());
    EXPECT_EQ(actions::sentence_check(c, 1), sentence_refusal::none);
    EXPECT_EQ(actions::sentence_check(c, 10), sentence_refusal::mighty_relative);
}

// A demotion needs the lower post its own search would find; the guards beside it leave the accused as he was.
TEST(Punishment, ADemotionWithNoLowerPostForTheAccusedIsRefused) {
    world_builder w;
    person& king = w.ruler();
    struct office_case {
        const char* what;
        int job, jobl, n;
        sentence_refusal refusal;
    };
    // The first and fourth rows share post and level and differ only in the punishment, 2 against
    // 4, so the refusal comes from the missing lower post and not from the accused.
    const office_case cases[] = {
        // department 11 has no level 5 and its search never leaves it
        {"department 11 at level 4, one level down", 142, 4, 2, sentence_refusal::no_lower_post},
        {"department 2 at level 3, one level down", 25, 3, 2, sentence_refusal::none},
        {"department 2 at level 3, the other demotion", 25, 3, 3, sentence_refusal::none},
        {"department 11 at level 4, a dismissal needs no post", 142, 4, 4, sentence_refusal::none},
        {"level 9 is dismissed, not demoted", 199, 9, 2, sentence_refusal::none},
    };
    for (const office_case& k : cases) {
        person& a = w.official(k.job, k.jobl);
        const caserecord c{36, 2, -1, a.id(), 1};
        EXPECT_EQ(actions::sentence_check(c, k.n), k.refusal) << k.what;
        // The check has to search for a lower post, and such a search makes its find pending on
        // the person. A leftover value would let a mere question change the accused's office
        // later.
        EXPECT_EQ(a.tempjob(), -1) << k.what << ": the check leaves nothing pending";
        EXPECT_EQ(a.job(), k.job) << k.what;
    }
    // Rank 19 still has rank 6 below it, so a demotion is possible although the consort holds no
    // office in a department.
    person& consort = w.spouse(king, 19);  // a consort falls in the palace ranks
    EXPECT_EQ(actions::sentence_check(caserecord{36, 2, -1, consort.id(), 1}, 2), sentence_refusal::none);
}

TEST(Punishment, ASentenceWritesItsHistoriesAndFeelingsAndIsKeptInTheCase) {
    steady_random draws({}, 0.99f);
    world_builder w;
    person& king = w.ruler();
    person& accuser = w.official(12, 2);
    person& a = w.official(13, 3);
    // Both loyalties are read before the sentence, because the expectations below measure the
    // change from here.
    const int by0 = accuser.getloyalty(king.id()), a0 = a.getloyalty(king.id());
    caserecord c{37, 3, accuser.id(), a.id(), 1};
    ASSERT_TRUE(actions::sentence_opens(c));
    actions::sentence(c, 0);
    EXPECT_EQ(c[4], 0);
    // One record goes to accuser, accused and ruler alike. After the type come the case's second
    // value, then title and id of the accuser, then title and id of the accused.
    const std::vector<int> rec{416, 3, accuser.rejobint(false), accuser.id(), a.rejobint(false), a.id(), 0, 0, 1, 0};
    for (const person* p : {&accuser, &a, &king}) EXPECT_TRUE(has_record(*p, rec));
    // The accuser's change comes from a table indexed by the sentence, here entry 0 for the
    // pardon.
    EXPECT_EQ(accuser.getloyalty(king.id()), by0 + dns::punishlo0[0]);
    EXPECT_GT(a.getloyalty(king.id()), a0);  // pardoned

    EXPECT_FALSE(actions::sentence_opens(caserecord{35, 3, -1, a.id(), 1}));
    EXPECT_FALSE(actions::sentence_opens(caserecord{36, 3, -1, a.id(), 1, 99999}));
}

}  // namespace
