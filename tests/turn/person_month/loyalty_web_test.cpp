// Row 39 of the month: a quarrel with a parent, a jealous sibling or cousin, and the web of loyalty.
#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "platform/error.h"
#include "turn/person_month/piece_fixture.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"

namespace {

using person_month::month_step;

class LoyaltyWeb : public piece_test {
protected:
    // A relative who resents the person and stands above it: qualifies on a draw below blacknum / 2.
    void jealous(person& of, person& p) {
        of.eff = p.eff + 10;
        of.blacknum(100);
        of.setloyalty(p.id(), 0, true, true);
    }
};

TEST_F(LoyaltyWeb, AChildUnderSixEndsTheMonthBeforeAnyList) {
    person& p = w.add(3, 5);
    for (int n = 0; n < 3; ++n) p.setloyalty(w.add(3, 30).id(), 80, true, true);
    p.setloyalty(w.add(3, 30).id(), -40, true, true);
    scripted_random draws({0.9});  // only the parent quarrel's draw
    EXPECT_EQ(person_month::loyalty_web_and_quarrels(p, m), month_step::month_ends);
}

TEST_F(LoyaltyWeb, AQuarrelWithAParentAtTheSamePlace) {
    person& father = w.add(3, 50);
    person& mother = w.add(4, 48);
    person& p = w.child(father, &mother, 20, 3);
    mother.pos(3);
    p.blacknum(50);
    // r x 100 = 4 below 50 / 10; the only parent here; no web (no loyalties)
    scripted_random draws({0.04, 0});
    person_month::loyalty_web_and_quarrels(p, m);
    const std::vector<int> record{809, p.rejobint(false), p.id(), father.id()};
    EXPECT_EQ(history_bodies(p), std::vector<std::vector<int>>{record});
    EXPECT_EQ(history_bodies(father), std::vector<std::vector<int>>{record});
    EXPECT_EQ(father.getloyalty(p.id()), -5);
    EXPECT_EQ(p.getloyalty(father.id()), -5);
    EXPECT_TRUE(mother.history.empty());
}

TEST_F(LoyaltyWeb, AnOrphanGets812OnlyWhenACousinQualifiesAndItNamesTheFirstRival) {
    for (bool cousin : {false, true}) {
        SCOPED_TRACE(cousin);
        person& father = w.add(3, 50);
        person& mother = w.add(4, 48);
        person& p = w.child(father, &mother, 15, 3);
        person& brother = w.child(father, &mother, 16, 3);
        father.live(false);
        mother.live(false);
        jealous(brother, p);
        m.siblings = {brother.id()};
        scripted_random draws({0.9, 0.0});  // no parent quarrel; the brother qualifies
        if (cousin) {
            person& c = w.add(3, 15);
            jealous(c, p);
            m.siblings.push_back(c.id());
            draws.push(0.0);  // the cousin qualifies and stops the walk
            draws.push(0.0);  // 812
        }
        const int rel = p.resisterrela(brother.id());
        person_month::loyalty_web_and_quarrels(p, m);
        const std::vector<int> record{812, p.rejobint(false), p.id(), rel, brother.id()};
        EXPECT_EQ(has_record(p, record), cousin);
        EXPECT_EQ(has_record(brother, record), cousin);
        EXPECT_EQ(p.blacknum(), cousin ? 5 : 0);
    }
}

TEST_F(LoyaltyWeb, ADefectAndAHardCharacterBringBoth810And811InOneMonth) {
    person& father = w.add(3, 50);
    person& p = w.child(father, nullptr, 15, 3);
    person& brother = w.child(father, nullptr, 16, 3);
    p.addtag(13);
    p.cha(3);
    jealous(brother, p);
    m.siblings = {brother.id()};
    scripted_random draws({0.9, 0.0, 0.0, 0.0});  // no parent quarrel; the brother; 810; 811
    person_month::loyalty_web_and_quarrels(p, m);
    EXPECT_EQ(count_records_of_type(p, 810), 1);
    EXPECT_EQ(count_records_of_type(p, 811), 1);
    EXPECT_EQ(count_records_of_type(brother, 811), 1);
    EXPECT_EQ(p.blacknum(), 10);
    EXPECT_EQ(brother.getloyalty(p.id()), -10);
}

TEST_F(LoyaltyWeb, ARelativeNoMoreInfluentialNeverQualifies) {
    person& father = w.add(3, 50);
    person& p = w.child(father, nullptr, 15, 3);
    person& brother = w.child(father, nullptr, 16, 3);
    p.addtag(13);
    jealous(brother, p);
    brother.eff = p.eff;
    m.siblings = {brother.id()};
    scripted_random draws({0.9});  // the brother is passed over before any draw
    person_month::loyalty_web_and_quarrels(p, m);
    EXPECT_TRUE(p.history.empty());
}

TEST_F(LoyaltyWeb, AFriendTurnsAgainstAFoeOnlyBetweenTheTwoLoyalties) {
    struct row {
        int friends_toward_foe;
        int expected;
    };
    // The person is at -20 toward the foe, the friend at 60 toward the person.
    for (const row r : {row{10, 5}, row{-30, -30}, row{70, 70}}) {
        SCOPED_TRACE(r.friends_toward_foe);
        person& p = w.add(3, 30);
        person& f = w.add(3, 30);
        person& e = w.add(3, 30);
        p.setloyalty(f.id(), 60, true, true);
        p.setloyalty(e.id(), -20, true, true);
        f.setloyalty(p.id(), 60, true, true);
        f.setloyalty(e.id(), r.friends_toward_foe, true, true);
        // no parent quarrel; pass 1: the foe side with its two picks; pass 2: no foe side
        scripted_random draws({0.9, 0.0, 0, 0, 0.9});
        person_month::loyalty_web_and_quarrels(p, m);
        EXPECT_EQ(f.getloyalty(e.id()), r.expected);
    }
}

TEST_F(LoyaltyWeb, AMissingIdOfTheSiblingListFails) {
    person& p = w.add(3, 15);
    p.addtag(13);
    m.siblings = {999};
    scripted_random draws({0.9});
    EXPECT_THROW(person_month::loyalty_web_and_quarrels(p, m), game_error);
}

}  // namespace
