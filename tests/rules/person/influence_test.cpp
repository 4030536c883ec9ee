/*
 * Checks how influence follows from position, prestige, troops and followers, who becomes
 * over-mighty or counts as powerful, and how courting and alliances move loyalty. reseteff
 * computes and stores a value that later rules read, so it has to run after its inputs change and
 * before another person is measured against it. Courting and alliances take their chances from
 * scripted_random in a fixed order; an empty script states that no draw is expected. dns holds
 * world state that is read and written beside the people.
 */
#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// x is loyal to p with the stored value v (both directions of the record, as the loyalty rules keep them).
void follows(person& x, person& p, int v) {
    x.loyalty.set(p.id(), v);
    p.reloyalty.set(x.id(), v);
}

TEST(Influence, PrestigeScalesThePosition) {
    world_builder w;
    person& general = w.official(2000, 2);  // weight 900
    // Single precision: -60 gives 900 x 0.19999999, truncated to 179.
    struct row {
        // The results match a factor of 0.5 + pre / 200, so 100 keeps all 900 and 0 halves it to
        // 450. In single precision 0.5 - 0.3 falls just short of 0.2; the equal-looking (pre +
        // 100) / 200 would give 180 for -60.
        float pre;
        int eff;
    };
    for (const row r : {row{100, 900}, row{0, 450}, row{-100, 0}, row{-60, 179}}) {
        SCOPED_TRACE(r.pre);
        general.pre(r.pre);
        EXPECT_EQ(general.reseteff(), r.eff);
        EXPECT_EQ(general.geteff(), r.eff);
    }
}

TEST(Influence, TroopsAndFollowers) {
    world_builder w;
    person& king = w.ruler();
    person& general = w.official(2000, 2);
    general.pre(100);
    dns::ints.set("army0", 149);
    EXPECT_EQ(general.reseteff(), 902);  // 149 / 50 = 2 troops' worth

    person& patron = w.add();  // no post: weight 1
    patron.pre(100);
    // At full prestige and loyalty 100 the follower passes on 40 of its 50, four fifths; with the
    // patron's own 1 that makes 41. At prestige 0 half of it, 20.5, is cut to 20.
    person& follower = w.official(220, 7);  // weight 50
    follower.pre(100);
    follows(follower, patron, 100);
    EXPECT_EQ(patron.reseteff(), 41);  // 40 from the follower
    patron.pre(0);
    EXPECT_EQ(patron.reseteff(), 20);  // the share is scaled by the holder's prestige too

    // Who does not count: the unplaced, the absent, the ruler, the forgotten.
    patron.pre(100);
    person& idle = w.add();
    follows(idle, patron, 100);
    person& gone = w.official(219, 6);
    gone.leave(true);
    follows(gone, patron, 100);
    follows(king, patron, 100);
    // 999 belongs to nobody. reseteff erases such an entry while it reads the followers, but keeps
    // idle, who is merely without a post and may count later.
    patron.reloyalty.set(999, 100);
    EXPECT_EQ(patron.reseteff(), 41);
    EXPECT_FALSE(patron.reloyalty.contains(999));
    EXPECT_TRUE(patron.reloyalty.contains(idle.id()));
}

TEST(Influence, TheRulerGainsNothingFromForeignRulers) {
    world_builder w;
    person& king = w.ruler();
    king.pre(100);
    person& foreign = w.add();
    w.hold_rank(foreign, 80);
    foreign.pre(100);
    follows(foreign, king, 100);
    EXPECT_EQ(king.reseteff(), 1000);
    person& other = w.official(220, 7);
    other.pre(100);
    follows(other, king, 100);
    EXPECT_EQ(king.reseteff(), 1040);
}

struct overmighty : ::testing::Test {
    world_builder w;
    person& king = w.ruler();  // influence 500 at prestige 0
    person& general = w.official(2000, 5);

    // resetbahu recomputes the general but compares with the ruler's stored influence, so
    // king.reseteff() must run after the ruler's prestige changes and before resetbahu.
    void SetUp() override {
        general.pre(100);
        king.reseteff();
    }
};

