/*
 * Checks dns::checkflag9, which lets an official object to a consort favoured too often. Hostile
 * officials are asked in turn, a censor before a minister, each with a draw of their own, and the
 * first to speak stages a charge of kind 26 in dns::tempapply[0]. Flag 9 is set on the consort
 * whether or not anyone speaks.
 */
#include "rules/justice/remonstrance.h"

#include <gtest/gtest.h>

#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"

namespace {

// The ruler with three consorts (ranks 1, 2 and 3) and a daughter by the first; a censor and a minister who do
// not like the rank-2 consort, the favourite, on her third night this month.
struct court {
    world_builder w;
    person& ruler = w.ruler();
    person& principal = w.spouse(ruler, 1);
    person& favourite = w.spouse(ruler, 2);
    person& third = w.spouse(ruler, 3);
    person& princess = w.child(principal, &ruler, 5, 4);
    person& censor = w.official(133, 3);
    person& minister = w.official(12, 2);
    court() {
        favourite.sexnum(3);
        // The principal also has three nights, so that in her row it is her rank and not the count
        // that keeps the officials silent.
        principal.sexnum(3);
        // A loyalty of 0 already counts as hostile, like the minister's -10; the row with nobody
        // hostile needs 1.
        censor.loyalty.set(favourite.id(), 0);
        minister.loyalty.set(favourite.id(), -10);
    }
};

TEST(Remonstrance, FromTheThirdNightACensorElseAMinisterStagesTheCharge) {
    court c;
    {
        // The censor speaks at 0.09 but not at 0.1, while the minister still speaks at 0.19. Once
        // the censor has spoken, the minister takes no draw.
        scripted_random draws({0.09});
        dns::checkflag9(c.favourite);
    }
    EXPECT_EQ(dns::tempapply[0], (std::vector<applyrecord>{{26, c.censor.id(), c.favourite.id()}}));
    dns::tempapply[0].clear();
    {
        scripted_random draws({0.1, 0.19});  // the censor holds back, the minister speaks
        dns::checkflag9(c.favourite);
    }
    EXPECT_EQ(dns::tempapply[0], (std::vector<applyrecord>{{26, c.minister.id(), c.favourite.id()}}));
    EXPECT_TRUE(dns::apply[0].empty()) << "always staged, never filed";
    EXPECT_TRUE(c.favourite.flags.contains(9));
}

TEST(Remonstrance, NobodyRemonstratesOutsideTheCaseButTheFlagIsSetAlways) {
    struct row {
        const char* what;
        // Changes the court so that one condition fails, and returns the consort to be checked,
        // who is not the favourite in every row.
        person& (*setup)(court&);
    };
    const row rows[] = {
        {"the second night", [](court& c) -> person& { c.favourite.sexnum(2); return c.favourite; }},
        {"the principal consort", [](court& c) -> person& { return c.principal; }},
        {"no princess", [](court& c) -> person& { c.princess.live(false); return c.favourite; }},
        {"two consorts", [](court& c) -> person& { c.third.live(false); return c.favourite; }},
        {"nobody hostile", [](court& c) -> person& {
             c.censor.loyalty.set(c.favourite.id(), 1);
             c.minister.loyalty.set(c.favourite.id(), 1);
             return c.favourite;
         }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        court c;
        person& consort = r.setup(c);
        {
            // The conditions are tested before any chance is taken, so these cases must get by
            // without a single draw.
            scripted_random no_draws({});
            dns::checkflag9(consort);
        }
        EXPECT_TRUE(dns::tempapply[0].empty());
        EXPECT_TRUE(consort.flags.contains(9));
    }
}

}  // namespace
