// What a palace visit leaves besides its encounter, without the place view: the child born there and the rest.
#include "rules/banquets/visit_outcomes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"

namespace {

TEST(VisitOutcomes, ABirthEndsThePregnancyAndHonoursMotherAndChild) {
    load_text_tables();  // the newborn takes a name from the tables
    steady_random draws({}, 0.5f);
    world_builder w;
    person& king = w.ruler(3);
    person& mother = w.spouse(king, 2);
    mother.addtag(18);
    mother.addflag(18);
    mother.addflag(19);
    const float prestige = mother.pre();
    const int c = dns::visit_birth(mother.id(), 4);
    const person& child = dns::person_at(c);
    EXPECT_EQ(child.mo(), mother.id());
    EXPECT_EQ(child.fa(), king.id());
    EXPECT_TRUE(child.flags.contains(74));
    EXPECT_FLOAT_EQ(child.pre(), 10.0f);
    EXPECT_NE(std::find(dns::liveperson.begin(), dns::liveperson.end(), c), dns::liveperson.end());
    EXPECT_FALSE(mother.tags.contains(18));
    EXPECT_FALSE(mother.flags.contains(18) || mother.flags.contains(19));
    EXPECT_TRUE(mother.flags.contains(20));
    EXPECT_FLOAT_EQ(mother.pre(), prestige + 10.0f);
}

TEST(VisitOutcomes, TheRulerRestsOnlyWhenTired) {
    world_builder w;
    EXPECT_STREQ(dns::rest_refusal(5), "noneedrest");
    EXPECT_EQ(dns::rest_refusal(4), nullptr);
    EXPECT_EQ(dns::rest_at_palace(4), 14);
    EXPECT_TRUE(dns::flags["mpal0"]);
}

}  // namespace