TEST_F(overmighty, LoyaltyOf49IsNotEnough) {
    // The shown loyalty is 30 above the stored one here, which puts the limit of 50 between 19 and
    // 20.
    general.loyalty.set(king.id(), 19);  // shown 49
    general.resetbahu();
    EXPECT_TRUE(general.isbahu);
    EXPECT_TRUE(general.bahu());
    general.loyalty.set(king.id(), 20);  // shown 50
    general.resetbahu();
    EXPECT_FALSE(general.bahu());
}

TEST_F(overmighty, OnlyHighRanksAndNeverTheRulersPartner) {
    general.ni[person::slot::jobl] = 6;
    general.resetbahu();
    EXPECT_FALSE(general.bahu());
    general.ni[person::slot::jobl] = 1;
    general.par(king.id());
    general.resetbahu();
    EXPECT_FALSE(general.bahu());
    EXPECT_EQ(general.eff, 900);  // still recomputed
}

TEST_F(overmighty, TheRulerMustBeOutweighed) {
    king.pre(100);
    king.reseteff();  // 1000
    general.resetbahu();
    EXPECT_FALSE(general.bahu());
    general.live(false);
    // The flag is forced on to show that bahu() also asks whether the person lives.
    general.isbahu = true;
    EXPECT_FALSE(general.bahu());
}

TEST_F(overmighty, MostAttachedOverMighty) {
    person& self = w.add(3);
    person& b1 = w.official(2100, 2, 4);
    // The list is filled by hand, so no influence is needed, and its order counts: with loyalty 5
    // each, general wins as the first entry although b1 also has love 30. Love decides while
    // nobody is loyal.
    dns::bahus.add(general.id());
    dns::bahus.add(b1.id());
    EXPECT_EQ(self.getfbahu(0), -1);
    b1.love.set(self.id(), 30);
    EXPECT_EQ(self.getfbahu(0), b1.id());  // nobody loyal: the most loving
    general.loyalty.set(self.id(), 5);
    b1.loyalty.set(self.id(), 5);
    EXPECT_EQ(self.getfbahu(0), general.id());  // ties keep the first
    EXPECT_EQ(self.getfbahu(4), b1.id());
}

TEST(Powerful, ByPositionOrCloseKin) {
    world_builder w;
    person& king = w.ruler();
    EXPECT_TRUE(king.ispowerful0());
    person& grandfather = w.official(12, 2);
    person& father = w.child(grandfather, nullptr, 40, 3);
    person& self = w.child(father, nullptr, 20, 3);
    EXPECT_FALSE(self.ispowerful0());
    EXPECT_TRUE(self.ispowerful());
    // ispowerful found the grandfather two generations up; once he has left he no longer lends
    // power.
    grandfather.leave(true);
    EXPECT_FALSE(self.ispowerful());
    person& consort_child = w.add();
    w.hold_rank(consort_child, 7);
    self.cds.add(consort_child.id());
    EXPECT_TRUE(self.ispowerful());
    person& servant = w.add();
    w.hold_rank(servant, 8);  // a palace rank that is not powerful
    EXPECT_FALSE(servant.ispowerful());
    w.hold_rank(servant, 85);
    EXPECT_TRUE(servant.ispowerful0());
}

TEST(Courting, OwnFamilySucceedsAtOnce) {
    world_builder w;
    w.ruler();
    person& minister = w.official(24, 2);
    person& son = w.child(minister, nullptr, 20);
    scripted_random none({});
    EXPECT_TRUE(son.fawn(minister.id()));
    EXPECT_TRUE(son.history.empty());
    EXPECT_TRUE(minister.history.empty());
}

TEST(Courting, NobodyToApproach) {
    world_builder w;
    person& king = w.ruler();
    person& self = w.add();
    person& minister = w.official(24, 2);
    person& wife = w.spouse(minister);
    EXPECT_FALSE(self.fawn(king.id()));
    EXPECT_FALSE(self.fawn(-1));
    // The minister does not like self, the wife is not liked by the minister, and self has no go-between.
    minister.loyalty.set(self.id(), 0);
    wife.loyalty.set(self.id(), 50);
    scripted_random none({});
    EXPECT_FALSE(self.fawn(minister.id()));
    EXPECT_TRUE(self.history.empty());
    EXPECT_EQ(minister.loyalty.get_or(self.id(), 0), 0);
}

