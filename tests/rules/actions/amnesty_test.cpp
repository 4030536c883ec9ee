#include "rules/actions/amnesty.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "rules/actions/pills.h"
#include "world/person.h"

namespace {

class Amnesty : public ::testing::Test {
protected:
    world_builder w;
    person& ruler = w.ruler();
};

TEST_F(Amnesty, ThePardonedLoseTheirPunishmentWithOfficeAndRankAndGainPrestige) {
    struct pardon_case {
        int pjob;
        int gain;
    };
    for (const pardon_case& c : {pardon_case{-2, 40}, pardon_case{-1, 30}, pardon_case{0, 0}}) {
        person& p = w.official(24, 2);
        p.pjob(c.pjob);
        p.pre(20);
        p.setloyalty(ruler.id(), -50, false, true);
        const int title = p.rejobint(false);
        const int before = p.getloyalty(ruler.id());
        dns::grant_amnesty(p, ruler);
        EXPECT_EQ(p.getloyalty(ruler.id()) - before, c.gain) << c.pjob;
        EXPECT_FLOAT_EQ(p.pre(), 30) << c.pjob;
        EXPECT_EQ(p.pjob(), 0) << c.pjob;
        EXPECT_EQ(p.job(), 0) << c.pjob;
        EXPECT_EQ(p.jobl(), 0) << c.pjob;
        const std::vector<int> record{100, title, p.id(), ruler.id()};
        EXPECT_EQ(history_of_type(p, 100), std::vector<std::vector<int>>{record}) << c.pjob;
        EXPECT_EQ(history_of_type(ruler, 100).back(), record) << c.pjob;
    }
}

// The thanks of the pardoned and of the cured: the mute's line, a babbling child's (one draw: the fourth of the
// list here) below its age, the rest by character; the cured's line is chosen on the loyalty before the cure.
TEST_F(Amnesty, ThanksAreTheMutesABabblingChildsDrawOrByCharacter) {
    person& mute = w.add(3, 30);
    mute.tags.add(16);
    person& three = w.add(3, 3);
    person& four = w.add(3, 4);
    person& adult = w.add(3, 30);
    adult.cha(2);
    person& other = w.add(3, 30);
    other.cha(7);
    {
        scripted_random draws({3});
        EXPECT_EQ(dns::amnesty_thanks_line(mute), 2344);
        EXPECT_EQ(dns::amnesty_thanks_line(three), 2353 + three.cha());  // 3 is old enough for the pardon
        EXPECT_EQ(dns::thank_for_cure(three, ruler.id()), 498);            // not for the cure
    }
    EXPECT_EQ(dns::amnesty_thanks_line(adult), 2355);
    EXPECT_EQ(dns::amnesty_thanks_line(other), 2356);

    adult.setloyalty(ruler.id(), -50, false, true);
    EXPECT_EQ(dns::thank_for_cure(adult, ruler.id()), 2345 + 2);  // disloyal before
    EXPECT_EQ(adult.getloyalty(ruler.id()), 50);
    EXPECT_EQ(dns::thank_for_cure(adult, ruler.id()), 2349 + 2);  // loyal after the first cure
    EXPECT_EQ(dns::thank_for_cure(four, ruler.id()), 2483);  // the young
}

}  // namespace
