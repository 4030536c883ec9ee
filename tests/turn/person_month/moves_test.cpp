// Rows 25 and 26 of the month: places and moves, a rebel's family, the rebel levies and the two rank events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

// In a stored rumour the type is the second field. The size check comes first so that a shorter
// record is passed over and not read beyond its end.
int gossip_count(int type) {
    return static_cast<int>(std::count_if(dns::gossips.begin(), dns::gossips.end(),
                                          [&](const gossiprecord& g) { return g.size() > 1 && g[1] == type; }));
}

class Moves : public piece_test {};

TEST_F(Moves, ForeignCourtRanksLiveAtTheirCourtWhateverTheBorder) {
    struct row {
        int pjob, pos, expected;
    };
    // Ranks 80, 83 and 84 belong at place 20, ranks 90 and 93 at place 30. Two rows start where
    // they belong and three elsewhere, including one at place 0.
    for (const row r : {row{80, 20, 20}, row{83, 2, 20}, row{84, 0, 20}, row{93, 8, 30}, row{90, 30, 30}}) {
        SCOPED_TRACE(std::to_string(r.pjob) + " at " + std::to_string(r.pos));
        person& p = w.add(3, 30);
        world_builder::hold_rank(p, r.pjob);
        p.pos(r.pos);
        steady_random draws({}, 0.9f);
        person_month::places_and_moves(p, m);
        EXPECT_EQ(p.pos(), r.expected);
        // Someone already at the right court gets no record at all, and someone who is moved gets
        // exactly one.
        EXPECT_EQ(count_records_of_type(p, 907), r.pos == r.expected ? 0 : 1);
        if (r.pos != r.expected) { EXPECT_TRUE(has_record(p, {907, p.rejobint(false), p.id(), r.expected})); }
    }
}

// The same three people pass through all the blocks, so each one starts from the places and
// feelings the block before it left.
TEST_F(Moves, AMarriedPersonFollowsThePartnerOrTheBelovedByLoyalty) {
    person& p = w.add(3, 30);
    person& wife = w.spouse(p);
    person& beloved = w.add(4, 28);
    beloved.pos(3);
    p.setlove(beloved.id(), 90);
    {
        // Loyal and at home with her: no draw for the beloved, nothing moves.
        p.setloyalty(wife.id(), 20, true, true);
        // The script is empty because loyalty toward the wife decides alone. The love of 90 for
        // someone in province 3 must not even lead to a draw.
        scripted_random draws({});
        EXPECT_EQ(person_month::places_and_moves(p, m), month_step::go_on);
        EXPECT_EQ(p.pos(), 0);
    }
    {
        // Loyal and she lives elsewhere: he goes to her.
        wife.pos(5);
        scripted_random draws({});
        // Following a partner ends the month, so no later row is run for someone who has just
        // moved.
        EXPECT_EQ(person_month::places_and_moves(p, m), month_step::month_ends);
        EXPECT_EQ(p.pos(), 5);
        EXPECT_TRUE(has_record(p, {493, p.rejobint(false), p.id(), 5, wife.id()}));
        // Puts the couple back together at place 0; otherwise the next block would begin with him
        // in province 5 and its move could not be told from this one.
        p.pos(0);
        wife.pos(0);
    }
    {
        // No loyalty left toward her: the beloved is followed at the 0.05 draw.
        p.setloyalty(wife.id(), 0, true, true);
        // 0.04 lies just under the 0.05 limit, so the move to the beloved succeeds with the
        // smallest margin.
        scripted_random draws({0.04});
        EXPECT_EQ(person_month::places_and_moves(p, m), month_step::month_ends);
        EXPECT_EQ(p.pos(), 3);
        EXPECT_TRUE(has_record(p, {494, p.rejobint(false), p.id(), beloved.rejobint(false), beloved.id(), 3}));
    }
}

TEST_F(Moves, TheFatherIsFollowedBeforeTheMotherWithoutADraw) {
    auto fam = w.family(1);
    person& child = *fam.children[0];
    child.age(16);
    // The parents live in different provinces, 4 and 6, so the child's new place tells which of
    // them was followed.
    fam.father->pos(4);
    fam.mother->pos(6);
    scripted_random draws({});
    EXPECT_EQ(person_month::places_and_moves(child, m), month_step::month_ends);
    EXPECT_EQ(child.pos(), 4);
    EXPECT_TRUE(has_record(child, {906, child.rejobint(false), child.id(), 4, fam.father->id()}));
    // Once the father is dead, the mother's place decides, and the child moves on from 4 to 6 in
    // the next call.
    fam.father->live(false);
    EXPECT_EQ(person_month::places_and_moves(child, m), month_step::month_ends);
    EXPECT_EQ(child.pos(), 6);
    EXPECT_TRUE(has_record(child, {906, child.rejobint(false), child.id(), 6, fam.mother->id()}));
}

TEST_F(Moves, AClanRankAloneInAProvinceGoesBackToTheCapital) {
    person& p = w.add(3, 30);
    world_builder::hold_rank(p, 11);
    p.pos(3);
    scripted_random draws({});
    // Unlike following a relative, this return leaves the month running.
    EXPECT_EQ(person_month::places_and_moves(p, m), month_step::go_on);
    EXPECT_EQ(p.pos(), 0);
    EXPECT_TRUE(has_record(p, {907, p.rejobint(false), p.id(), 0}));
}