TEST(Courting, ThroughAGoBetween) {
    world_builder w;
    w.ruler();
    person& self = w.add();
    person& minister = w.official(24, 2);
    person& friend_ = w.add();
    follows(friend_, self, 45);
    minister.loyalty.set(friend_.id(), 40);
    scripted_random draws({4, 0.5});  // +4 loyalty; no fall
    EXPECT_TRUE(self.fawn(minister.id()));
    // Code 674 is followed by a post value and an id for each of the three people, and the same
    // entry goes into all three histories.
    const std::vector<int> record{674, self.rejobint(false), self.id(), friend_.rejobint(false), friend_.id(),
                                  minister.rejobint(false), minister.id()};
    EXPECT_EQ(last_record(minister), record);
    EXPECT_EQ(last_record(friend_), record);
    EXPECT_EQ(last_record(self), record);
}

TEST(Courting, DirectGiftsAndAServantToGive) {
    world_builder w;
    w.ruler();
    person& self = w.add(3);
    person& minister = w.official(24, 2, 3);
    minister.loyalty.set(self.id(), 10);
    {
        scripted_random draws({2, 1});  // +2 loyalty, kind 1 without a servant becomes kind 3
        EXPECT_TRUE(self.fawn(minister.id()));
    }
    EXPECT_EQ(last_record(self),
              (std::vector<int>{676, self.rejobint(false), self.id(), minister.rejobint(false), minister.id(), 3}));
    EXPECT_EQ(last_record(minister), last_record(self));

    person& maid = w.add(4, 20);  // too young for the minister to fall for her
    w.hold_post(maid, 7, 0);
    // The tie of service is kept on both sides, so a gift has to change master and employee
    // together; the different places 4 and 5 show that the maid also moves.
    maid.master(self.id());
    self.employee.add(maid.id());
    maid.pos(4);
    minister.pos(5);
    {
        // loyalty, kind, the maid's two loyalties, her love; twenty years apart, the minister cannot fall for her,
        // so no draw decides it
        scripted_random draws({2, 1, 3, -12, 5});
        EXPECT_TRUE(self.fawn(minister.id()));
    }
    EXPECT_FALSE(self.employee.contains(maid.id()));
    EXPECT_EQ(maid.master(), minister.id());
    EXPECT_EQ(maid.pos(), 5);
    EXPECT_EQ(dns::gossips.back(), (std::vector<int>{6, 123, minister.id()}));
    EXPECT_EQ(last_record(maid), (std::vector<int>{515, self.rejobint(false), self.id(), 7, maid.id(),
                                                   minister.rejobint(false), minister.id()}));
}

TEST(Alliance, WithoutLogOnlyTheLoyaltiesMove) {
    world_builder w;
    w.ruler();
    person& self = w.add();
    person& target = w.official(24, 2);
    // The first draw goes to target's loyalty, the second to self's, so the order of the two steps
    // matters.
    scripted_random draws({3, 6});
    self.famiban(target.id(), false);
    EXPECT_TRUE(self.history.empty());
    EXPECT_TRUE(target.history.empty());
    EXPECT_EQ(target.loyalty.get_or(self.id(), 0), 3);
    EXPECT_EQ(self.loyalty.get_or(target.id(), 0), 6);
}

TEST(Alliance, RelativesAtThePlaceMayTurnToTheTarget) {
    world_builder w;
    w.ruler();
    auto fam = w.family(1);
    person& self = *fam.children[0];
    person& target = w.official(24, 2);
    target.didsave = {fam.father->id()};
    fam.mother->pos(3);  // elsewhere: not part of the alliance
    // Two draws of 0 for the loyalties, then 0.2 for the father's turn; the absent mother takes
    // none.
    scripted_random draws({0, 0, 0.2});
    self.famiban(target.id(), true);
    ASSERT_EQ(target.history.size(), 2u);
    // A raw history entry has three values in front of its code, so 677 is at index 3; last_record
    // leaves them out and has the code at 0.
    EXPECT_EQ(target.history[0][3], 677);
    EXPECT_EQ(last_record(target)[0], 733);  // the father's turn, reason 13
    EXPECT_EQ(fam.father->ben(), target.id());
    EXPECT_EQ(fam.mother->ben(), -1);
}

}  // namespace
