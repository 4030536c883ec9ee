/*
 * Checks how rank, post and palace rank are set and lost, and what each change sets off. The plain
 * setters jobl, job and pjob already have effects of their own, such as a first meeting with the
 * ruler, jealous siblings or a new face label. changejob builds on them by also fitting the place,
 * the general mark and the rank to the post and keeping the table of holders in step. lostjob and
 * lostjobwithmoney add loyalty losses and confiscation. A smaller rank number means a higher rank,
 * and many effects need a ruler to exist first.
 */
#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scene_stage.h"
#include "fixtures/scripted_random.h"
#include "fixtures/world_builder.h"
#include "platform/ui/stage.h"
#include "shell/resources.h"
#include "shell/screen_calls.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

TEST(RankSetter, LosingARankIsRemembered) {
    world_builder w;
    person& p = w.add();
    // Going from no rank to no rank is no loss. The flag appears only once a real rank, here 7,
    // drops to 0.
    p.jobl(0);
    EXPECT_FALSE(p.flags.contains(72));
    p.jobl(7);
    p.jobl(0);
    EXPECT_TRUE(p.flags.contains(72));
    EXPECT_TRUE(p.oc());
}

TEST(RankSetter, TheFirstMeetingWithTheRulerHappensOnce) {
    world_builder w;
    person& king = w.ruler();
    person& p = w.add();
    king.didsave = {p.id()};
    p.jobl(3);
    EXPECT_TRUE(p.flags.contains(0));
    EXPECT_EQ(p.ben(), king.id());  // the ruler once saved this person
    EXPECT_EQ(last_record(p), (std::vector<int>{889, p.rejobint(false), p.id(), king.id()}));
    // The saved person and the empty ben are set up afresh, so a second meeting would show in ben.
    // Flag 0 is already set, and neither a repeated rank nor a higher one brings another meeting.
    king.didsave = {p.id()};
    p.ben(-1);
    p.jobl(3);
    p.jobl(2);
    EXPECT_EQ(p.ben(), -1);
    EXPECT_EQ(p.history.size(), 1u);
}

TEST(RankSetter, NoMeetingInTheEditorOrWithoutARulerOrBelowRankFive) {
    world_builder w;
    person& p = w.add();
    p.jobl(2);  // no ruler yet
    EXPECT_FALSE(p.flags.contains(0));
    w.ruler();
    // A ruler now exists, but rank 6 is too low for a meeting.
    p.jobl(6);
    EXPECT_FALSE(p.flags.contains(0));
    // Rank 1 is high enough for a meeting and the ruler exists, so it is the editor switch that
    // prevents it.
    dns::onedit = true;
    p.jobl(1);
    EXPECT_FALSE(p.flags.contains(0));
}

TEST(RankSetter, AFormerLifesLoyaltyReturns) {
    world_builder w;
    person& king = w.ruler();
    person& past = w.add();
    past.live(false);
    past.loyalty.set(king.id(), 50);  // shown 80
    person& p = w.add();
    p.pastlife(past.id());
    // Rank 4 brings the meeting with the ruler, and with it the loyalty of the person named in
    // pastlife: stored 50, shown 80.
    p.jobl(4);
    EXPECT_EQ(last_record(p), (std::vector<int>{882, p.rejobint(false), p.id(), king.id()}));
    EXPECT_EQ(p.getloyalty(king.id()), 80);
}

TEST(OfficeSetter, ARiseStirsEligibleSiblings) {
    world_builder w;
    person& king = w.ruler();
    auto fam = w.family(3);
    person& riser = *fam.children[0];
    person& jealous = *fam.children[1];
    person& queen = *fam.children[2];
    // All three get the same age and blacknum, so the queen's different outcome comes from her
    // marriage to the ruler.
    for (person* s : {&riser, &jealous, &queen}) {
        s->age(25);
        s->blacknum(100);
    }
    queen.par(king.id());
    king.par(queen.id());
    {
        // The draws are used up in the order of the siblings. The inner block ends this script
        // before the empty one below takes over.
        scripted_random draws({0.5, -9, 0.5});  // jealous: draw and loss; the ruler's wife: a draw, no loss
        riser.job(24);
    }
    EXPECT_EQ(riser.job(), 24);
    EXPECT_EQ(jealous.loyalty.get_or(riser.id(), 0), -9);
    ASSERT_EQ(jealous.history.size(), 1u);
    EXPECT_EQ(last_record(jealous)[0], 525);
    EXPECT_EQ(last_record(jealous)[2], jealous.id());
    EXPECT_EQ(last_record(jealous)[4], riser.id());
    // The quarrel also becomes gossip, naming the one who rose before the one who is jealous.
    EXPECT_EQ(dns::gossips.back(), (std::vector<int>{6, 101, riser.id(), jealous.id()}));
    EXPECT_TRUE(queen.history.empty());
    EXPECT_EQ(queen.loyalty.get_or(riser.id(), 0), 0);

    // The same post again, a fall, or the throne stir nobody.
    scripted_random none({});
    riser.job(24);
    riser.job(34);
    riser.job(1);
    EXPECT_EQ(jealous.history.size(), 1u);
}

