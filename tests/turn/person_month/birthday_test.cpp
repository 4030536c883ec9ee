// The birthday part: the unseen death of a departed person, retirements, the heir's coming of age, and who comes
// to the birthday.
#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "rules/world/offices.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"

namespace {

using person_month::month_context;
using person_month::month_step;

// k loves p (both sides of the pair of maps).
void loves(person& k, person& p, int love) {
    // The feeling sits in love on the one who loves and in relove, under the lover's id, on the
    // one loved. Both have to be written, or the two people would disagree about the same feeling.
    k.love.set(p.id(), love);
    p.relove.set(k.id(), love);
}
void loyal(person& k, person& p, int loyalty) {
    // The same double entry for loyalty: k is the follower and p the one followed.
    k.loyalty.set(p.id(), loyalty);
    p.reloyalty.set(k.id(), loyalty);
}

class Birthday : public ::testing::Test {
protected:
    world_builder w;
    month_context m;
    // Initialised from w, so w has to stay declared above it: members are built in declaration
    // order.
    person& king = w.ruler();
};

TEST_F(Birthday, ADepartedPersonNobodyContinuesMayDieUnseen) {
    person& gone = w.add(3, 70);
    gone.leave(true);
    {
        // 0.0 is the lowest draw, so the chance of death comes in. The braces end this script
        // before the second half installs its own.
        scripted_random draws({0.0});
        EXPECT_EQ(person_month::birthday(gone, m), month_step::month_ends);
    }
    EXPECT_FALSE(gone.live());
    EXPECT_TRUE(gone.history.empty());

    person& continued = w.add(3, 70);
    continued.leave(true);
    // A set nid means somebody continues this record. That alone keeps the person alive, and the
    // empty script below shows that no draw is spent on it.
    continued.nid(king.id());
    scripted_random none({});
    EXPECT_EQ(person_month::birthday(continued, m), month_step::go_on);
    EXPECT_TRUE(continued.live());
}

TEST_F(Birthday, ServantsAndAttendantsRetireAndTheHeirTakesTheHeirsPost) {
    struct row {
        int age, job, pjob;
        int record;  // -1: nothing happens
    };
    // The rows come in pairs around each age limit: job 7 retires at 35 but job 8 stays at 34, job
    // 10 retires at 45 but not at 44, and rank 9 takes the heir's post at 18 but not at 17. In the
    // last row the heir already holds job 11, so nothing is recorded.
    const row rows[] = {
        {35, 7, 0, 426}, {34, 8, 0, -1}, {45, 10, 0, 428}, {44, 10, 0, -1},
        {18, 0, 9, 427}, {17, 0, 9, -1}, {18, 11, 9, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE("age " + std::to_string(r.age) + " job " + std::to_string(r.job));
        person& p = w.add(3, r.age);
        world_builder::hold_post(p, r.job, r.job == 11 ? dns::getjobl(11) : 0);
        world_builder::hold_rank(p, r.pjob);
        p.pos(4);
        person_month::birthday(p, m);
        if (r.record == -1) {
            EXPECT_TRUE(p.history.empty());
            EXPECT_EQ(p.job(), r.job);
            continue;
        }
        EXPECT_EQ(history_of_type(p, r.record).size(), 1u);
        if (r.pjob == 9) {
            EXPECT_EQ(p.job(), 11);
            EXPECT_EQ(p.jobl(), dns::getjobl(11));
            EXPECT_EQ(p.pos(), 0);
        } else {
            EXPECT_EQ(p.job(), 0);
            EXPECT_EQ(p.jobl(), 0);
        }
    }
}

TEST_F(Birthday, LoversComeFirstFollowersOfTheMightyAfterAndNobodyTwice) {
    person& p = w.add(3, 40);
    // This mark brings the followers: the humble person of the next test lacks it and gets none,
    // even at loyalty 90.
    p.isbahu = true;
    person& wife = w.spouse(p);
    loves(wife, p, 90);  // family: stays away
    person& lover = w.add(4, 30);
    loves(lover, p, 80);
    loyal(lover, p, 50);  // also a follower, but already came
    person& far = w.add(4, 30);
    // A lover at another place still counts as a visitor, but the record is 527 with the place 5
    // in it, not 526.
    far.pos(5);
    loves(far, p, 75);
    person& follower = w.add(3, 30);
    loyal(follower, p, 40);
    person& child_follower = w.add(3, 5);
    loyal(child_follower, p, 40);

    // lover: loyalty 3, love 5; far: loyalty 0, love 9; follower: the 0.1 chance, loyalty 2.
    scripted_random draws({3, 5, 0, 9, 0.05, 2});
    EXPECT_EQ(person_month::birthday(p, m), month_step::go_on);
    EXPECT_EQ(m.visitors, (std::vector<int>{lover.id(), far.id(), follower.id()}));
    const std::vector<int> near{526, lover.rejobint(false), lover.id(), p.rejobint(false), p.id()};
    EXPECT_TRUE(has_record(p, near));
    EXPECT_TRUE(has_record(lover, near));
    const std::vector<int> afar{527, far.rejobint(false), far.id(), 5, p.rejobint(false), p.id()};
    EXPECT_TRUE(has_record(far, afar));
    EXPECT_TRUE(has_record(follower, {526, follower.rejobint(false), follower.id(), p.rejobint(false), p.id()}));
    EXPECT_EQ(p.getlove(lover.id()), 5);
    EXPECT_EQ(p.getloyalty(follower.id()), 2);
    EXPECT_TRUE(wife.history.empty());
    // Two and not three: the lover and the follower leave a 526 each, the distant one a 527.
    EXPECT_EQ(count_records_of_type(p, 526), 2);
}

TEST_F(Birthday, TheRulerAndTheHumbleHaveNoFollowersVisiting) {
    person& humble = w.add(3, 40);
    person& follower = w.add(3, 30);
    loyal(follower, humble, 90);
    scripted_random none({});
    person_month::birthday(humble, m);
    EXPECT_TRUE(m.visitors.empty());

    person& admirer = w.add(3, 30);
    loves(admirer, king, 90);
    person_month::birthday(king, m);
    EXPECT_TRUE(king.history.empty());
}

TEST_F(Birthday, AFeelingTowardAMissingRecordFailsOnlyTheBirthday) {
    dns::ints.set("month", 3);
    person& p = w.add(3, 40);
    p.birthm(3);
    // No person was added under 999, so following this feeling back to its owner fails in the
    // middle of the birthday.
    p.relove.set(999, 90);
    p.flags.add(62);
    platform::log_capture log;
    p.addday();
    // The failure is logged under the birthday's own name and goes no further, so the outer
    // "addday: " message must be absent and the year of age still counts, 40 to 41.
    EXPECT_TRUE(log.contains("addday_birthday: " + std::to_string(p.id())));
    EXPECT_FALSE(log.contains("addday: "));
    EXPECT_EQ(p.age(), 41);
    EXPECT_FALSE(p.flags.contains(62));  // the main part ran past its month marks
}

}  // namespace
