// Rows 30 and 31 of the month: a false parent finding out, and a chance acquaintance.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixtures/queued_random.h"
#include "fixtures/records.h"
#include "fixtures/scripted_random.h"
#include "fixtures/steady_random.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "turn/person_month/piece_fixture.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"

namespace {

using person_month::month_context;
using person_month::month_step;

// Builds a household in which the family's recorded parents and the child's birth parents can
// differ, and leaves the fixture world in charge of everyone in it.
class Parentage : public piece_test {
protected:
    // A child of a married couple whose birth father (or mother) is someone else.
    struct household {
        // These are references to persons in the world, so a change made by the piece under test
        // shows here at once, with no need to look anyone up again.
        person& child;
        person& father;
        person& mother;
        person& birth;
    };
    household with_false(bool father_false) {
        auto fam = w.family(1);
        person& child = *fam.children[0];
        child.age(18);
        person& birth = w.add(father_false ? 3 : 4, 45);
        if (father_false) {
            // Only the birth link is changed. The child's fa and mo still name the married couple,
            // and the difference between fa0 and fa is what makes the father a false one.
            child.fa0(birth.id());
        } else {
            child.mo0(birth.id());
        }
        return {child, *fam.father, *fam.mother, birth};
    }
};

TEST_F(Parentage, AgreeingParentsAreNeverTouched) {
    for (bool recorded : {false, true}) {
        auto fam = w.family(1);
        person& child = *fam.children[0];
        // Agreement comes in two forms: no birth parents entered separately, or birth parents
        // entered who are the same two people. Both must leave every history empty.
        if (recorded) {
            child.fa0(child.fa());
            child.mo0(child.mo());
        }
        scripted_random draws({0.0});  // suspicion's draw; the disclosure finds nothing false
        EXPECT_EQ(person_month::false_parent(child, m), month_step::go_on);
        EXPECT_TRUE(child.history.empty());
        EXPECT_TRUE(fam.father->history.empty());
    }
    EXPECT_TRUE(dns::gossips.empty());
}

TEST_F(Parentage, WithBothLinksFalseTheMotherSuspectsOnEqualInfluence) {
    household h = with_false(true);
    person& other_mother = w.add(4, 45);
    // Adds a false mother to the false father, so either spouse could be the one to suspect.
    h.child.mo0(other_mother.id());
    // Equal influence of 300 on both sides is the tie, and the mother is the one who comes first
    // in it.
    h.father.eff = 300;
    h.mother.eff = 300;
    scripted_random draws({0.0});
    person_month::false_parent(h.child, m);
    const std::vector<int> suspected{765, h.mother.rejobint(false), h.mother.id(), h.child.id(), h.father.id()};
    // All three family members get the same record, although only the mother's loyalty toward the
    // child is checked for a drop below zero.
    for (person* x : {&h.child, &h.father, &h.mother}) EXPECT_TRUE(has_record(*x, suspected));
    EXPECT_TRUE(has_gossip({148, h.mother.id(), h.child.id()}));
    EXPECT_LT(h.mother.getloyalty(h.child.id()), 0);
}

TEST_F(Parentage, TheBirthParentUnderAnotherRecordDoesNothing) {
    household h = with_false(true);
    // The ids of the recorded father and the birth father still differ, but oid now ties them to
    // one person. The comparison has to take this into account, or a man would be deceived by
    // himself.
    h.father.oid(h.birth.id());
    scripted_random draws({0.0, 0.9, 0.9});
    EXPECT_EQ(person_month::false_parent(h.child, m), month_step::go_on);
    EXPECT_TRUE(h.child.history.empty());
    EXPECT_TRUE(dns::gossips.empty());
}

TEST_F(Parentage, ADeceivedClanFatherHasTheMotherAccusedByAnOfficialWhoDislikesHer) {
    household h = with_false(true);
    world_builder::hold_rank(h.father, 11);
    // Takes the post from the job table, so the two officials hold one that belongs to that group
    // and differ only in how they regard the mother.
    const int post = dns::jobc[10].at(0).at(0);
    person& friendly = w.official(post, 3);
    person& cold = w.official(post, 3);
    // 11 and 10 lie on either side of the limit: at 10 an official is cool enough to accuse her,
    // at 11 he is not.
    friendly.setloyalty(h.mother.id(), 11, true, true);
    cold.setloyalty(h.mother.id(), 10, true, true);
    scripted_random draws({0.9, 0.0});  // no suspicion; the disclosure's first draw
    EXPECT_EQ(person_month::false_parent(h.child, m), month_step::go_on);
    ASSERT_EQ(dns::apply[0].size(), 1u);
    // The fields are the type, the accuser, the accused mother, a 1 and the child.
    EXPECT_EQ(dns::apply[0][0], (applyrecord{28, cold.id(), h.mother.id(), 1, h.child.id()}));
    // Nothing comes out yet: the month goes on and the accusation is only filed, so the child's
    // history stays empty.
    EXPECT_TRUE(h.child.history.empty());
}

TEST_F(Parentage, AFalseMotherComesOutDespiteForgivenessAndDisownsOrForgives) {
    struct row {
        int loyalty;
        bool tag21;
        bool disowned;
    };
    // Loyalty alone decides here. At 49 the child is disowned even with tag 21 already held, and
    // at 50 it is forgiven without having it.
    for (const row r : {row{49, true, true}, row{50, false, false}}) {
        SCOPED_TRACE(r.loyalty);
        household h = with_false(false);
        h.child.blacknum(60);
        h.child.pre(40.0f);
        if (r.tag21) h.child.tags.add(21);
        h.mother.setloyalty(h.child.id(), r.loyalty, true, true);
        h.mother.setlove(h.father.id(), 90);  // her love keeps the marriage
        steady_random draws({}, 0.9f);
        // The extra draw keeps the queue aligned. A child with tag 21 skips suspicion, so a number
        // left there for it would be used up by the disclosure.
        if (!r.tag21) draws.push(0.9);  // suspicion, skipped for a forgiven child
        draws.push(0.9);
        draws.push(0.0);
        EXPECT_EQ(person_month::false_parent(h.child, m), month_step::month_ends);
        EXPECT_TRUE(has_gossip({156, h.mother.id(), h.child.id()}));
        EXPECT_TRUE(has_record(h.father, {766, h.mother.rejobint(false), h.mother.id(), h.child.id(), h.father.id()}));
        // The love of 90 set above holds the couple together even though the secret is out, so
        // only the tie to the child is at stake.
        EXPECT_EQ(h.mother.par(), h.father.id());
        if (r.disowned) {
            // Disowning cuts the tie from both ends, the child's mo and the mother's list of
            // children.
            EXPECT_EQ(h.child.mo(), -1);
            EXPECT_FALSE(h.mother.cds.contains(h.child.id()));
            // The bad name grows by 50, from 60 to 110, and prestige falls by 30, from 40 to 10.
            // Forgiveness costs only 10 prestige, leaving 30.
            EXPECT_EQ(h.child.blacknum(), 110);
            EXPECT_FLOAT_EQ(h.child.pre(), 10.0f);
            EXPECT_TRUE(has_record(h.father, {769, h.mother.id(), h.child.id()}));
        } else {
            EXPECT_EQ(h.child.mo(), h.mother.id());
            // Forgiveness leaves tag 21 behind, the same mark that makes a later suspicion skip
            // this child.
            EXPECT_TRUE(h.child.tags.contains(21));
            EXPECT_FLOAT_EQ(h.child.pre(), 30.0f);
            EXPECT_TRUE(has_record(h.child, {768, h.child.id(), h.mother.id()}));
        }
    }
}

class Acquaintance : public Parentage {
protected:
    void place_list(int pos, std::vector<int> ids) {
        // The list of people at a place is kept apart from each person's own pos, so a test has to
        // fill it itself. It takes over the vector and replaces whatever was listed there.
        dns::posperson.set(pos, std::make_shared<std::vector<int>>(std::move(ids)));
    }
    static bool met_anyone(const person& p) {
        // Covers the seven record types from 770 to 776, so one call can rule out every outcome of
        // a meeting.
        for (int t = 770; t <= 776; ++t)
            if (has_record_of_type(p, t)) return true;
        return false;
    }
};

TEST_F(Acquaintance, AloneAtAPlaceTheWorldProvidesSomeoneAndNotAcrossTheBorder) {
    for (int pos : {4, 20}) {
        SCOPED_TRACE(pos);
        person& p = w.add(3, 25);
        p.pos(pos);
        place_list(pos, {p.id()});
        const size_t before = dns::persons.size();
        queued_random draws({0.0f});
        person_month::acquaintance(p, m);
        ASSERT_EQ(dns::persons.size(), before + 1);
        // The new person is taken from the end of the list of the living, where the latest arrival
        // stands.
        const int newcomer = dns::liveperson.back();
        // For someone at place 20 the newcomer appears at 2, on the near side of the border. The
        // two are then not in the same place, so no meeting may follow.
        EXPECT_EQ(dns::person_at(newcomer).pos(), pos == 20 ? 2 : pos);
        if (pos == 20) { EXPECT_FALSE(met_anyone(p)); }
    }
}

TEST_F(Acquaintance, AnyFeelingTowardTheOtherAndPostNineStopTheMeeting) {
    person& p = w.add(3, 25);
    person& k = w.add(4, 24);
    place_list(0, {p.id(), k.id()});
    // Any value other than 0 counts as knowing each other already, whether liking or dislike, so
    // both signs are tried with three choices of j.
    for (int loyalty : {5, -5})
        for (int j : {1, 5, 11}) {
            SCOPED_TRACE(std::to_string(loyalty) + " j " + std::to_string(j));
            p.setloyalty(k.id(), loyalty, true, true);
            // The first number lets the stage run, the second picks index 1 of the place's list,
            // which is k, and the third is j.
            scripted_random draws({0.0, 1, static_cast<double>(j)});
            person_month::acquaintance(p, m);
            EXPECT_FALSE(met_anyone(p));
        }
    // With this post the meeting stops earlier: the script below has no third number, as the kind
    // of meeting is not drawn any more.
    world_builder::hold_post(p, 9, 0);
    scripted_random draws({0.0, 1});
    person_month::acquaintance(p, m);
    EXPECT_FALSE(met_anyone(p));
}

TEST_F(Acquaintance, AFirstMeetingIsRecordedOnBoth) {
    person& p = w.add(3, 25);
    person& k = w.add(4, 15);  // too young to be loved: no love draws
    place_list(0, {p.id(), k.id()});
    steady_random draws({0.0, 1, 0, 4, 10}, 0.9f);
    person_month::acquaintance(p, m);
    // The record is the same on both sides, with p named first, so k's copy is not turned round to
    // begin with her.
    const std::vector<int> met{770, p.rejobint(false), p.id(), 4, k.rejobint(false), k.id()};
    EXPECT_TRUE(has_record(p, met));
    EXPECT_TRUE(has_record(k, met));
    EXPECT_GT(p.getloyalty(k.id()), 0);
}

}  // namespace