TEST(OfficeSetter, RefreshesTheFaceLabelWithAController) {
    world_builder w;
    scene_stage s;
    person& p = w.add();
    // The label is looked up by this path: a child of the canvas named "face" plus the person's
    // id, with a "text1" child inside.
    platform::ui::view& line = platform::ui::stage::current().canvas().add_child("face" + std::to_string(p.id()))
                                   .add_child("text1");
    line.add_text();
    line.set_text("old");
    // Without root0 the post changes but the label keeps its old text.
    p.job(6);
    EXPECT_EQ(line.text_value(), "old");
    dns::root0 = true;
    p.job(12);
    EXPECT_EQ(line.text_value(), p.rejobints(false));
    // Reset so that the next check proves that pjob refreshes the label too, and not just job.
    line.set_text("old");
    p.pjob(12);
    EXPECT_EQ(line.text_value(), p.rejobints(false));
}

TEST(PalaceRankSetter, APunishmentRankIsRemembered) {
    world_builder w;
    person& p = w.add();
    p.pjob(0);
    p.pjob(5);
    EXPECT_FALSE(p.flags.contains(26));
    // Negative palace ranks are the punishments. The move from 0 to 5 left the flag unset, while
    // -5 sets it.
    p.pjob(-5);
    EXPECT_TRUE(p.flags.contains(26));
    EXPECT_EQ(p.pjob(), -5);
}

TEST(ChangeJob, PlaceAndLadderFollowThePost) {
    world_builder w;
    w.ruler();
    struct row {
        int job, pos, isgen, jobl;
    };
    for (const row r : {row{300, 1, 0, 3}, row{1005, 8, 0, 9}, row{2003, 2, 1, 7}, row{2101, 8, 1, 3},
                        row{150, 0, 1, 7}, row{24, 0, 0, 2}}) {
        SCOPED_TRACE(r.job);
        person& p = w.add();
        // No row expects place 5 or mark 3, so a value that changejob failed to write would show
        // up, even where the expected result is 0.
        p.pos(5);
        p.isgen(3);
        // Read before the change, because the record carries the old title as well as the new one.
        const int before = p.rejobint(false);
        p.changejob(r.job);
        EXPECT_EQ(p.job(), r.job);
        EXPECT_EQ(p.jobl(), r.jobl);
        EXPECT_EQ(p.pos(), r.pos);
        EXPECT_EQ(p.isgen(), r.isgen);
        EXPECT_EQ(last_record(p), (std::vector<int>{9, p.id(), before, p.rejobint(false)}));
        EXPECT_EQ(dns::rejobp(r.job), p.id());
    }
    // An army post beyond the chart's templates is bad data.
    person& p = w.add();
    // The refusal leaves the person without a post, as the next line confirms.
    EXPECT_THROW(p.changejob(2005), game_error);
    EXPECT_EQ(p.job(), 0);
}

TEST(ChangeJob, LeavingAndReRegistering) {
    world_builder w;
    w.ruler();
    person& p = w.official(25, 3);
    person& q = w.official(25, 3);
    p.pos(4);
    p.changejob(-1);  // out and in again: the freed place is taken again
    // p stands ahead of q again, so re-registering takes back the freed place instead of going to
    // the end.
    EXPECT_EQ(dns::jobp.at(25).items(), (std::vector<int>{p.id(), q.id()}));
    EXPECT_TRUE(p.history.empty());
    EXPECT_EQ(p.pos(), 4);

    p.changejob(0);  // leaves the post, keeps the rank
    EXPECT_EQ(p.job(), 0);
    EXPECT_EQ(p.jobl(), 3);
    EXPECT_EQ(last_record(p)[0], 9);
    // The title is not 0 because rank 3 remains. For q below, who loses post and rank together,
    // the new title is 0.
    EXPECT_NE(last_record(p)[3], 0);
    EXPECT_EQ(dns::jobp.at(25).items(), std::vector<int>{q.id()});

    q.changejob(-2);  // loses both
    EXPECT_EQ(q.jobl(), 0);
    EXPECT_EQ(last_record(q)[3], 0);
    // q was the last holder, so the post has no entry left in the table.
    EXPECT_FALSE(dns::jobcontain(25));
    EXPECT_TRUE(q.flags.contains(72));
}

