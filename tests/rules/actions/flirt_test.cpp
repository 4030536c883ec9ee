#include "rules/actions/flirt.h"

#include <vector>

#include "action_world.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"

namespace {

class flirt : public action_world {
protected:
    static actions::flirt_result flirt_with(person& p) {
        dns::cliveperson(false);
        return actions::flirt(p.id(), {false, 3});
    }
};

// A willing person of character 0: the point paid, the line drawn, the records, then the love drawn.
TEST_F(flirt, AWillingPersonPaysAPointThenDrawsTheLineThenTheLove) {
    person& p = courtier();
    p.cha(0);
    const int love = p.getlove(ruler.id());
    scripted_random script({1, 7});
    const actions::flirt_result r = flirt_with(p);
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.line, 2072);
    EXPECT_EQ(root::hp(), 9);
    EXPECT_EQ(p.getlove(ruler.id()), love + 7);
    EXPECT_TRUE(has_record(p, {257, p.rejobint(false), p.id(), ruler.id(), 3}));
    EXPECT_TRUE(has_record(ruler, {255, p.rejobint(false), p.id(), 3}));
}

TEST_F(flirt, ADisloyalRefusalIsFreeAndAShortageChangesNothing) {
    person& cold = courtier();
    cold.cha(0);
    cold.setloyalty(ruler.id(), -50, false, true);
    scripted_random script({0});
    const actions::flirt_result refused = flirt_with(cold);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.line, 2004);
    EXPECT_EQ(root::hp(), 10);
    EXPECT_TRUE(has_record(cold, {261, cold.rejobint(false), cold.id(), ruler.id(), 3}));

    person& willing = courtier();
    root::sethp(0);
    const actions::flirt_result short_of = flirt_with(willing);
    EXPECT_TRUE(short_of.short_of_points);
    EXPECT_TRUE(willing.history.empty());
}

// The ruler's admirer schemes, loses loyalty and love, is recorded and, with a bubble, draws a line; one without a
// bubble draws none; a child under 15 does not react.
TEST_F(flirt, BystandersReactInTheirOrderAndOnlyThoseWhoSpeakDrawALine) {
    person& p = courtier();
    person& admirer = courtier(80, 4);
    admirer.cha(1);
    person& silent = courtier(80, 4);
    person& child = courtier(80, 4);
    child.age(12);
    const int admirer_loyalty = loyalty(admirer), silent_loyalty = loyalty(silent);
    // Admirer: scheme 2, loyalty -15, love -7, line; silent: scheme 0, loyalty -6, love -2.
    scripted_random script({2, -15, -7, 0, 0, -6, -2});
    const auto said = actions::bystanders(
        p.id(), {{p.id(), true}, {admirer.id(), true}, {silent.id(), false}, {child.id(), true}}, false);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].id, admirer.id());
    EXPECT_EQ(said[0].line, 404);
    EXPECT_TRUE(said[0].neutral_bubble);
    EXPECT_EQ(admirer.blacknum(), 7);
    EXPECT_EQ(loyalty(admirer), admirer_loyalty - 15);
    EXPECT_EQ(admirer.getlove(ruler.id()), 80 - 7);
    EXPECT_EQ(silent.blacknum(), 5);
    EXPECT_EQ(loyalty(silent), silent_loyalty - 6);
    EXPECT_TRUE(has_record(admirer, {263, admirer.rejobint(false), admirer.id(), ruler.id(), p.rejobint(false), p.id()}));
    EXPECT_TRUE(has_record_of_type(silent, 263));
    EXPECT_FALSE(has_record_of_type(child, 263));
}

}  // namespace
