// Naming a child without the dialog: the name stored and the honour of the ruler's only daughter.
#include "rules/actions/naming.h"

#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/names.h"

namespace {

TEST(Naming, TheNameIsStoredAndOnlyTheFirstLivingDaughterIsHonoured) {
    world_builder w;
    person& king = w.ruler();
    dns::namef4 = {"兰", "芳"};
    dns::helps.set("hnamel", "李");
    person& first = w.child(king, nullptr, 0, 4);
    {
        scripted_random draw({1});
        EXPECT_EQ(actions::drawn_given_name(4), "芳");
    }
    EXPECT_STREQ(actions::naming_refusal(""), "noentername");
    EXPECT_EQ(actions::naming_refusal("芳"), nullptr);

    actions::name_child(0, first.id(), 4, "芳");
    EXPECT_FALSE(first.namefs());
    EXPECT_EQ(first.namef(), 1);
    EXPECT_EQ(dns::rename(first.id()), "李芳");
    EXPECT_TRUE(has_record(first, {429, first.id()}));
    EXPECT_FLOAT_EQ(first.pre(), 10.0f);
    EXPECT_TRUE(first.oc() && king.oc());

    // A second daughter, named by a text of no list: a custom slot and no honour.
    person& second = w.child(king, nullptr, 0, 4);
    actions::name_child(0, second.id(), 4, "明月亮");  // cut to two characters
    EXPECT_TRUE(second.namefs());
    EXPECT_EQ(dns::rename(second.id()), "李明月");
    EXPECT_FALSE(has_record(second, {429, second.id()}));
    EXPECT_FLOAT_EQ(second.pre(), 0.0f);
}

}  // namespace