TEST(ClanRank, SpouseAndChildrenFollowUnlessRankedHigher) {
    world_builder w;
    person& p = w.add();
    person& wife = w.spouse(p);
    person& a = w.child(p, &wife);
    person& b = w.child(p, &wife);
    // Rank 10 is above the 17 a child would receive, so b must keep it.
    w.hold_rank(b, 10);
    person& c = w.child(p, &wife);
    c.live(false);
    p.changepjob11();
    EXPECT_EQ(p.pjob(), 11);
    EXPECT_EQ(wife.pjob(), 16);
    EXPECT_EQ(a.pjob(), 17);
    EXPECT_EQ(b.pjob(), 10);
    EXPECT_EQ(c.pjob(), 17);  // alive or not

    person& q = w.add();
    person& betrothed = w.spouse(q);
    // A running wait makes this spouse only betrothed, and the rank does not pass to her.
    betrothed.waitm(3);
    q.changepjob11();
    EXPECT_EQ(betrothed.pjob(), 0);
}

TEST(LostJob, LossBySourceOfStanding) {
    world_builder w;
    person& king = w.ruler();
    person& ranked = w.add();
    // Written straight into the slot, since jobl(4) would also set off the first meeting with the
    // ruler.
    ranked.ni[person::slot::jobl] = 4;
    // The argument decides who is resented: -1 the ruler, a person's id that person, and -2
    // nobody.
    ranked.lostjob(-1);
    EXPECT_EQ(ranked.loyalty.get_or(king.id(), 0), -40);
    EXPECT_EQ(ranked.jobl(), 0);
    EXPECT_TRUE(ranked.flags.contains(72));

    person& minister = w.official(24, 2);
    person& accuser = w.add();
    minister.lostjob(accuser.id());
    EXPECT_EQ(minister.loyalty.get_or(accuser.id(), 0), -99);
    EXPECT_EQ(minister.job(), 0);

    person& quiet = w.official(305, 9);
    quiet.lostjob(-2);
    EXPECT_EQ(quiet.job(), 0);
    EXPECT_TRUE(quiet.loyalty.empty());

    // A palace rank is no post: dismissal costs nothing and leaves the rank.
    person& lady = w.add(4);
    w.hold_rank(lady, 12);
    lady.lostjob(-1);
    EXPECT_EQ(lady.pjob(), 12);
    EXPECT_EQ(lady.loyalty.get_or(king.id(), 0), 0);
    EXPECT_FALSE(lady.flags.contains(72));

    person& consort = w.add(4);
    consort.ni[person::slot::job] = 2;  // the chart has no row for post 2
    EXPECT_THROW(consort.lostjob(-1), game_error);
}

TEST(LostJob, ConfiscationIntoTheTreasury) {
    world_builder w;
    w.ruler();
    root::setmoney(1000);
    person& p = w.official(24, 2);
    // Even with eff at 0 the confiscation brings in 10, which takes the treasury from 1000 to
    // 1010.
    p.eff = 0;
    // Taken before the dismissal, because the record names the title held until then.
    const int title = p.rejobint(false);
    p.lostjobwithmoney(-2);
    EXPECT_EQ(root::money(), 1010);
    ASSERT_GE(p.history.size(), 1u);
    EXPECT_EQ(record_body(p, 0), (std::vector<int>{92, title, p.id(), 10}));
    EXPECT_EQ(p.job(), 0);

    // 0.3 cooperation (nobody in the governing departments) x 0 in justice: still at least 10.
    person& rich = w.official(25, 3);
    rich.eff = 5000;
    rich.lostjobwithmoney(-2);
    // An eff of 5000 brings no more than the minimum here: 1010 + 10.
    EXPECT_EQ(root::money(), 1020);
}

}  // namespace
