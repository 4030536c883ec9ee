// Row 35 of the month: a young unmarried person's friend and the day they share.
#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "platform/error.h"
#include "turn/person_month/piece_fixture.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"

namespace {

// Friends are ten here, too young to fall in love, so the endings draw only their amounts.
class Friends : public piece_test {
protected:
    // The body of a shared record: the type, then rejobint(false) and the id of each person in
    // argument order. The same body is expected in both histories, so calling it with the two
    // people swapped gives the reversed form that some endings use.
    std::vector<int> day(const person& a, const person& b, int type) {
        return {type, a.rejobint(false), a.id(), b.rejobint(false), b.id()};
    }
    // Loyalty has a direction and is held by the one who feels it, so both sides are set. A test
    // that needs a pair to qualify would otherwise depend on which side the code reads.
    void loyal_both(person& a, person& b, int value) {
        a.setloyalty(b.id(), value, true, true);
        b.setloyalty(a.id(), value, true, true);
    }
};

// With an empty loyalty map and nobody in m.loved there is no candidate to draw for, so the script
// holds a single number, and 0.0 passes it.
TEST_F(Friends, NobodyLovedNorTrustedTakesOnlyTheHalfDraw) {
    person& p = w.add(3, 10);
    scripted_random draws({0.0});
    person_month::friends(p, m);
    EXPECT_TRUE(p.history.empty());
}

TEST_F(Friends, TheCloseFamilyIsDrawnForButNeverChosen) {
    person& p = w.add(3, 10);
    person& mentor = w.add(3, 30);
    person& pal = w.add(3, 10);
    p.ma(mentor.id());
    // This must come after ma() is set, or the mentor would be missing from the close family and
    // would compete with the pal at full weight.
    p.getsfami(m.close_family);
    loyal_both(p, mentor, 100);
    loyal_both(p, pal, 100);
    // qualify; the mentor's draw (weight 0); the pal's draw; k 1; the pal's loyalty gain 0
    scripted_random draws({0.0, 0.0, 0.0, 1, 0});
    person_month::friends(p, m);
    EXPECT_TRUE(has_record(p, day(p, pal, 793)));
    EXPECT_TRUE(has_record(pal, day(p, pal, 793)));
    EXPECT_TRUE(mentor.history.empty());
}

// The ruler pass has to come first: emptying the holders of job 1 is not undone inside the loop.
// The girl's draw is 0.0 both times. It passes against a weight of 25 but fails against 0, because
// 0 < 0 is false, so the second script ends there.
TEST_F(Friends, WithoutARulerOnlyTheSameSexCanBeChosen) {
    for (bool ruler : {true, false}) {
        SCOPED_TRACE(ruler);
        person& p = w.add(3, 10);
        person& girl = w.add(4, 10);
        loyal_both(p, girl, 100);
        if (!ruler) dns::jobp.set(1, ordered_set<int>{});
        // qualify; the girl's draw, 0 < 25 only while there is a ruler; then k 1 and the gain
        scripted_random draws({0.0, 0.0});
        if (ruler) {
            draws.push(1);
            draws.push(0);
        }
        person_month::friends(p, m);
        EXPECT_EQ(has_record(p, day(p, girl, 793)), ruler);
    }
}

TEST_F(Friends, TheDaysByKAndTheirEndings) {
    struct row {
        int k, age, own_tag, friend_tag;
        int type;
        // A reversed record names the friend first. A warm day raises loyalty on both sides, while
        // a cool one lowers the friend's and leaves the person's own at 0.
        bool reversed, warm;
    };
    // The pairs share a k and differ in one condition. For k 0 the age decides, 15 giving 529 and
    // 16 the reversed 539; for k 11 it is tag 15 on the friend; for k 8 it is tag 16 on the
    // person, which also turns a cool day into a warm one.
    for (const row r : {row{0, 15, 0, 0, 529, false, true}, row{0, 16, 0, 0, 539, true, true},
                        row{11, 12, 0, 15, 539, true, true}, row{11, 12, 0, 0, 536, false, true},
                        row{8, 12, 16, 0, 532, false, true}, row{8, 12, 0, 0, 541, false, false},
                        row{5, 12, 0, 0, 530, false, false}, row{16, 12, 0, 0, 539, true, true}}) {
        SCOPED_TRACE(testing::Message() << "k " << r.k << " age " << r.age);
        person& p = w.add(3, r.age);
        person& pal = w.add(3, 10);
        if (r.own_tag) p.addtag(r.own_tag);
        if (r.friend_tag) pal.addtag(r.friend_tag);
        // Replacing the whole list leaves the new pal as the sole choice at index 0, since m is
        // shared by all rows and would otherwise still name the pal of the row before.
        m.loved = {pal.id()};
        // qualify; the pick among the loved; k; the friend's loyalty change (warm 0..4, cool -5..-1)
        scripted_random draws({0.0, 0, static_cast<double>(r.k), r.warm ? 3.0 : -2.0});
        person_month::friends(p, m);
        const std::vector<int> expected = r.reversed ? day(pal, p, r.type) : day(p, pal, r.type);
        EXPECT_EQ(history_bodies(p), std::vector<std::vector<int>>{expected});
        EXPECT_EQ(history_bodies(pal), std::vector<std::vector<int>>{expected});
        // Only the friend's change is drawn, here 3 or -2. The person's own gain is a fixed 5 on a
        // warm day and takes no draw.
        EXPECT_EQ(pal.getloyalty(p.id()), r.warm ? 3 : -2);
        EXPECT_EQ(p.getloyalty(pal.id()), r.warm ? 5 : 0);
    }
}

TEST_F(Friends, AnIllFriendNeverReachesTheTableAndStillEndsWarm) {
    for (bool tended : {true, false}) {
        SCOPED_TRACE(tended);
        person& p = w.add(3, 10);
        person& pal = w.add(3, 10);
        pal.addtag(17);
        m.loved = {pal.id()};
        // Tag 17 on the friend replaces the draw of k with a chance: 0.05 has the friend tended,
        // 0.5 does not. The last number is the drawn gain of 2, to which tending adds 10, giving
        // 12.
        scripted_random draws({0.0, 0, tended ? 0.05 : 0.5, 2});
        person_month::friends(p, m);
        EXPECT_EQ(history_bodies(pal), std::vector<std::vector<int>>{day(p, pal, tended ? 666 : 667)});
        EXPECT_EQ(pal.getloyalty(p.id()), tended ? 12 : 2);
        EXPECT_EQ(p.getloyalty(pal.id()), 5);
    }
}

// Both are turned away before the first draw, which is why the script is empty.
TEST_F(Friends, AMarriedOrTooOldPersonTakesNoDraw) {
    person& old = w.add(3, 37);
    person& married = w.add(3, 20);
    w.spouse(married);
    scripted_random draws({});
    person_month::friends(old, m);
    person_month::friends(married, m);
    EXPECT_TRUE(old.history.empty());
}

// Id 999 has no record. The half draw has to pass first so that the loyalty map is walked at all;
// the lookup then throws instead of skipping the entry.
TEST_F(Friends, AMissingIdOfTheLoyaltyMapFails) {
    person& p = w.add(3, 10);
    p.loyalty.set(999, 50);
    scripted_random draws({0.0});
    EXPECT_THROW(person_month::friends(p, m), game_error);
}

}  // namespace
