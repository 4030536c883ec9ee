// Rows 32 to 34 of the month: the loved list and the war resets, a lover's month, a cooling betrothal and a
// quarrel with a rival.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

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

// Follows a person's affections through the month: loved_list gathers the loved ones into m.loved,
// lovers_month picks one of them and plays out a meeting, and betrothal_and_rival deals with a
// cooling betrothal and quarrels. Most lovers_month tests fill m.loved by hand, so the meeting is
// tested apart from how the list is built. Its first draw is an index into that list, here 0 for a
// single lover, and the second decides whether they meet in secret, as 0.0 does and 0.5 does not.
// What follows depends on place, marriage and feelings.
class Lovers : public piece_test {
protected:
    // Builds the body shared by several of the records: the type, then rank number and id of p,
    // then those of l. The order carries meaning, so swapping p and l describes a different event.
    std::vector<int> standard(const person& p, const person& l, int type) {
        return {type, p.rejobint(false), p.id(), l.rejobint(false), l.id()};
    }
};

// The bound of 70 is inclusive: 70 is listed and 69 is not. The dead woman at 90 and the ruler at
// 100 are dropped in spite of stronger feelings, while a spouse counts like anyone else.
TEST_F(Lovers, TheLovedListHoldsLivingLovesOfSeventyButNeverTheRuler) {
    person& p = w.add(3, 30);
    person& wife = w.spouse(p);
    person& at70 = w.add(4, 25);
    person& at69 = w.add(4, 25);
    person& dead = w.add(4, 25);
    dead.live(false);
    for (auto [who, v] : std::initializer_list<std::pair<person*, int>>{
             {&wife, 80}, {&at70, 70}, {&at69, 69}, {&dead, 90}, {&king, 100}})
        p.setlove(who->id(), v);
    scripted_random draws({});
    person_month::loved_list(p, m);
    EXPECT_TRUE(m.has_loved);
    EXPECT_EQ(m.loved, (std::vector<int>{wife.id(), at70.id()}));
}

// Rank 83 makes the beloved foreign. An official at jobl 3 breaks with her, love falling from 90
// to 10 with record 795, while a person without office keeps the 90.
TEST_F(Lovers, AtWarOnlyOfficeOrClanBreaksWithAForeignBelovedWhoStaysOnTheList) {
    dns::flags.set("war0", true);
    for (int jobl : {0, 3}) {
        SCOPED_TRACE(jobl);
        person& p = jobl ? w.official(30, jobl) : w.add(3, 30);
        person& foreign = w.add(4, 25);
        world_builder::hold_rank(foreign, 83);
        p.setlove(foreign.id(), 90);
        person_month::loved_list(p, m);
        // She is listed even when love has just dropped to 10, below the 70 needed to enter. As m
        // is shared by both passes, finding one id also shows that the list is rebuilt on each
        // call.
        EXPECT_EQ(m.loved, std::vector<int>{foreign.id()});
        const bool broke = jobl > 0;
        EXPECT_EQ(p.getlove(foreign.id()), broke ? 10 : 90);
        EXPECT_EQ(has_record(foreign, {795, p.rejobint(false), p.id(), foreign.rejobint(false), foreign.id()}), broke);
    }
}

TEST_F(Lovers, NoLoversMonthBeforeEighteen) {
    person& p = w.add(3, 17);
    // Filled by hand, so an empty list cannot be why nothing happens; the age of 17 is.
    m.loved = {w.add(4, 17).id()};
    scripted_random draws({});
    person_month::lovers_month(p, m);
    EXPECT_TRUE(p.history.empty());
}

// Loyalty of -5 toward the lover turns the meeting into disgrace for p alone: record 912, gossip,
// and the drawn 3 added as scheming. The lover's history stays empty.
TEST_F(Lovers, AHostileLoverOnlyEverBringsShame) {
    person& p = w.add(3, 30);
    person& l = w.add(4, 28);
    p.setloyalty(l.id(), -5, true, true);
    m.loved = {l.id()};
    scripted_random draws({0, 0.0, 3});
    person_month::lovers_month(p, m);
    EXPECT_EQ(history_bodies(p), (std::vector<std::vector<int>>{standard(p, l, 912)}));
    EXPECT_TRUE(l.history.empty());
    EXPECT_EQ(p.blacknum(), 3);
    EXPECT_TRUE(has_gossip({70, p.id(), l.id()}));
}