TEST_F(Moves, ARebelSoundsOutTheFamilyOneRumourPerMemberLookedAt) {
    person& rebel = w.add(3, 30);
    world_builder::hold_rank(rebel, 20);
    {
        // Marks the family set as present although it holds nobody. The context is shared with the
        // second half, so the mark stays on when the members are added below.
        m.has_family = true;  // an empty family: nothing at all
        scripted_random draws({0.0});
        person_month::rebel_levies(rebel, m);
        EXPECT_EQ(gossip_count(145), 0);
    }
    person& loyal = w.add(3, 50);
    person& willing = w.add(4, 45);
    person& last = w.add(3, 20);
    loyal.setloyalty(rebel.id(), 60, true, true);
    for (person* x : {&loyal, &willing, &last}) m.family.add(x->id());
    // Three numbers are enough for three relatives: the loyal one, at 60, uses none, the willing
    // one uses two, and the walk stops with her.
    scripted_random draws({0.0, 0.05, -8});  // the rebel's draw, the willing one's, her loss of loyalty
    person_month::rebel_levies(rebel, m);
    // One rumour for the loyal relative and one for the willing one. The third is not looked at
    // and adds none.
    EXPECT_EQ(gossip_count(145), 2);
    EXPECT_EQ(willing.getloyalty(rebel.id()), -8);
    EXPECT_TRUE(has_record(willing, {510, willing.rejobint(false), willing.id(), rebel.id()}));
    EXPECT_FALSE(has_record_of_type(loyal, 510));
}

TEST_F(Moves, TheLevyTakesCommonersWithTheirKinAndBreaksOtherMatches) {
    // Both armies are active, so a result from army 0 alone shows that the levy stops at the first
    // one that takes him.
    dns::flags.set("rarmy0", true);
    dns::flags.set("rarmy1", true);
    struct row {
        const char* partner;
        int partner_pjob;
        int waitm;
    };
    for (const row r : {row{"commoner", -1, 0}, row{"married", 0, 0}, row{"betrothed", 0, 6}}) {
        SCOPED_TRACE(r.partner);
        person& p = w.add(3, 40);
        world_builder::hold_rank(p, -1);
        person& q = w.spouse(p);
        world_builder::hold_rank(q, r.partner_pjob);
        // Both partners carry the same count. At 0 they are married, and at 6 they are still
        // betrothed, which changes the code in the record of the broken match.
        p.waitm(r.waitm);
        q.waitm(r.waitm);
        person& son = w.child(p, &q, 18);
        world_builder::hold_rank(son, -1);
        // The daughter keeps a rank other than -1, so the levy passes her by, and her husband with
        // her although he is a commoner himself.
        person& daughter = w.child(p, &q, 16, 4);
        person& her_husband = w.add(3, 20);
        her_husband.par(daughter.id());
        daughter.par(her_husband.id());
        world_builder::hold_rank(her_husband, -1);
        const int son_title = son.rejobint(false);  // the record names him as he was
        steady_random draws({0.0}, 0.9f);  // army 0 takes him; army 1 is never tried
        person_month::rebel_levies(p, m);
        EXPECT_EQ(p.pjob(), 22);
        EXPECT_EQ(p.pos(), 2);
        EXPECT_TRUE(p.flags.contains(71));
        EXPECT_TRUE(has_record(p, {511, p.rejobint(false), p.id(), 0}));
        // A commoner partner goes along, with the same rank 22 and place 2. One of another rank
        // stays behind, and the match is dissolved before the end of the call.
        if (r.partner_pjob == -1) {
            EXPECT_EQ(q.pjob(), 22);
            EXPECT_EQ(q.pos(), 2);
            EXPECT_TRUE(has_gossip({146, q.id()}));
        } else {
            // The last field follows from waitm: 6 gives 2 for a betrothal, 0 gives 3 for a
            // marriage. Both partners receive the identical record.
            const std::vector<int> broken{275, p.id(), q.rejobint(false), q.id(), r.waitm >= 1 ? 2 : 3};
            EXPECT_TRUE(has_record(q, broken));
            EXPECT_TRUE(has_record(p, broken));
            EXPECT_EQ(p.par(), -1);
            EXPECT_EQ(q.pjob(), 0);
        }
        EXPECT_EQ(son.pjob(), 22);
        EXPECT_EQ(son.pos(), 2);
        EXPECT_TRUE(has_record(son, {277, son_title, son.id(), p.id()}));
        EXPECT_TRUE(has_record(p, {277, son_title, son.id(), p.id()}));
        // A descendant who is no commoner stays, and so does her husband.
        EXPECT_EQ(daughter.pjob(), 0);
        EXPECT_EQ(her_husband.pjob(), -1);
        EXPECT_EQ(her_husband.pos(), 0);
    }
}

TEST_F(Moves, AHouseholdPostForALowBornYouthAndTheForeignLadysMark) {
    person& old = w.add(3, 31);
    world_builder::hold_rank(old, -2);
    {
        // At 31 he is past the age for a post, and the empty script shows that this is settled
        // before any draw.
        scripted_random draws({});
        person_month::rebel_levies(old, m);
        EXPECT_EQ(old.job(), 0);
    }
    person& young = w.add(3, 18);
    world_builder::hold_rank(young, -2);
    young.tags.add(14);
    young.tags.add(16);
    {
        // The second number chooses the post: 6.5 is cut down to 6, which then appears both as the
        // job and in the record.
        steady_random draws({0.0, 6.5}, 0.9f);
        person_month::rebel_levies(young, m);
        EXPECT_EQ(young.job(), 6);
        EXPECT_TRUE(has_record(young, {512, young.id(), 6}));
    }
    person& lady = w.add(4, 25);
    world_builder::hold_rank(lady, 85);
    // The draw succeeds in both months, but the mark set in the first keeps the second from adding
    // another record.
    for (int month = 0; month < 2; ++month) {
        scripted_random draws({0.0});
        person_month::rebel_levies(lady, m);
    }
    EXPECT_TRUE(lady.flags.contains(54));
    EXPECT_EQ(count_records_of_type(lady, 683), 1);
}

}  // namespace
