/*
 * Checks how root::downjob finds a lower consort rank or post, and how root::upjob refuses when no
 * higher rank is open. The choice is stored as pending in tempjob, with -1 for none, while pjob or
 * job keeps the present place. With true as second argument a question or a tip is shown as well,
 * and yes applies the change.
 */
#include "screens/character/demotion.h"

#include <gtest/gtest.h>

#include "fixtures/records.h"
#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "screens/court/office_change.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/office_chart.h"

namespace {

class Downjob : public ::testing::Test {
protected:
    world_builder w;
    void SetUp() override { dns::setjobstate(); }
};

TEST_F(Downjob, ConsortsFallToTheLowerRanks) {
    person& consort = w.add(4, 20);
    w.hold_rank(consort, 3);
    // The last argument counts steps down, and 19 stands between 5 and 6 in the order of consort
    // ranks: three steps from 3 go 4, 5, 19.
    root::downjob(consort.id(), false, 3);
    EXPECT_EQ(consort.tempjob(), 19);  // pending: the caller applies it
    EXPECT_EQ(consort.pjob(), 3);
}

TEST_F(Downjob, AConsortsFallIsAskedThenAppliedOnYes) {
    scene_stage stage;
    person& ruler = w.ruler(3);
    person& lesser = w.add(4, 20);
    w.hold_rank(lesser, 19);
    dns::cliveperson(false);
    root::register_office_change_calls();
    // Taken before the fall, because record 246 holds this value next to the one from afterwards.
    const int before = lesser.rejobint(false);
    root::downjob(lesser.id(), true, 1);
    EXPECT_EQ(lesser.tempjob(), 6);
    ASSERT_TRUE(stage.shown("yesornowithrect"));
    EXPECT_EQ(lesser.pjob(), 19);
    stage.click("yesornowithrect/Image/yesbt");
    EXPECT_EQ(lesser.pjob(), 6);
    EXPECT_EQ(lesser.tempjob(), -1);
    EXPECT_EQ(lesser.getloyalty(ruler.id()), 30 - 15);
    EXPECT_TRUE(has_record(ruler, {246, before, lesser.id(), lesser.rejobint(false)}));
}

TEST_F(Downjob, TakesTheFirstFreePostAtTheLowerLevelInTheOwnDepartment) {
    scene_stage stage;
    w.ruler();
    person& official = w.official(25, 3);  // department 2, level 3
    root::downjob(official.id(), false, 1);
    EXPECT_EQ(official.tempjob(), 27);  // the level-4 post of department 2
    EXPECT_FALSE(stage.shown("yesornowithrect"));

    // After the loop last points at the fourth holder, the one displaced once post 27 is full.
    person* last = nullptr;
    for (int k = 0; k < 4; ++k) last = &w.official(27, 4);
    // Full: the search stays in the own department, takes the last full post and displaces its last holder,
    // though department 1 has a free level-4 post.
    root::downjob(official.id(), true, 1);
    EXPECT_EQ(official.tempjob(), 27);
    // Unlike -1, 0 is a pending change: last is to leave the post, and tempen names who displaces
    // them.
    EXPECT_EQ(last->tempjob(), 0);
    EXPECT_EQ(last->tempen(), official.id());
    EXPECT_TRUE(stage.shown("yesornowithrect"));
    EXPECT_EQ(official.job(), 25);
}

TEST_F(Downjob, WhenEveryPostIsFullTheLastOneSeenIsTakenAndItsLastHolderMakesRoom) {
    person& official = w.official(141, 3);  // department 11 searches only itself
    // Posts 142 and 155 are both level 4 and, with two holders each, both full. The search passes
    // 142 and ends on 155, whose second holder has to go.
    w.official(142, 4);
    w.official(142, 4);
    w.official(155, 4);
    person& last = w.official(155, 4);
    root::downjob(official.id(), false, 1);
    EXPECT_EQ(official.tempjob(), 155);
    EXPECT_EQ(last.tempjob(), 0);
    EXPECT_EQ(last.tempen(), official.id());
}

TEST_F(Downjob, NoPostAtThatLevelShowsTheTipAndStoresNothing) {
    scene_stage stage;
    dns::af.set("cantchangejob", "none");
    person& official = w.official(152, 9);
    // One step down from level 9 finds no post, so tempjob stays -1.
    root::downjob(official.id(), true, 1);
    EXPECT_EQ(official.tempjob(), -1);
    EXPECT_TRUE(stage.shown("helps"));
    EXPECT_EQ(stage.panel("helps/Image/Text").text_value(), "none");
    stage.click("helps");  // a tip without callback only closes
    EXPECT_FALSE(stage.shown("helps"));
    EXPECT_FALSE(stage.shown("yesornowithrect"));
    // The checks above are EXPECTs, so this is reached even when one fails. An ASSERT would return
    // early and leave the replaced text to later tests.
    dns::af.clear();
}

TEST_F(Downjob, AConsortOf19WithEveryHigherRankHeldGetsTheTipAndNothingPending) {
    scene_stage stage;
    person& consort = w.add(4, 20);
    w.hold_rank(consort, 19);
    // Ranks 2 to 5 are those above 19, and one holder in each leaves no opening.
    for (int rank = 2; rank <= 5; ++rank) w.hold_rank(w.add(4, 20), rank);
    root::upjob(consort.id(), true);
    EXPECT_EQ(consort.tempjob(), -1);
    const std::string tip = stage.panel("helps/Image/Text").text_value();
    EXPECT_EQ(tip, dns::af.at("nohw"));
    EXPECT_FALSE(stage.shown("yesornowithrect"));
    // The refusal names the ranks by the words the court gives them, for a male consort as for a female one.
    for (int rank = 2; rank <= 5; ++rank)
        EXPECT_NE(tip.find(dns::af.at("pjob" + std::to_string(rank))), std::string::npos) << rank;
}

}  // namespace