// The lover's 100 for someone else keeps her love and loyalty toward p at 0. The meeting is still
// recorded on both sides, as 777 with the drawn 2 for p and as 893, ids swapped, for her.
TEST_F(Lovers, ASecretMeetingWithAHeartGivenElsewhereChangesNothing) {
    person& p = w.add(3, 30);
    person& l = w.add(4, 28);
    person& other = w.add(3, 29);
    l.setlove(other.id(), 100);
    m.loved = {l.id()};
    scripted_random draws({0, 0.0, 2});
    person_month::lovers_month(p, m);
    EXPECT_TRUE(has_record(p, {777, p.id(), l.id(), 2}));
    EXPECT_TRUE(has_record(l, {893, l.id(), p.id()}));
    EXPECT_EQ(l.getlove(p.id()), 0);
    EXPECT_EQ(l.getloyalty(p.id()), 0);
}

TEST_F(Lovers, AMarriedCoupleMeetsOpenlyWithoutTheAffairsRecords) {
    person& p = w.add(3, 30);
    person& l = w.spouse(p);
    l.age(28);
    p.setlove(l.id(), 80);
    l.setlove(p.id(), 80);
    l.setloyalty(p.id(), 20, true, true);
    m.loved = {l.id()};
    // the pick; not in secret; no closeness; intimacy; k; the pregnancy's two draws; then the reactions
    steady_random draws({0, 0.5, 0.5, 0.0, 3, 0.0, 0.0}, 0.9f);
    person_month::lovers_month(p, m);
    std::vector<int> record = standard(p, l, 792);
    // The 3 drawn as k closes the record, after the shared part built by standard.
    record.push_back(3);
    EXPECT_TRUE(has_record(p, record));
    EXPECT_TRUE(has_record(l, record));
    EXPECT_FALSE(p.flags.contains(59));
    EXPECT_FALSE(has_gossip({83, p.id(), l.id()}));
    // A married couple's child: the pregnancy is not marked as an affair's.
    EXPECT_TRUE(l.flags.contains(10));
    EXPECT_FALSE(l.flags.contains(1));
}

// Place 4 keeps the two apart, so no meeting can happen. p's whole history is the one record 780,
// and the lover's love drops from 65 to 60.
TEST_F(Lovers, AFailedLetterFromAfarStillWritesTheLongingButNoReaction) {
    person& p = w.add(3, 30);
    person& l = w.add(4, 28);
    l.pos(4);
    l.setlove(p.id(), 65);
    m.loved = {l.id()};
    scripted_random draws({0, 0.5, 0.5, 0.0});
    person_month::lovers_month(p, m);
    EXPECT_EQ(history_bodies(p), (std::vector<std::vector<int>>{standard(p, l, 780)}));
    EXPECT_EQ(l.getlove(p.id()), 60);
}

// Two side effects of p's affair on the partner, each tried just inside and outside its limit. An
// admirer at love 80 acts with blacknum 20 but not with 0. The partner, whose love for p is 100,
// turns jealous on a draw of 0.49 but not on 0.5.
TEST_F(Lovers, ThePartnersAdmirerAndJealousy) {
    struct row {
        int admirer_blacknum;
        double jealousy_draw;
        bool admirer, jealous;
    };
    for (const row r : {row{20, 0.49, true, true}, row{0, 0.5, false, false}}) {
        SCOPED_TRACE(r.admirer_blacknum);
        person& p = w.add(3, 30);
        person& partner = w.spouse(p);
        person& l = w.add(4, 28);
        person& admirer = w.add(3, 35);
        admirer.setlove(partner.id(), 80);
        admirer.blacknum(r.admirer_blacknum);
        partner.setlove(p.id(), 100);
        m.loved = {l.id()};
        // the pick; a secret meeting (k 2); no rival of the heart; L has no partner: no 0.7 draw needed
        steady_random draws({0, 0.0, 2, 0.9, 0.99}, 0.9f);
        // This draw is taken only when the admirer acts, and it comes before the jealousy draw.
        // Left out, the 0.49 would be spent on the admirer.
        if (r.admirer) draws.push(0);  // the partner's warmth toward the admirer
        draws.push(r.jealousy_draw);
        person_month::lovers_month(p, m);
        EXPECT_EQ(has_record(partner, {911, admirer.rejobint(false), admirer.id(), partner.rejobint(false),
                                       partner.id(), p.id(), l.rejobint(false), l.id()}),
                  r.admirer);
        EXPECT_EQ(has_record(p, {909, partner.rejobint(false), partner.id(), p.id(), l.rejobint(false), l.id()}),
                  r.jealous);
    }
}

