/*
 * Checks who counts as married or free to marry, and what is left behind when a betrothal or
 * marriage is broken. Breaking a bond clears both partners, writes a record from each side and one
 * gossip, and may lower a rank held through the marriage. The last tests cover refusing an ordered
 * marriage, eloping and ties to great families, which depend on loyalty, love or links to other
 * people.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace {

TEST(Married, BetrothedCountsOnlyWithWithpreAndPosts2And3AlwaysCount) {
    world_builder w;
    person& a = w.add(3, 25);
    person& b = w.add(4, 25);
    wed(a, b, 3);
    EXPECT_FALSE(a.ismarried(false));
    EXPECT_TRUE(a.ismarried(true));
    wed(a, b, 0);
    EXPECT_TRUE(a.ismarried(false));
    b.live(false);  // widowed
    EXPECT_FALSE(a.ismarried(false));
    EXPECT_FALSE(a.ismarried(true));

    person& consort = w.add(4, 20);
    // The consort has no partner at all: post 3 alone makes her count as married, with or without
    // betrothals included.
    world_builder::hold_post(consort, 3, 0);
    EXPECT_TRUE(consort.ismarried(false));
    EXPECT_TRUE(consort.ismarried(true));
    EXPECT_FALSE(consort.canmarry(false));  // of the inner palace
}

TEST(Married, CanmarryAtTheAgeBoundaryAndWithAPartnerWhoLeft) {
    world_builder w;
    person& p = w.add(3, 17);
    EXPECT_FALSE(p.canmarry(true));
    EXPECT_TRUE(p.canmarry(false));
    p.age(18);
    EXPECT_TRUE(p.canmarry(true));

    person& partner = w.add(4, 18);
    wed(p, partner);
    EXPECT_FALSE(p.canmarry(true));
    partner.leave(true);
    EXPECT_TRUE(p.canmarry(true));  // gone for good
    // Leaving frees the other partner, but flag 63 on the one who left keeps the bond in force.
    partner.addflag(63);
    EXPECT_FALSE(p.canmarry(true));  // gone but still bound

    person& attendant = w.add(4, 30);
    world_builder::hold_post(attendant, 9, 0);
    EXPECT_FALSE(attendant.canmarry(true));
}

TEST(Betrothal, BreakingWritesTwoRecordsAndOneGossipAndNeverARegretWithoutCanregret) {
    world_builder w;
    person& a = w.add(3, 20);
    person& b = w.add(4, 19);
    wed(a, b, 4);
    {
        scripted_random none({});
        EXPECT_TRUE(a.breakpremarry(false));
    }
    EXPECT_EQ(a.par(), -1);
    EXPECT_EQ(b.par(), -1);
    EXPECT_EQ(b.waitm(), 0);
    EXPECT_TRUE(a.didwife.contains(b.id()));
    EXPECT_TRUE(b.didwife.contains(a.id()));
    // Each side's record puts its own title and id first, so the two differ in order, while the
    // single gossip names the pair once.
    EXPECT_EQ(last_record(a), (std::vector<int>{244, a.rejobint(false), a.id(), b.rejobint(false), b.id()}));
    EXPECT_EQ(last_record(b), (std::vector<int>{244, b.rejobint(false), b.id(), a.rejobint(false), a.id()}));
    EXPECT_EQ(dns::gossips.back(), (std::vector<int>{6, 17, a.id(), b.id()}));
}

TEST(Betrothal, AnUnknownPartnerIsDroppedAndADeadOneKept) {
    world_builder w;
    person& a = w.add(3, 20);
    a.par(99);
    a.waitm(5);
    // False means that nothing was broken off, yet the dangling id and the waiting time are still
    // cleared. With a dead partner the result is false too, but the link stays and no record is
    // written.
    EXPECT_FALSE(a.breakpremarry(true));
    EXPECT_EQ(a.par(), -1);
    EXPECT_EQ(a.waitm(), 0);

    person& b = w.add(4, 20);
    wed(a, b, 0);
    b.live(false);
    EXPECT_FALSE(a.breakmarry(true));
    EXPECT_EQ(a.par(), b.id());
    EXPECT_TRUE(a.history.empty());
}

struct divorce_case {
    int partner_rank;
    int rank_after;
};

class Divorce : public ::testing::TestWithParam<divorce_case> {};

TEST_P(Divorce, RanksHeldThroughTheMarriageFall) {
    world_builder w;
    w.ruler();
    person& a = w.add(3, 40);
    person& b = w.add(4, 38);
    wed(a, b);
    world_builder::hold_rank(b, GetParam().partner_rank);
    const int title_of_b = b.rejobint(false);  // the records are written before the rank falls
    {
        scripted_random draws({0.9, 0.9});  // neither regrets
        EXPECT_TRUE(a.breakmarry(true));
    }
    EXPECT_EQ(b.pjob(), GetParam().rank_after);
    EXPECT_EQ(a.par(), -1);
    EXPECT_EQ(b.par(), -1);
    EXPECT_EQ(last_record(a), (std::vector<int>{375, a.rejobint(false), a.id(), title_of_b, b.id()}));
    EXPECT_EQ(last_record(b)[0], 375);
    EXPECT_EQ(dns::gossips.back(), (std::vector<int>{6, 14, a.id(), b.id()}));
    // The rank index follows at once.
    const auto* old_holders = dns::pjobp.find(GetParam().partner_rank);
    // The list for the old rank may be gone or may still exist without b; both are fine, so a
    // missing list must not fail the test.
    EXPECT_TRUE(!old_holders || std::find(old_holders->begin(), old_holders->end(), b.id()) == old_holders->end());
    if (GetParam().rank_after != 0) {
        EXPECT_EQ(dns::repjobp(GetParam().rank_after), b.id());
    }
}

INSTANTIATE_TEST_SUITE_P(SpouseRanks, Divorce,
                         ::testing::Values(divorce_case{94, 96}, divorce_case{84, 86}, divorce_case{12, 0},
                                           divorce_case{18, 0}));

TEST(Divorce, APregnantPersonKeepsTheFormerPartnerAsTheOtherParent) {
    world_builder w;
    person& a = w.add(4, 25);
    person& b = w.add(3, 25);
    wed(a, b);
    // Flag 13 marks the pregnancy. The divorce clears the link to the partner, so b's id is kept
    // in par0, and on the pregnant side alone.
    a.addflag(13);
    scripted_random draws({0.9, 0.9});
    EXPECT_TRUE(a.breakmarry(false));
    EXPECT_EQ(a.par0(), b.id());
    EXPECT_EQ(b.par0(), -1);
}

TEST(RefusingAnOrder, NobodyRefusesWithoutAnOverMightyBacker) {
    world_builder w;
    person& king = w.ruler();
    person& groom = w.add(3, 30);
    person& gm = w.add(4, 70);
    person& mother = w.child(gm, nullptr, 45, 4);
    person& p = w.child(mother, nullptr, 20, 4);
    // Even -90 toward both the ruler and the groom is not enough without a backer marked isbahu.
    // Once the grandmother is one, p's own disloyalty suffices; with that gone, the grandmother's
    // -5 toward the groom counts, but not while the mother between them is dead.
    p.loyalty.set(king.id(), -90);
    p.loyalty.set(groom.id(), -90);
    EXPECT_FALSE(p.checkrefusemarryorder(groom.id()));

    // A grandparent is looked at through a dead parent's record.
    mother.live(false);
    gm.isbahu = true;
    EXPECT_TRUE(p.checkrefusemarryorder(groom.id()));
    p.loyalty.set(king.id(), 0);
    p.loyalty.set(groom.id(), 10);
    EXPECT_FALSE(p.checkrefusemarryorder(groom.id()));
    // The grandparent's own disloyalty counts only through a living parent.
    gm.loyalty.set(groom.id(), -5);
    EXPECT_FALSE(p.checkrefusemarryorder(groom.id()));
    mother.live(true);
    EXPECT_TRUE(p.checkrefusemarryorder(groom.id()));
    gm.loyalty.set(groom.id(), 5);
    EXPECT_FALSE(p.checkrefusemarryorder(groom.id()));

    person& lover = w.add(3, 22);
    // A love of 75 for somebody else is a ground for refusing too, and 69 is not.
    p.love.set(lover.id(), 75);
    EXPECT_TRUE(p.checkrefusemarryorder(groom.id()));
    p.love.set(lover.id(), 69);
    EXPECT_FALSE(p.checkrefusemarryorder(groom.id()));
}

TEST(Eloping, TheOtherMustLoveThePersonAndBothBeFree) {
    world_builder w;
    person& king = w.ruler();
    person& a = w.add(3, 20);
    person& b = w.add(4, 20);
    // It is b's love for a that is tested, with 70 as the lowest value that will do. Each obstacle
    // below is removed before the next is set, so every refusal has a single cause.
    b.love.set(a.id(), 70);
    EXPECT_TRUE(a.checkcanelop(b.id()));
    b.love.set(a.id(), 69);
    EXPECT_FALSE(a.checkcanelop(b.id()));
    b.love.set(a.id(), 90);
    b.age(17);
    EXPECT_FALSE(a.checkcanelop(b.id()));
    b.age(20);
    a.mo(king.id());
    EXPECT_FALSE(a.checkcanelop(b.id()));
    a.mo(-1);
    world_builder::hold_rank(a, 21);  // a rebel
    EXPECT_FALSE(a.checkcanelop(b.id()));
}

TEST(GreatFamilies, ThePartnersMentorsMentorCountsDeadOrAlive) {
    world_builder w;
    person& p = w.add(3, 30);
    person& partner = w.add(4, 30);
    wed(p, partner);
    person& mentor = w.add(3, 50);
    person& old_master = w.add(3, 80);
    partner.ma(mentor.id());
    mentor.ma(old_master.id());
    EXPECT_FALSE(p.checkshijia());
    // Name and province must match together, 7 with 4. checkshijia0 looks at the person alone,
    // while checkshijia also follows the links, here from p to the partner, the partner's mentor
    // and that mentor's own mentor.
    old_master.namel(7);
    old_master.prov(4);
    old_master.live(false);
    EXPECT_TRUE(old_master.checkshijia0());
    EXPECT_FALSE(p.checkshijia0());
    EXPECT_TRUE(p.checkshijia());
    old_master.prov(5);  // family name 7 belongs to province 4 only
    EXPECT_FALSE(p.checkshijia());
}

}  // namespace
