/*
 * Holds the examination with fixed draws and checks who is admitted, in which order they graduate,
 * how one is appointed and what closing the results sets off. root::showkeju1 fills root::keju in
 * order of place, adds the graduates to the pool root::freeofficer and opens the keju panel; its
 * buttons then work on these shared lists. Candidates are added first, dns::cliveperson(true) is
 * called next, and where influence matters eff is set after that, just before the examination.
 * Closing the panel empties root::keju, marks the graduates and lets the month go on.
 */
#include "turn/examination.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fixtures/records.h"
#include "fixtures/steady_random.h"
#include "platform/ui/view.h"
#include "rules/world/offices.h"
#include "shell/back_key.h"
#include "shell/scene.h"
#include "shell/screen_calls.h"
#include "turn/vacant_offices.h"
#include "turn_world.h"
#include "world/holders.h"

namespace {

// A candidate of the given learning and influence, unmarried, at a province.
person& scholar(turn_world& t, float skill0, int eff = 0, int age = 25) {
    person& p = t.w.add(3, age);
    p.skill0(skill0);
    p.eff = eff;
    p.pos(4);
    return p;
}

bool graduated(int id) { return std::find(root::keju.begin(), root::keju.end(), id) != root::keju.end(); }

// The examination with every draw at 0 (each chance taken, each range at its lowest).
void examine() {
    // The fixed draws end with this function, so a later step that needs them, such as closing the
    // panel, has to set up its own.
    steady_random draws({}, 0.0f);
    root::showkeju1();
}

TEST(Examination, WithoutCandidates31AreInventedAnd30Graduate) {
    for (bool pro3 : {false, true}) {
        turn_world t;
        dns::flags.set("pro3", pro3);
        // The pool is shared and may hold others; only from an empty one can it equal the list of
        // graduates.
        root::freeofficer.clear();
        dns::cliveperson(true);
        const size_t before = dns::liveperson.size();
        // The base of the invented learning, cut to a whole number. If the office gives 1.5, it is
        // 1.5 * 20 - 20 = 10, or 20 with pro3; at the lowest draw each graduate then has 50 or 60.
        const int c = static_cast<int>(std::trunc(dns::getofficeeffforuse(4) * 20.0f - 20.0f)) + (pro3 ? 10 : 0);
        examine();
        EXPECT_EQ(dns::liveperson.size(), before + 31) << pro3;
        ASSERT_EQ(root::keju.size(), 30u);
        EXPECT_EQ(root::freeofficer, root::keju);
        EXPECT_FALSE(dns::ongame);
        EXPECT_TRUE(t.s.shown("keju"));
        for (int id : root::keju) EXPECT_EQ(static_cast<int>(dns::person_at(id).skill0()), c + 40) << pro3;
    }
}

// Opened while a character panel is up, the results come over it and the tutorial's tip over the results.
TEST(Examination, TheResultsAndTheirTipOpenOverWhatIsShown) {
    turn_world t;
    dns::flags.set("ontutor", true);
    platform::ui::view& info = t.s.panel("info");
    info.show();
    root::raise_panel(info);
    examine();
    // The back key's target tells which panel lies on top: first the tip, then, once that is
    // clicked away, the results.
    EXPECT_EQ(root::back_target(), "this1/helps");
    EXPECT_EQ(t.s.ui.text_of(t.s.in_this1("helps/Image/Text")), dns::af.at("tutor32"));
    t.s.click("helps");
    EXPECT_EQ(root::back_target(), "this1/keju");
    EXPECT_GT(t.s.panel("keju").sibling_index(), info.sibling_index());
}

TEST(Examination, AdmissionNeedsFiftyOfLearningAndInfluence) {
    turn_world t;
    person& short_ = scholar(t, 45);
    person& enough = scholar(t, 45);
    // Learning of 90 would be ample, so it is the age of 47 that keeps this one out, and below it
    // is flag 72, the mark of an earlier examination.
    person& old = scholar(t, 90, 0, 47);
    person& passed_before = scholar(t, 90);
    passed_before.addflag(72);
    dns::cliveperson(true);
    // Influence counts a tenth, cut to whole points: 49 adds 4 and stops at 49, while 50 adds 5
    // and just reaches 50.
    short_.eff = 49;  // 45 + 4
    enough.eff = 50;  // 45 + 5
    examine();
    EXPECT_FALSE(graduated(short_.id()));
    EXPECT_TRUE(graduated(enough.id()));
    EXPECT_FALSE(graduated(old.id()));
    EXPECT_FALSE(graduated(passed_before.id()));
}

TEST(Examination, AnOldOrPlainThirdPlaceIsSwappedWithTheFirstPresentable) {
    turn_world t;
    person& first = scholar(t, 99);
    person& second = scholar(t, 98);
    person& third = scholar(t, 97, 0, 35);
    person& older = scholar(t, 96, 0, 40);
    person& plain = scholar(t, 95);
    plain.tags.add(4);
    person& young = scholar(t, 94);
    dns::cliveperson(true);
    // Without influence the order rests on learning alone: first, second, third, older, plain,
    // young.
    for (person* p : {&first, &second, &third, &older, &plain, &young}) p->eff = 0;
    const float before = young.pre();
    examine();
    // The search passes over ages 35 and 40 and the one with tag 4, and stops at index 5. That one
    // trades places with index 2, and those between keep theirs.
    ASSERT_GE(root::keju.size(), 6u);
    EXPECT_EQ(root::keju[0], first.id());
    EXPECT_EQ(root::keju[1], second.id());
    EXPECT_EQ(root::keju[2], young.id());
    EXPECT_EQ(root::keju[5], third.id());
    EXPECT_EQ(history_of_type(young, 452).front(), (std::vector<int>{452, young.rejobint(false), young.id(), 3}));
    EXPECT_EQ(static_cast<int>(young.pre() - before), 20);
    // Having lost the third place, this one gets record 453 instead of the 452 of the first three.
    EXPECT_EQ(history_of_type(third, 453).front(), (std::vector<int>{453, third.rejobint(false), third.id(), 1}));
    EXPECT_EQ(history_of_type(first, 452).front()[3], 1);
}

TEST(Examination, TheAppointButtonTakesTheGraduateOutOfThePool) {
    turn_world t;
    root::freeofficer.clear();
    examine();
    // The rows of the panel are numbered like the list, so index 3 is face3.
    const int g = root::keju[3];
    t.s.click("keju/mask/content/c1/face3/namebt");
    EXPECT_EQ(screen_calls::last("showinfo")->ints, std::vector<int>{g});
    EXPECT_EQ(t.s.panel("keju/mask/content/c1/face3/text1").text_value(), dns::af.at("job0"));
    t.s.click("keju/mask/content/c1/face3/bt0");
    EXPECT_EQ(dns::person_at(g).job(), 199);  // appointed at once, without asking
    EXPECT_EQ(t.s.panel("keju/mask/content/c1/face3/text1").text_value(), dns::person_at(g).rejobints(false));
    EXPECT_NE(dns::person_at(g).rejobints(false), dns::af.at("job0"));
    EXPECT_EQ(dns::person_at(g).tempjob(), -1);
    EXPECT_TRUE(dns::jobp.at(199).contains(g));
    EXPECT_FALSE(t.s.panel("keju/mask/content/c1/face3/bt0").button()->interactable());
    EXPECT_EQ(t.s.panel("keju/mask/content/c1/face3/bt0").image()->sprite.name, "button_disabled");  // and looks it
    EXPECT_EQ(std::count(root::freeofficer.begin(), root::freeofficer.end(), g), 0);
    // One of the 30 graduates has left the pool, which started empty.
    EXPECT_EQ(root::freeofficer.size(), 29u);
}

TEST(Examination, ClosingBringsTheFirstMeetingAndMentorsWhenMoreThanThreeQualify) {
    // Three and four lie on either side of the limit: with three mentors nobody is taught.
    for (int mentors : {3, 4}) {
        turn_world t;
        root::freeofficer.clear();
        person& met = scholar(t, 99);
        met.addflag(0);
        std::vector<person*> elders;
        for (int i = 0; i < mentors; ++i) {
            elders.push_back(&t.w.official(12 + i, 4));
            elders.back()->age(50);
        }
        dns::cliveperson(true);
        met.eff = 0;
        examine();
        ASSERT_EQ(root::keju[0], met.id());
        // A copy is needed because closing the panel empties root::keju.
        const std::vector<int> graduates = root::keju;
        {
            steady_random draws({}, 0.0f);
            t.s.click("keju/bts/enterbt");
        }
        EXPECT_FALSE(t.s.shown("keju"));
        EXPECT_TRUE(root::keju.empty());
        EXPECT_TRUE(dns::ongame);
        // One who had met the ruler already gets only the mark of the examination.
        EXPECT_TRUE(met.flags.contains(72));
        EXPECT_EQ(count_records_of_type(met, 523), 0);
        EXPECT_EQ(count_records_of_type(met, 881) + count_records_of_type(met, 882), 0);
        int taught = 0;
        for (int id : graduates) {
            const person& g = dns::person_at(id);
            // Flag 0 is the mark of having met the ruler, so after closing every graduate has it,
            // not just the one who had it before.
            EXPECT_TRUE(g.flags.contains(0) && g.flags.contains(72)) << id;
            taught += count_records_of_type(g, 454) + count_records_of_type(g, 455);
        }
        if (mentors == 3) {
            EXPECT_EQ(taught, 0);
        } else {
            EXPECT_EQ(taught, 14);
            // The link is set on the pupil too: ma() of the first graduate names one of the four
            // elders.
            EXPECT_TRUE(std::any_of(elders.begin(), elders.end(), [&](person* e) { return met.ma() == e->id(); }));
        }
        // The graduates not placed by the pool were placed or dropped: the month ends on the main screen.
        EXPECT_EQ(main_screen_count(), 1);
    }
}

}  // namespace
