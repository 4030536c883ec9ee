/*
 * Checks person::setreturn, which folds one record into another: the person it is called on
 * continues, and the one whose id is passed is absorbed and retired. The second argument says
 * whether the continuing person keeps memories, and so whether feelings are replaced or combined.
 * The cases go through feelings and their mirrors on the other person, then the choice between two
 * partners, then seats in posts and ranks, and last the links of third persons that must be moved
 * over. Each builds a fresh world, because the people and seat indexes are global.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/identity.h"
#include "fixtures/partners.h"
#include "fixtures/records.h"
#include "fixtures/world_builder.h"
#include "platform/random.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// S continues, X is absorbed. Both are men of the court; the ruler is a woman.
struct merge_world {
    // The constructor body runs after the members below have been built, so the seed fixes the
    // draws made during a test and not those made while creating these people.
    merge_world() { platform::seed_random(5); }
    world_builder w;
    person& king = w.ruler();
    person& s = w.add(3, 30);
    person& x = w.add(3, 45);

    // A sister of S through their father.
    person& sister_of_s() {
        // The tie is entered on both sides, in the father's children and in S's father field, so
        // that S and the sister are family whichever way it is looked up.
        person& father = w.add(3, 60);
        father.cds.add(s.id());
        s.fa(father.id());
        return w.child(father, nullptr, 28, 4);
    }
};

// Comparing whole key lists catches leftover entries as well as missing ones.
std::vector<int> keys_of(const ordered_map<int, int>& m) { return m.keys(); }

TEST(Setreturn, WithoutMemoryTheRelationsAreExactlyTheAbsorbedRecords) {
    merge_world m;
    person& a = m.w.add();
    person& b = m.w.add();
    person& c = m.w.add();
    m.s.setlove(a.id(), 50);
    m.s.setlove(b.id(), 30);
    // Setting the map directly changes S's side only. The mirror on the other person is untouched.
    m.s.loyalty.set(a.id(), 25);
    m.x.setlove(b.id(), 80);
    m.x.setlove(c.id(), 20);
    m.x.loyalty.set(c.id(), -35);

    m.s.setreturn(m.x.id(), false);

    // The entry for a is gone, and the 30 for b gives way to X's 80 instead of being combined with
    // it.
    EXPECT_EQ(keys_of(m.s.love), (std::vector<int>{b.id(), c.id()}));
    EXPECT_EQ(m.s.love.get_or(b.id(), 0), 80);
    EXPECT_EQ(b.relove.get_or(m.s.id(), 0), 80);
    EXPECT_EQ(keys_of(m.s.loyalty), (std::vector<int>{c.id()}));
    EXPECT_EQ(m.s.loyalty.get_or(c.id(), 0), -35);  // written directly: no clamp at -30
    EXPECT_EQ(c.reloyalty.get_or(m.s.id(), 0), -35);
}

TEST(Setreturn, WithoutMemoryTheDroppedFeelingsLeaveNoMirrorBehind) {
    merge_world m;
    person& a = m.w.add();
    m.s.setlove(a.id(), 50);
    m.s.setloyalty(a.id(), 25, true, false);

    m.s.setreturn(m.x.id(), false);

    EXPECT_FALSE(m.s.love.contains(a.id()));
    // Each feeling is stored twice, in the holder and in the person it is about. Dropping only S's
    // half would leave a with a feeling that S no longer has.
    EXPECT_FALSE(a.relove.contains(m.s.id()));
    EXPECT_FALSE(m.s.loyalty.contains(a.id()));
    EXPECT_FALSE(a.reloyalty.contains(m.s.id()));
}

TEST(Setreturn, WithMemoryTheStrongerFeelingInTheSameDirectionWins) {
    struct row {
        bool has_own;
        int own, brought, expected;
    };
    const row rows[] = {
        {true, 0, 80, 0},     // an entry of 0 is never raised
        {true, 30, 80, 80},   // raised
        {true, 90, 80, 90},   // kept
        {false, 0, 40, 40},   // no entry: taken
        {true, -10, -40, -40},
        {true, 20, -40, 20},  // the other direction does not replace
    };
    for (const row& r : rows) {
        merge_world m;
        person& k = m.w.add();
        if (r.has_own) {
            m.s.love.set(k.id(), r.own);
            m.s.loyalty.set(k.id(), r.own);
        }
        m.x.love.set(k.id(), r.brought);
        m.x.loyalty.set(k.id(), r.brought);
        m.s.setreturn(m.x.id(), true);
        // The default of 999 tells a missing entry from a stored 0, which the first row depends
        // on.
        EXPECT_EQ(m.s.love.get_or(k.id(), 999), r.expected) << r.own << " / " << r.brought;
        EXPECT_EQ(m.s.loyalty.get_or(k.id(), 999), r.expected) << r.own << " / " << r.brought;
        // The mirror is checked only where the merge wrote a value. In the other rows S's entry
        // was placed directly in the map, so k never had a mirror to compare.
        if (r.expected != r.own || !r.has_own) {
            EXPECT_EQ(k.relove.get_or(m.s.id(), 999), r.expected);
        }
    }
}

TEST(Setreturn, NoLoveAboveFriendshipWithinTheFamily) {
    merge_world m;
    person& sibling = m.sister_of_s();
    // The sibling loved X; S loved the sibling.
    sibling.setlove(m.x.id(), 85);
    m.s.setlove(sibling.id(), 90);

    m.s.setreturn(m.x.id(), true);

    // The ceiling is 69, and it applies in both directions: 85 felt for X and 90 felt by S both
    // end there, each in the holder's map and in its mirror.
    EXPECT_EQ(m.s.relove.get_or(sibling.id(), 0), 69);
    EXPECT_EQ(sibling.love.get_or(m.s.id(), 0), 69);
    // The record names X, because the love that was cut had been meant for the absorbed record.
    // The one for S's own love names S.
    EXPECT_TRUE(has_record(sibling, {572, sibling.id(), m.x.id()}));
    EXPECT_TRUE(has_record(m.s, {572, sibling.id(), m.x.id()}));
    EXPECT_EQ(m.s.love.get_or(sibling.id(), 0), 69);
    EXPECT_EQ(sibling.relove.get_or(m.s.id(), 0), 69);
    EXPECT_TRUE(has_record(sibling, {572, m.s.id(), sibling.id()}));
    EXPECT_TRUE(has_record(m.s, {572, m.s.id(), sibling.id()}));
}

TEST(Setreturn, APartnerFromSsFamilyIsPartedFirst) {
    merge_world m;
    person& sibling = m.sister_of_s();
    wed(m.x, sibling);
    m.x.setlove(sibling.id(), 90);

    m.s.setreturn(m.x.id(), false);

    // The parting is recorded under X's id, as it comes before the merge. Otherwise S would
    // inherit a sister as spouse.
    EXPECT_TRUE(has_record(m.x, {609, m.x.id(), sibling.id()}));
    EXPECT_TRUE(has_record(sibling, {609, m.x.id(), sibling.id()}));
    EXPECT_TRUE(has_gossip_any_life({87, m.x.id(), sibling.id()}));
    EXPECT_EQ(m.x.love.get_or(sibling.id(), 0), 69);
    EXPECT_EQ(sibling.par(), -1);
    EXPECT_EQ(m.s.par(), -1);  // nobody to bring into S's marriage
}

TEST(Setreturn, SMarriedToTheRulerStaysAndXsSpouseIsAbandoned) {
    merge_world m;
    wed(m.s, m.king);
    person& p = m.w.add(4, 40);
    wed(m.x, p);

    m.s.setreturn(m.x.id(), false);

    EXPECT_EQ(m.s.par(), m.king.id());
    EXPECT_EQ(p.par(), -1);
    EXPECT_TRUE(has_gossip_any_life({118, p.id()}));
    for (const person* who : {&m.s, &m.x, &p}) EXPECT_TRUE(has_record(*who, {578, m.x.id(), p.id(), 2}));
    // The abandoned spouse turns against both ids, the absorbed one and the one that lives on.
    EXPECT_EQ(p.getloyalty(m.x.id()), -50);
    EXPECT_EQ(p.getloyalty(m.s.id()), -50);
}

TEST(Setreturn, BothMarriedToOthers) {
    struct row {
        int x_love;
        bool tag11;
        int record;
        bool s_takes_xs_spouse;
    };
    // A deep love with tag 11 takes no draw; a cool love compares influences (equal: S keeps its spouse).
    for (const row& r : {row{80, true, 574, true}, row{50, false, 575, false}}) {
        merge_world m;
        person& q = m.w.add(4, 30);
        person& p = m.w.add(4, 40);
        wed(m.s, q);
        wed(m.x, p);
        m.x.setlove(p.id(), r.x_love);
        if (r.tag11) m.x.tags.add(11);

        m.s.setreturn(m.x.id(), false);

        person& abandoned = r.s_takes_xs_spouse ? q : p;
        // Counting, rather than looking for one match, also makes sure that the event is not
        // written twice.
        EXPECT_EQ(count_records_of_type(m.s, r.record), 1);
        EXPECT_EQ(count_records_of_type(abandoned, r.record), 1);
        EXPECT_EQ(abandoned.getloyalty(m.x.id()), -50);
        EXPECT_EQ(abandoned.getloyalty(m.s.id()), -50);
        EXPECT_EQ(abandoned.par(), -1);
        EXPECT_EQ(m.s.par(), r.s_takes_xs_spouse ? p.id() : q.id());
        if (r.s_takes_xs_spouse) {
            EXPECT_EQ(p.par(), m.s.id());
        }
    }
}

TEST(Setreturn, XMarriedWhileSIsOnlyBetrothed) {
    merge_world m;
    person& q = m.w.add(4, 20);
    person& p = m.w.add(4, 40);
    // The third argument of wed is the waiting time kept in waitm, so this is a betrothal, while
    // the call below without it is a marriage.
    wed(m.s, q, 10);
    wed(m.x, p);

    m.s.setreturn(m.x.id(), false);

    EXPECT_TRUE(has_record(q, {576, m.x.id(), p.id(), q.id()}));
    // Breaking a betrothal costs 30, less than the 50 for an abandoned spouse.
    EXPECT_EQ(q.getloyalty(m.s.id()), -30);
    EXPECT_EQ(q.par(), -1);
    EXPECT_EQ(m.s.par(), p.id());
    EXPECT_EQ(p.par(), m.s.id());
    EXPECT_EQ(m.s.waitm(), 0);
}

TEST(Setreturn, XBetrothedToTheRulerBringsTheBetrothal) {
    merge_world m;
    person& q = m.w.add(4, 20);
    wed(m.s, q, 4);
    wed(m.x, m.king, 8);

    m.s.setreturn(m.x.id(), false);

    EXPECT_EQ(m.s.par(), m.king.id());
    EXPECT_EQ(m.king.par(), m.s.id());
    // The 8 comes from X's betrothal and replaces the 4 that S was waiting with q.
    EXPECT_EQ(m.s.waitm(), 8);  // still waiting for the wedding
    EXPECT_EQ(q.par(), -1);
    EXPECT_TRUE(has_record(q, {579, m.x.id(), q.id(), 1}));
    EXPECT_EQ(q.getloyalty(m.s.id()), -30);
}

TEST(Setreturn, SeatsOfThePostAndTheRank) {
    {
        merge_world m;
        person& other = m.w.official(25, 3);  // post 25 has two seats
        world_builder::hold_post(m.s, 25, 3);
        m.s.setreturn(m.x.id(), false);
        // With another holder and S on a post of two seats, S gives up the post and the place in
        // the index. The rank case further down is different: there S stays when the seats are
        // exactly full.
        EXPECT_EQ(m.s.job(), 0);
        EXPECT_FALSE(dns::jobp.at(25).contains(m.s.id()));
        EXPECT_TRUE(dns::jobp.at(25).contains(other.id()));
    }
    {
        merge_world m;
        world_builder::hold_post(m.s, 25, 3);
        m.s.setreturn(m.x.id(), false);
        EXPECT_EQ(m.s.job(), 25);
    }
    {
        merge_world m;  // a rank of two seats held by one other is exactly full with S: S keeps it
        dns::pjobstate.at(2)[3] = 2;
        person& other = m.w.add(4);
        world_builder::hold_rank(other, 2);
        // Only the slot is set, so the index does not list S yet. The merge has to add S behind
        // the other holder.
        m.s.ni[person::slot::pjob] = 2;
        m.s.setreturn(m.x.id(), false);
        EXPECT_EQ(m.s.pjob(), 2);
        EXPECT_EQ(dns::pjobp.at(2), (std::vector<int>{other.id(), m.s.id()}));
    }
    {
        merge_world m;  // taken by another: S falls to rank 19
        person& other = m.w.add(4);
        world_builder::hold_rank(other, 2);
        m.s.ni[person::slot::pjob] = 2;
        m.s.setreturn(m.x.id(), false);
        EXPECT_EQ(m.s.pjob(), 19);
        EXPECT_EQ(dns::pjobp.at(2), (std::vector<int>{other.id()}));
    }
}

// The index rebuild lists every living holder, S included: a sole holder of a one-seat rank is counted once and
// keeps the rank, and so does S taking over the rank X held beside the ruler while the index still lists X.
TEST(Setreturn, ASoleHolderListedByTheRebuildKeepsItsRank) {
    for (int rank : {2, 10, 84}) {
        merge_world m;
        m.s.ni[person::slot::pjob] = rank;
        dns::cliveperson(false);
        // This makes sure that the index really lists S before the merge. Without it the case
        // could pass without testing a holder who is counted already.
        ASSERT_EQ(dns::pjobp.at(rank), std::vector<int>{m.s.id()});
        m.s.setreturn(m.x.id(), false);
        EXPECT_EQ(m.s.pjob(), rank);
        EXPECT_EQ(dns::pjobp.at(rank), std::vector<int>{m.s.id()}) << rank;
    }
    {
        merge_world m;
        wed(m.x, m.king);
        m.x.ni[person::slot::pjob] = 2;
        dns::cliveperson(false);
        ASSERT_EQ(dns::pjobp.at(2), std::vector<int>{m.x.id()});
        m.s.setreturn(m.x.id(), false);
        EXPECT_EQ(m.s.par(), m.king.id());
        EXPECT_EQ(m.s.pjob(), 2);
    }
    {
        merge_world m;  // another holder does take the one seat
        person& other = m.w.add(3, 30);
        other.ni[person::slot::pjob] = 2;
        m.s.ni[person::slot::pjob] = 2;
        // After the rebuild both are listed for the single seat, and it is S, the one returning,
        // who gives way.
        dns::cliveperson(false);
        m.s.setreturn(m.x.id(), false);
        EXPECT_EQ(m.s.pjob(), 19);
        EXPECT_EQ(dns::pjobp.at(2), std::vector<int>{other.id()});
    }
}

TEST(Setreturn, AReturningHeirStepsDown) {
    {
        merge_world m;  // the mother is not the ruler
        person& mother = m.w.add(4, 50);
        m.s.mo(mother.id());
        mother.cds.add(m.s.id());
        m.s.ni[person::slot::pjob] = 9;
        m.s.setreturn(m.x.id(), false);
        // Without the ruler as mother the heir's rank 9 falls to 17. A child of the ruler who
        // finds another heir in place gets 13 instead, the rank of an heir set aside.
        EXPECT_EQ(m.s.pjob(), 17);
    }
    {
        merge_world m;  // the ruler's child, with another heir
        person& heir = m.w.child(m.king, nullptr, 20, 3);
        world_builder::hold_rank(heir, 9);
        m.s.mo(m.king.id());
        m.king.cds.add(m.s.id());
        m.s.ni[person::slot::pjob] = 9;
        m.s.setreturn(m.x.id(), false);
        EXPECT_EQ(m.s.pjob(), 13);
    }
}

TEST(Setreturn, TheHigherRankComesWithTheReturn) {
    merge_world m;
    m.x.ni[person::slot::jobl] = 3;
    m.x.ni[person::slot::job] = 25;
    m.x.isgen(1);
    m.s.ni[person::slot::jobl] = 6;
    m.s.setreturn(m.x.id(), false);
    // Level 3 stands above level 6, so X's level wins and brings the post and isgen with it.
    EXPECT_EQ(m.s.jobl(), 3);
    EXPECT_EQ(m.s.job(), 25);
    EXPECT_EQ(m.s.isgen(), 1);
}

TEST(Setreturn, ThePartnerAcknowledgesTheChildItHadRefused) {
    merge_world m;
    person& r = m.w.add(4, 30);
    wed(m.s, r);
    person& child = m.w.child(m.x, nullptr, 6, 3);
    // The birth link runs both ways through mo0 and cds0 while mo stays empty. That is how a child
    // the mother has not acknowledged looks here.
    child.mo0(r.id());
    r.cds0.add(child.id());
    child.tags.add(19);

    m.s.setreturn(m.x.id(), false);

    EXPECT_FALSE(child.tags.contains(19));
    // The child passes from X to S as father. Since r is S's partner, the birth mother now takes
    // her place in mo as well.
    EXPECT_EQ(child.fa(), m.s.id());
    EXPECT_EQ(child.mo(), r.id());
    for (const person* who : {&child, &r, &m.s})
        EXPECT_TRUE(has_record(*who, {680, r.id(), m.s.id(), child.id()}));
}

TEST(Setreturn, TheAbsorbedRecordForwardsToTheOneThatContinues) {
    merge_world m;
    person& mentor = m.w.add(3, 60);
    m.x.ma(mentor.id());
    mentor.apps.add(m.x.id());
    person& child = m.w.child(m.x, nullptr, 6, 4);
    person& carrier = m.w.add(4, 25);
    carrier.par0(m.x.id());
    m.x.addhistory({500, m.x.id()});
    m.x.tags.add(3);
    m.s.tags.add(4);
    m.s.tags.add(19);
    m.x.flags.add(44);
    m.s.flags.add(50);
    m.s.age(30);
    m.x.age(47);

    m.s.setreturn(m.x.id(), false);

    EXPECT_FALSE(dns::checklive(m.x.id()));
    EXPECT_FALSE(m.x.live());
    // Old references to X can still be followed, because the retired record points to S. S itself
    // must point nowhere, or a lookup would not end there.
    EXPECT_EQ(m.x.toid(), m.s.id());
    EXPECT_TRUE(m.x.flags.contains(9));
    EXPECT_EQ(m.s.toid(), -1);
    // The age comes from X, so S jumps from 30 to 47.
    EXPECT_EQ(m.s.age(), 47);
    ASSERT_FALSE(m.s.history.empty());
    EXPECT_EQ(m.s.history.back().at(0), m.s.id());
    // S takes over X's history, and the record keeps X's id inside it.
    EXPECT_TRUE(has_record(m.s, {500, m.x.id()}));
    EXPECT_TRUE(m.s.tags.contains(3));
    EXPECT_FALSE(m.s.tags.contains(4));
    EXPECT_TRUE(m.s.tags.contains(19));  // not among the inherited tags
    // The flags are X's: the absence mark set at the start of the merge is gone when X did not carry it.
    EXPECT_EQ(m.s.flags.items(), (std::vector<int>{44}));
    EXPECT_EQ(m.s.ma(), mentor.id());
    EXPECT_TRUE(mentor.apps.contains(m.s.id()));
    // The mentor's list must swap the ids. If X stayed beside S, the mentor would have a retired
    // apprentice.
    EXPECT_FALSE(mentor.apps.contains(m.x.id()));
    EXPECT_EQ(child.fa(), m.s.id());
    EXPECT_TRUE(m.s.cds.contains(child.id()));
    // Even the link of an unfinished pregnancy or past union held in par0 by a third person is
    // turned to S.
    EXPECT_EQ(carrier.par0(), m.s.id());
}

TEST(Setreturn, ARecordCannotAbsorbItself) {
    merge_world m;
    // The absorbed record is retired and forwarded at the end, so absorbing itself would leave a
    // dead record pointing to itself. The call throws before S is harmed.
    EXPECT_THROW(m.s.setreturn(m.s.id(), false), game_error);
    EXPECT_TRUE(m.s.live());
}

}  // namespace
