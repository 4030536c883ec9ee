/*
 * Checks three rules on a person's standing: who is refused a change of post, how pending posts
 * are cleared, and how a raise in clan rank spreads to a partner. The tests work on people added
 * to the world of action_world and compare them with that fixture's ruler.
 */
#include "rules/actions/standing.h"

#include "action_world.h"
#include "fixtures/records.h"

namespace {

class standing : public action_world {};

TEST_F(standing, TheOverMightyAreRefusedAndPendingPostsAreCleared) {
    person& mighty = w.official(12, 2);
    mighty.isbahu = true;
    person& plain = w.official(24, 2);
    EXPECT_STREQ(actions::standing_refusal(mighty.id()), "bahujob");
    EXPECT_EQ(actions::standing_refusal(plain.id()), nullptr);
    plain.tempjob(300);
    // Post 0 is a real pending value and -1 means none, so clearing must not mistake 0 for nothing
    // pending.
    mighty.tempjob(0);
    dns::cliveperson(false);
    actions::clear_pending_posts();
    EXPECT_EQ(plain.tempjob(), -1);
    EXPECT_EQ(mighty.tempjob(), -1);
    plain.tempjob(300);
    mighty.tempjob(0);
    // Both people are pending again, so the untouched 0 on the other one shows that this call
    // clears a single person.
    actions::clear_pending_post(plain.id());
    EXPECT_EQ(plain.tempjob(), -1);
    EXPECT_EQ(mighty.tempjob(), 0);
}

// The child goes from rank 13 to 11 and the partner to 12. Both get record 248 with their own new
// rank, and the ruler gets 286 naming the child.
TEST_F(standing, AClanRankRaiseLiftsAChildAndTheMarriedPartner) {
    person& child = w.add(3, 18);
    w.hold_rank(child, 13);
    person& partner = w.spouse(child);
    const int loyalty = child.getloyalty(ruler.id());
    const float prestige = child.pre();
    EXPECT_TRUE(actions::raise_clan_rank(child.id()));
    EXPECT_EQ(child.pjob(), 11);
    EXPECT_EQ(partner.pjob(), 12);
    EXPECT_EQ(child.getloyalty(ruler.id()), loyalty + 10);
    EXPECT_FLOAT_EQ(child.pre(), prestige + 10);
    // Compared with 10 itself and not with an earlier reading, so this relies on the added spouse
    // starting with a prestige of 0.
    EXPECT_FLOAT_EQ(partner.pre(), 10);
    EXPECT_TRUE(has_record(child, {248, child.id(), 11}));
    EXPECT_TRUE(has_record(partner, {248, partner.id(), 12}));
    EXPECT_TRUE(has_record(ruler, {286, child.id()}));

    // Only rank 13 is raised; a betrothed partner is not lifted.
    person& other = w.add(3, 18);
    w.hold_rank(other, 12);
    EXPECT_FALSE(actions::raise_clan_rank(other.id()));
    EXPECT_EQ(other.pjob(), 12);
    EXPECT_TRUE(history_bodies(other).empty());

    person& betrothed = w.add(3, 16);
    w.hold_rank(betrothed, 13);
    person& intended = w.spouse(betrothed);
    // A nonzero waitm on both sides is what makes the pair betrothed and not married. The raise
    // still succeeds for the child.
    intended.waitm(6);
    betrothed.waitm(6);
    EXPECT_TRUE(actions::raise_clan_rank(betrothed.id()));
    EXPECT_EQ(betrothed.pjob(), 11);
    EXPECT_NE(intended.pjob(), 12);
}

}  // namespace
