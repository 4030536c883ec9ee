/*
 * Exercises a person record's default values, its number storage and the side effects of its
 * setters. Simple cases use a lone person; cases that depend on the ruler, the event queue or the
 * star list build a world_builder first, and those that look at the screen add a scene_stage.
 * Results are read back through the getters, through the raw ni slots that hold scaled integers,
 * and through the shared dns state that some setters change.
 */
#include "world/person.h"

#include <gtest/gtest.h>

#include "fixtures/scene_stage.h"

#include "fixtures/scene_stage.h"
#include "fixtures/world_builder.h"
#include "platform/log.h"
#include "shell/screen_calls.h"
#include "world/dns.h"

namespace {

TEST(Person, FreshRecordHasTheDefaultSlots) {
    person p;
    EXPECT_EQ(p.ni.size(), 52u);
    EXPECT_EQ(p.nb.size(), 6u);
    EXPECT_EQ(p.id(), 0);
    EXPECT_EQ(p.sex(), 3);
    EXPECT_EQ(p.birthm(), 1);
    EXPECT_EQ(p.birthd(), 1);
    EXPECT_FLOAT_EQ(p.skills0(), 1.0f);
    EXPECT_FLOAT_EQ(p.skills1(), 1.0f);
    // Links to other people start at -1, not 0, so a record that was merely zero-filled would fail
    // here.
    for (int relative : {p.toid(), p.fa(), p.mo(), p.ma(), p.fa0(), p.mo0(), p.par(), p.par0(), p.pfami(),
                         p.pleadid(), p.master(), p.pastlife(), p.nextlife(), p.oid(), p.nid(), p.rfa(), p.fr0(),
                         p.fr1(), p.lookinto(), p.fakeid(), p.fakeid1(), p.fakeid2(), p.ben(), p.lostmemoryid()})
        EXPECT_EQ(relative, -1);
    for (int plain : {p.namel(), p.namef(), p.age(), p.prov(), p.pos(), p.jobl(), p.job(), p.pjob(), p.cha(),
                      p.illtimer(), p.waitm(), p.deadyear(), p.blacknum(), p.dparn(), p.isgen(), p.mourning(),
                      p.marryyear(), p.lpos()})
        EXPECT_EQ(plain, 0);
    EXPECT_TRUE(p.live());
    EXPECT_TRUE(p.oc());
    EXPECT_FALSE(p.leave());
    EXPECT_FALSE(p.namels());
    EXPECT_FALSE(p.namefs());
    EXPECT_FALSE(p.nb[person::bslot::reserved]);
    EXPECT_EQ(p.tempjob(), -1);
    EXPECT_EQ(p.tempen(), -1);
    EXPECT_EQ(p.temployalty(), 0);
    EXPECT_TRUE(p.tags.empty() && p.flags.empty() && p.cds.empty() && p.love.empty() && p.reloyalty.empty());
    EXPECT_FALSE(p._f.has_value());
}

// Presence reads a copy of mark 73 kept by the marks themselves: every way the marks change must keep it.
TEST(Person, PresenceFollowsTheGoneMarkThroughEveryChangeOfTheMarks) {
    person p;
    EXPECT_TRUE(p.checklive());
    p.flags.add(73);
    EXPECT_FALSE(p.checklive());
    // Mark 72 was never set; erasing a mark that is absent must leave the kept copy of mark 73
    // alone.
    p.flags.erase(72);
    EXPECT_FALSE(p.checklive());
    p.flags.erase(73);
    EXPECT_TRUE(p.checklive());
    p.addflag(73);
    p.flags.clear();
    EXPECT_TRUE(p.checklive());
    ordered_set<int> read;
    for (int f : {5, 73}) read.add(f);
    p.flags = read;  // as a record is read or copied
    EXPECT_FALSE(p.checklive());
    // Assigning marks from one record to another must carry the kept copy along with the values.
    person copy;
    copy.flags = p.flags;
    EXPECT_FALSE(copy.checklive());
    p.flags = ordered_set<int>{};
    EXPECT_TRUE(p.checklive());
    // Mark 73 is already gone here, so the absence checked next comes from leave alone.
    p.removeflag(73);
    p.leave(true);
    EXPECT_FALSE(p.checklive());
}

TEST(Person, FloatSlotsStoreTruncatedHundredths) {
    person p;
    // 12.345 is 1234.5 hundredths, stored as 1234 and read back as 12.34. Values outside -100 to
    // 100 are clamped to the nearer end.
    p.pre(12.345f);
    EXPECT_EQ(p.ni[person::slot::pre], 1234);
    EXPECT_FLOAT_EQ(p.pre(), 12.34f);
    p.pre(250);
    EXPECT_FLOAT_EQ(p.pre(), 100.0f);
    p.pre(-250);
    EXPECT_FLOAT_EQ(p.pre(), -100.0f);
    // This is -5.7 hundredths: dropping the fraction gives -5, while rounding down would give -6.
    p.pre(-0.057f);  // toward zero, not down
    EXPECT_EQ(p.ni[person::slot::pre], -5);

    // 100.009 would truncate to 10000 even without a cap, so the 150 below is what proves the
    // upper bound of 100.
    p.skill1(100.009f);
    EXPECT_EQ(p.ni[person::slot::skill1], 10000);
    p.skill0(150);
    EXPECT_EQ(p.ni[person::slot::skill0], 10000);
    p.skill0(-30);  // no lower bound
    EXPECT_EQ(p.ni[person::slot::skill0], -3000);
    p.skills0(3.5f);  // growth factors are not capped
    EXPECT_EQ(p.ni[person::slot::skills0], 350);
    p.bl(250);
    EXPECT_EQ(p.ni[person::slot::bl], 25000);
}

TEST(Person, OnlyTheLinkSettersMarkTheRecordChanged) {
    struct row {
        const char* name;
        // The lambdas in the table capture nothing, which lets them convert to this plain function
        // pointer.
        void (*set)(person&);
        bool marks;
    };
    const row rows[] = {
        {"namel", [](person& p) { p.namel(4); }, false},  {"pos", [](person& p) { p.pos(3); }, false},
        {"par", [](person& p) { p.par(9); }, false},      {"pre", [](person& p) { p.pre(5); }, false},
        {"namefs", [](person& p) { p.namefs(true); }, false},
        {"toid", [](person& p) { p.toid(9); }, true},     {"oid", [](person& p) { p.oid(9); }, true},
        {"nid", [](person& p) { p.nid(9); }, true},       {"live", [](person& p) { p.live(false); }, true},
        {"leave", [](person& p) { p.leave(true); }, true}, {"pastlife", [](person& p) { p.pastlife(9); }, true},
        {"nextlife", [](person& p) { p.nextlife(9); }, true},
    };
    // A world and a log capture are in place because leave() looks at the ruler and nextlife()
    // writes a log line.
    world_builder w;
    platform::log_capture log;
    for (const auto& r : rows) {
        person p;
        // A fresh record already has oc set, so it is lowered first; otherwise the rows that
        // expect no mark would fail. Each row gets its own person, so no mark carries over.
        p.oc(false);
        r.set(p);
        EXPECT_EQ(p.oc(), r.marks) << r.name;
    }
}

TEST(Person, NextlifeChangeIsLogged) {
    platform::log_capture log;
    person p;
    p.id(12);
    // The logged text joins the record's own id and the new value, here 12 and 40.
    p.nextlife(40);
    EXPECT_EQ(p.nextlife(), 40);
    EXPECT_TRUE(log.contains("changenextlife12_40"));
}

TEST(Person, LeavingQueuesTheEventOnceAndOnlyForTheRulersChild) {
    world_builder w;
    person& king = w.ruler();
    person& consort = w.spouse(king);
    person& prince = w.child(king, &consort);
    person& stranger = w.add();
    prince.leave(true);
    // The second call changes nothing, since the prince has already left, and must not queue
    // another event.
    prince.leave(true);
    stranger.leave(true);
    // The size is asserted, not just expected, because the next line indexes the first event.
    ASSERT_EQ(dns::events.size(), 1u);
    EXPECT_EQ(dns::events[0], (std::vector<int>{67, prince.id()}));
}

// A motherless record must not pass for the child of a ruler who does not exist.
TEST(Person, WithoutARulerAMotherlessPersonsLeavingIsNoEvent) {
    world_builder w;
    w.add().leave(true);
    EXPECT_TRUE(dns::events.empty());
}

TEST(Person, StarsAreCappedAtOneHundredAndNeverOnTheRuler) {
    world_builder w;
    scene_stage stage;
    dns::af.set("onstarf", "full");
    person& king = w.ruler();
    king.onstar(true);
    EXPECT_FALSE(king.onstar());
    EXPECT_TRUE(dns::onstars.empty());

    // These hundred stars fill the list exactly; the next one is refused, leaves the list at 100
    // and brings up the helps panel with the onstarf text set above.
    for (int k = 0; k < 100; ++k) w.add().onstar(true);
    person& late = w.add();
    late.onstar(true);
    EXPECT_FALSE(late.onstar());
    EXPECT_EQ(dns::onstars.size(), 100u);
    EXPECT_TRUE(stage.shown("helps"));
    EXPECT_EQ(stage.panel("helps/Image/Text").text_value(), "full");

    person& starred = dns::person_at(5);
    EXPECT_TRUE(starred.onstar());
    // Taking a star off must clear the person's own state and also shrink the shared list, from
    // 100 to 99.
    starred.onstar(false);
    EXPECT_FALSE(starred.onstar());
    EXPECT_EQ(dns::onstars.size(), 99u);
    // dns::af is shared state, so the text added for this test is taken out again.
    dns::af.erase("onstarf");
}

TEST(Person, OnlyTheRulersAgeRefreshesTheTopBar) {
    world_builder w;
    scene_stage s;
    dns::root0 = true;
    const std::string age_line = "Canvas/top/face/text2";
    person& king = w.ruler();
    w.official(12, 2).age(50);
    EXPECT_EQ(s.ui.text_of(age_line).find("50"), std::string::npos);
    king.age(31);
    // rfind with position 0 can only match at the start, so the line has to begin with the ruler's
    // new age.
    EXPECT_EQ(s.ui.text_of(age_line).rfind("31", 0), 0u) << s.ui.text_of(age_line);
}

TEST(Person, PurgeEmptiesEveryContainerButLeavesAllHistory) {
    world_builder w;
    person& p = w.add();
    p.tags.add(3);
    p.love.set(2, 50);
    p.cds.add(7);
    p.addhistory({5});
    // Saving first means the purge is tried on a record that has been through save(), and _t must
    // be unset afterwards.
    p.save();
    p.dperson();
    EXPECT_TRUE(p.tags.empty() && p.love.empty() && p.cds.empty() && p.history.empty());
    EXPECT_FALSE(p._t.has_value());
    // The entry made by addhistory also went into the shared history, which outlives the person's
    // own list.
    EXPECT_EQ(dns::allhistory.size(), 1u);
}

}  // namespace
