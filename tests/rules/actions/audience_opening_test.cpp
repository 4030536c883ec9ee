#include "rules/actions/audience_opening.h"

#include "action_world.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"

namespace {

class audience_opening : public action_world {};

// The first meeting: whether the person can fall for the ruler, the chance of love at first sight, then the love
// it brings; met and fallen once only.
TEST_F(audience_opening, LoveAtFirstSightDrawsItsChanceThenItsLove) {
    person& p = w.add(3, 25);
    p.cha(1);
    dns::cliveperson(false);
    {
        scripted_random script({0.5, 0.05, 75});
        EXPECT_EQ(actions::opening_line(p.id(), {true, false}), 400);
    }
    EXPECT_TRUE(p.flags.contains(0));
    EXPECT_TRUE(p.flags.contains(3));
    EXPECT_EQ(p.getlove(ruler.id()), 75);
    EXPECT_TRUE(has_record(p, {110, p.rejobint(false), p.id(), -1, 0, -1, ruler.id()}));
    // Met now: the general rules, alone with a person who loves the ruler.
    EXPECT_EQ(actions::opening_line(p.id(), {true, false}), 2232);
    EXPECT_EQ(count_records_of_type(p, 110), 1);
}

TEST_F(audience_opening, APlaceEventGivesItsActorsTheirLines) {
    person& first = courtier();
    first.cha(2);
    person& second = courtier();
    second.cha(0);
    dns::partype = {first.id(), second.id()};
    dns::partyevent = 5;
    EXPECT_EQ(actions::opening_line(first.id(), {false, false}), 1089);
    EXPECT_EQ(actions::opening_line(second.id(), {false, false}), 1091);
    dns::partype.clear();
    dns::partyevent = -1;
}

}  // namespace