// The limit is strict: at 30 the partner's love is still enough, at 29 p cools from 50 to 45 and
// gets record 913. The partner's own history stays empty.
TEST_F(Lovers, ABetrothedPersonCoolsTowardAPartnerWhoCaresLittle) {
    for (int love : {30, 29}) {
        SCOPED_TRACE(love);
        person& p = w.add(3, 20);
        person& q = w.add(4, 20);
        p.par(q.id());
        q.par(p.id());
        p.waitm(6);
        q.setlove(p.id(), love);
        p.setlove(q.id(), 50);
        p.cha(3);  // no quarrel either
        scripted_random draws({0.0});
        person_month::betrothal_and_rival(p, m);
        EXPECT_EQ(p.getlove(q.id()), love < 30 ? 45 : 50);
        EXPECT_EQ(has_record(p, {913, p.rejobint(false), p.id(), q.id()}), love < 30);
        EXPECT_TRUE(q.history.empty());
    }
}

// Loyalty of -10 is not yet dislike enough; -11 is. With p at jobl 3, a rival whose family stands
// at 5 or has no office (0) can be quarrelled with, but one at 3 or 2 cannot, so an equal is
// barred as well.
TEST_F(Lovers, ARivalNeedsRealDislikeAndAFamilyNotAboveThePerson) {
    struct row {
        int value;
        int head_jobl;
        bool quarrel;
    };
    const row rows[] = {{-10, 5, false}, {-11, 5, true}, {-11, 0, true}, {-11, 3, false}, {-11, 2, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.value) + " head " + std::to_string(r.head_jobl));
        person& p = w.official(30, 3, 3, 25);
        person& o = r.head_jobl ? w.official(31, r.head_jobl, 3, 27) : w.add(3, 27);
        p.setloyalty(o.id(), r.value, true, true);
        steady_random draws({0.0}, 0.9f);
        if (r.value <= -11) draws.push(0.0);  // the rival's own draw
        person_month::betrothal_and_rival(p, m);
        EXPECT_EQ(has_record(p, {784, p.rejobint(false), p.id(), o.rejobint(false), o.id()}), r.quarrel);
        EXPECT_EQ(has_gossip({151, o.id(), p.id()}), r.quarrel);
    }
}

// A lead of exactly 10 is not enough. At 20 against 30.5 the record is 783, the gossip puts p
// first and p's loyalty sinks below -20. At 20 against 30 it is 784 with the names the other way
// round, and loyalty does not sink. Both leads are exact in float, so the second really does test
// the boundary.
TEST_F(Lovers, TheMoreGiftedRivalIsNamedSecond) {
    for (float lead : {10.5f, 10.0f}) {
        SCOPED_TRACE(lead);
        // Sisters: one family head answers for both, so the families stay out of it.
        auto fam = w.family(2);
        person& p = *fam.children[0];
        person& o = *fam.children[1];
        for (person* x : {&p, &o}) {
            x->age(25);
            x->sex(4);
        }
        p.skill1(20.0f);
        o.skill1(20.0f + lead);
        p.setloyalty(o.id(), -20, true, true);
        steady_random draws({0.0, 0.0}, 0.9f);
        person_month::betrothal_and_rival(p, m);
        const bool gifted = lead > 10.0f;
        EXPECT_EQ(has_gossip({151, p.id(), o.id()}), gifted);
        EXPECT_EQ(has_gossip({151, o.id(), p.id()}), !gifted);
        EXPECT_EQ(has_record(o, {gifted ? 783 : 784, p.rejobint(false), p.id(), o.rejobint(false), o.id()}), true);
        EXPECT_EQ(p.getloyalty(o.id()) < -20, gifted);
    }
}

}  // namespace
