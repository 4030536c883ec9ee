#include "screens/court/appointments.h"

#include <string>
#include <vector>

#include "faces/face_camera.h"
#include "fixtures/tutorial_hands.h"
#include "platform/ui/view.h"
#include "rules/world/titles.h"
#include "platform/ui/layout.h"
#include "screens/court/post_chooser.h"
#include "shell/back_key.h"
#include "shell/tutorial.h"
#include "shell/screen_fixture.h"
#include "world/holders.h"
#include "world/names.h"

namespace {

class appointment_screen : public main_screen_test {
protected:
    appointment_screen() { root::register_appointment_calls(); }
    ~appointment_screen() override {
        root::facecamera2.clear();
        dns::onstars.clear();
        root::temppid = -1;
    }
    // Every minister's post held but 48, one ranked official free to take it, and the main screen built.
    person& vacancy_and_candidate() {
        w.ruler();
        for (int job : dns::minister)
            if (job != 48) w.official(job, 1);
        person& c = w.official(0, 3);
        root::showrect();
        return c;
    }
    static std::string n(int v) { return std::to_string(v); }
    static std::string n(const person& p) { return std::to_string(p.id()); }
    std::string post(int job, const std::string& rest = "") { return "setjob/content/bt" + n(job) + rest; }
    std::string tab(int k, const std::string& rest = "") { return "chooselist1/content/bt" + n(k) + rest; }
    std::string card(int k, const person& p) { return "chooselist1/content/bg" + n(k) + "/face" + n(p); }
    std::vector<std::string> cards(int k) {
        std::vector<std::string> names;
        for (const auto& c : s.ui.find(own("chooselist1/content/bg" + n(k))).children())
            if (!c->destroyed()) names.push_back(c->name());
        return names;
    }
    static std::string grid_line(const person& p) {
        return dns::rename(p.id()) + dns::af.at("skill0") + n(static_cast<int>(p.skill0())) + " " +
               dns::af.at("loyalty") + n(p.getshowloyalty(dns::kingid()));
    }
};

TEST_F(appointment_screen, TheTutorialsHandPointsIntoTheGridThenAtTheConfirmationsYes) {
    w.ruler();
    fill_ministers();
    person& c = w.official(0, 3);
    dns::flags.set("ontutor", true);
    root::showrect();
    s.ui.click(own("sysbt/bt0"));
    ASSERT_TRUE(s.shown("tutor1"));
    s.ui.click(own("sysbt0/bt01"));
    EXPECT_TRUE(s.shown("tutor2"));
    EXPECT_FALSE(s.shown("tutor1"));
    ASSERT_TRUE(shown("setjob"));

    root::settempjob(c.id(), 199);
    // The tutorial's masks stop other picks, not the confirm buttons the hand points at.
    for (const char* panel : {"setjob", "chooselist1"}) s.ui.find(own(panel + std::string("/mask"))).show();
    s.ui.find(own("chooselist1")).show();
    EXPECT_EQ(s.ui.tap(own("chooselist1/bts/bt0")), &s.ui.find(own("chooselist1/bts/bt0")));
    s.ui.find(own("chooselist1")).hide();
    ASSERT_EQ(s.ui.tap(own("setjob/bts/enterbt")), &s.ui.find(own("setjob/bts/enterbt")));
    EXPECT_TRUE(s.shown("tutor7"));
    EXPECT_TRUE(s.shown("yesornowithrect"));
    s.ui.click(s.in_this1("yesornowithrect/Image/yesbt"));
    EXPECT_FALSE(s.shown("tutor7"));
    EXPECT_TRUE(s.shown("tutor8"));
    EXPECT_EQ(c.job(), 199);
}

TEST_F(appointment_screen, AVacantMinisterIsFilledFromTheMainScreenAndTheMonthMayGoOn) {
    person& c = vacancy_and_candidate();
    ASSERT_FALSE(root::cannext);

    s.ui.click(own("sysbt/bt0"));
    s.ui.click(own("sysbt0/bt01"));
    ASSERT_TRUE(shown("setjob"));
    EXPECT_TRUE(shown(post(48, "/Image")));
    EXPECT_FALSE(shown(post(48, "/content/jnamebt")));
    EXPECT_EQ(text(post(12, "/content/jnamebt/Text")), grid_line(dns::person_at(dns::rejobp(12))));
    EXPECT_EQ(text(post(24, "/Text")), dns::rejob(24, 0, false) + "(" + dns::af.at("gover") + ")");

    s.ui.click(own(post(48)));
    ASSERT_TRUE(shown("chooselist1"));
    EXPECT_EQ(text("chooselist1/img0/Text"), dns::af.at("pblank1"));
    EXPECT_EQ(text(tab(0, "/Text")), dns::af.at("pforjbt0"));
    s.ui.click(own(tab(0)));
    s.ui.click(own(card(0, c) + "/namebt"));
    EXPECT_EQ(text("chooselist1/img0/Text").rfind(dns::rename(c.id()) + "\n", 0), 0u);
    s.ui.click(own("chooselist1/bts/backbt"));
    EXPECT_FALSE(shown("chooselist1"));
    EXPECT_EQ(c.tempjob(), 48);
    EXPECT_EQ(text(post(48, "/content/jnamebt/Text")), grid_line(c));
    EXPECT_FALSE(shown(post(48, "/Image")));

    s.ui.click(own("setjob/bts/enterbt"));
    EXPECT_FALSE(dns::onchangejob);
    s.ui.click(s.in_this1("yesornowithrect/Image/yesbt"));
    EXPECT_FALSE(shown("setjob"));
    EXPECT_EQ(c.job(), 48);
    EXPECT_EQ(c.jobl(), 3);
    EXPECT_TRUE(root::cannext);
    s.ui.click(own("sysbt/nextbt"));
    EXPECT_EQ(question(), dns::af.at("asknext"));
}

// A new player with the tutorial on fills the vacancy by taps that go through hit testing: each step's one hand
// sits on the control it is about, and no step leaves a mask or a lock behind.
TEST_F(appointment_screen, WithTheTutorialOnEveryTapReachesItsControlAndOneHandPointsAtATime) {
    using tutorial_hands::on_target;
    vacancy_and_candidate();
    dns::flags.set("ontutor", true);
    root::tutor_show(0, true);
    auto tap = [this](const std::string& path) {
        const platform::ui::view* hit = s.ui.tap(own(path));
        ASSERT_EQ(hit, &s.ui.find(own(path))) << path;
        s.ui.step_frames(1);
        EXPECT_LE(tutorial_hands::shown(s).size(), 1u) << path;
    };
    EXPECT_TRUE(on_target(s, "tutor0", own("sysbt/bt0")));

    tap("sysbt/bt0");
    EXPECT_TRUE(on_target(s, "tutor1", own("sysbt0/bt01")));
    tap("sysbt0/bt01");
    // The court menu is behind the grid now: the one hand points at the grid's first post.
    EXPECT_TRUE(on_target(s, "tutor2", own(post(12))));
    tap(post(48));
    EXPECT_TRUE(on_target(s, "tutor3", own(tab(0))));
    tap(tab(0));
    // The hand is on the first card in view (the tab holds every ranked official); that one is picked.
    std::string pointed;
    for (const std::string& face : cards(0))
        if (on_target(s, "tutor4", own("chooselist1/content/bg0/" + face + "/namebt"))) pointed = face;
    ASSERT_FALSE(pointed.empty()) << "tutor4 is on no card";
    person& picked = dns::person_at(std::stoi(pointed.substr(4)));
    tap("chooselist1/content/bg0/" + pointed + "/namebt");
    // The pick is made: the cards are masked, the chooser's confirm is pointed at.
    EXPECT_TRUE(shown("chooselist1/mask"));
    EXPECT_TRUE(on_target(s, "tutor5", own("chooselist1/bts/backbt")));
    tap("chooselist1/bts/backbt");
    EXPECT_FALSE(shown("chooselist1"));
    EXPECT_EQ(picked.tempjob(), 48);
    // The same hand moves on to the grid's confirm, and the grid scrolls again.
    EXPECT_TRUE(on_target(s, "tutor5", own("setjob/bts/enterbt")));
    EXPECT_TRUE(s.ui.find(own("setjob")).scroll_view()->vertical);
    tap("setjob/bts/enterbt");
    EXPECT_TRUE(on_target(s, "tutor7", s.in_this1("yesornowithrect/Image/yesbt")));
    EXPECT_FALSE(shown("setjob/mask"));
    EXPECT_FALSE(shown("chooselist1/mask"));
    s.ui.click(s.in_this1("yesornowithrect/Image/yesbt"));
    EXPECT_EQ(picked.job(), 48);
    for (const char* step : {"tutor3", "tutor4", "tutor5", "tutor6", "tutor7"}) EXPECT_TRUE(dns::flags[step]) << step;
    s.ui.step_frames(1);
    // Back on the main screen the hand shows again only where its button can be reached.
    const bool menu = shown("sysbt0");
    EXPECT_EQ(dns::flags["tutor8"], menu);
    if (menu)
        EXPECT_TRUE(on_target(s, "tutor8", own("sysbt0/bt02")));
    else
        EXPECT_TRUE(tutorial_hands::shown(s).empty());
}

// The first appointment's hand never rests on the post's holder, whose pick would change nothing: it goes to another
// official, and first to one with a child who would come into the palace, whom the debate he joins leads on to.
TEST_F(appointment_screen, TheFirstAppointmentsHandGoesToANewHolderWithKinToTakeInFirst) {
    using tutorial_hands::on_target;
    person& king = w.ruler();
    person& holder = w.official(12, 1);
    person& plain = w.official(0, 3);
    person& father = w.official(0, 4);
    person& son = w.child(father, nullptr, 25, 3);
    son.addflag(0);
    father.setloyalty(king.id(), 60, false, true);
    son.setloyalty(king.id(), 10, false, true);  // too disloyal to come, for now
    dns::flags.set("ontutor", true);
    root::showrect();
    s.ui.click(own("sysbt/bt0"));
    s.ui.click(own("sysbt0/bt01"));
    s.ui.click(own(post(12)));
    for (const auto& [loyalty, leads] : {std::pair{10, &plain}, std::pair{60, &father}}) {
        son.setloyalty(king.id(), loyalty, false, true);
        dns::flags.set("tutor4", false);
        s.ui.click(own(tab(0)));
        s.ui.step_frames(1);
        EXPECT_TRUE(on_target(s, "tutor4", own(card(0, *leads) + "/namebt"))) << "son's loyalty " << loyalty;
        EXPECT_FALSE(on_target(s, "tutor4", own(card(0, holder) + "/namebt")));
        s.ui.click(own(tab(0)));  // folded again
    }
}

// A chooser or grid left by its back button while a step held it opens free the next time: scrolling on, no mask.
TEST_F(appointment_screen, LeavingMidwayLeavesNoTutorialLockBehind) {
    person& c = vacancy_and_candidate();
    dns::flags.set("ontutor", true);
    s.ui.click(own("sysbt/bt0"));
    s.ui.click(own("sysbt0/bt01"));
    s.ui.click(own(post(48)));
    ASSERT_TRUE(dns::flags["tutor3"]);
    EXPECT_FALSE(s.ui.find(own("chooselist1")).scroll_view()->vertical);
    s.ui.click(own(tab(0)));
    s.ui.click(own(card(0, c) + "/namebt"));
    ASSERT_TRUE(shown("chooselist1/mask"));
    s.ui.click(own("chooselist1/bts/bt0"));  // back, no pick
    s.ui.click(own(post(48)));
    s.ui.step_frames(1);  // the closed chooser's views are gone
    EXPECT_TRUE(s.ui.find(own("chooselist1")).scroll_view()->vertical);
    EXPECT_FALSE(shown("chooselist1/mask"));
    EXPECT_EQ(s.ui.tap(own(tab(0))), &s.ui.find(own(tab(0))));
    s.ui.click(own("chooselist1/bts/backbt"));
    ASSERT_TRUE(shown("setjob/mask"));
    // The grid closed by its back button, opened again from the menu.
    s.ui.click(own("setjob/bts/backbt"));
    if (s.shown("yesorno")) s.ui.click(s.in_this1("yesorno/Image/yesbt"));
    ASSERT_FALSE(shown("setjob"));
    s.ui.click(own("sysbt/bt0"));
    s.ui.click(own("sysbt0/bt01"));
    EXPECT_FALSE(shown("setjob/mask"));
    EXPECT_TRUE(s.ui.find(own("setjob")).scroll_view()->vertical);
    EXPECT_EQ(s.ui.tap(own(post(48))), &s.ui.find(own(post(48))));
}

// The back key closes the chooser (dropping the pick), then the appointments screen (dropping its changes).
TEST_F(appointment_screen, TheBackKeyClosesTheChooserThenTheScreen) {
    person& c = vacancy_and_candidate();
    s.ui.click(own("sysbt/bt0"));
    s.ui.click(own("sysbt0/bt01"));
    s.ui.click(own(post(48)));
    s.ui.click(own(tab(0)));
    s.ui.click(own(card(0, c) + "/namebt"));
    ASSERT_EQ(root::temppid, c.id());
    root::onbackkey();
    EXPECT_FALSE(shown("chooselist1"));
    EXPECT_TRUE(shown("setjob"));
    EXPECT_EQ(root::temppid, -1);
    EXPECT_EQ(c.tempjob(), -1);
    root::onbackkey();
    EXPECT_FALSE(shown("setjob"));
    EXPECT_FALSE(dns::onchangejob);
    EXPECT_FALSE(s.shown("yesorno"));
}

TEST_F(appointment_screen, PendingAppointmentsPushOutTheLastHolderOfAFullPostAndBackDropsThemAll) {
    w.ruler();
    person& a = w.official(24, 2);
    person& b = w.official(25, 3);
    person& b2 = w.official(25, 3);  // post 25 has two seats
    person& q = w.add();
    root::presetjob();
    root::prealljob(0);
    root::showsetjob();
    ASSERT_TRUE(dns::onchangejob);

    root::settempjob(q.id(), 25);
    EXPECT_EQ(b2.tempjob(), 0);
    EXPECT_EQ(b2.tempen(), q.id());
    EXPECT_EQ(b.tempjob(), -1);
    root::settempjob(a.id(), 199);  // no seats to fill: nobody makes room, and a's old post is only left
    root::refreshsetjob();
    EXPECT_EQ(dns::jobp.at(25).items(), (std::vector<int>{b.id(), q.id()}));
    EXPECT_TRUE(dns::jobp.at(24).empty());
    EXPECT_TRUE(dns::jobp.at(199).contains(a.id()));
    EXPECT_EQ(text("alljob/content/jbt25/Text"),
              dns::af.at("job25") + " " + dns::af.at("n3") + dns::af.at("pin") + " 2/2");
    root::settempjob(q.id(), 25);  // already there
    EXPECT_EQ(b.tempjob(), -1);

    s.ui.click(own("setjob/bts/backbt"));
    EXPECT_FALSE(shown("setjob"));
    EXPECT_FALSE(dns::onchangejob);
    for (const person* p : {&a, &b, &b2, &q}) {
        EXPECT_EQ(p->tempjob(), -1);
        EXPECT_EQ(p->tempen(), -1);
    }
    EXPECT_EQ(dns::jobp.at(25).items(), (std::vector<int>{b.id(), b2.id()}));
    EXPECT_EQ(dns::jobp.at(24).items(), std::vector<int>{a.id()});
    EXPECT_EQ(a.job(), 24);
}

TEST_F(appointment_screen, TheChooserOffersEligiblePersonsByTabAndKeepsTheLastPick) {
    w.ruler();
    person& ranked = w.official(0, 2);
    person& general = w.add();
    general.isgen(1);
    person& idle = w.official(199, 0);
    person& young = w.add(3, 14);
    for (person* p : {&ranked, &general, &young}) dns::onstars.add(p->id());
    root::presetjob();
    root::showsetjob();

    root::choosepforj(24);
    EXPECT_EQ(root::choosemalist[0].items(), std::vector<int>{ranked.id()});
    EXPECT_EQ(root::choosemalist[1].items(), std::vector<int>{general.id()});
    EXPECT_EQ(root::choosemalist[2].items(), std::vector<int>{idle.id()});
    EXPECT_EQ(root::choosemalist[3].items(), (std::vector<int>{ranked.id(), general.id()}));  // not the child

    s.ui.click(own(tab(3)));
    EXPECT_EQ(cards(3), (std::vector<std::string>{"face" + n(ranked), "face" + n(general)}));
    const platform::ui::view_ref built = s.ui.find(own(card(3, ranked))).ref();
    s.ui.click(own(tab(3)));  // twice: closed again
    EXPECT_FALSE(shown("chooselist1/content/bg3"));
    s.ui.click(own(tab(3)));
    s.ui.click(own(tab(0)));  // another tab closes this one
    EXPECT_FALSE(shown("chooselist1/content/bg3"));
    EXPECT_TRUE(shown(tab(3, "/add/addtext")));
    s.ui.click(own(tab(3)));
    s.ui.step_frames(1);
    EXPECT_TRUE(built);  // shown again, not rebuilt

    dns::flags.set("rm", true);
    s.ui.click(own(card(3, ranked) + "/namebt"));
    EXPECT_EQ(text("chooselist1/img0/Text").find(dns::af.at("loyalty")), std::string::npos);
    s.ui.click(own("chooselist1/bts/backbt"));
    EXPECT_EQ(ranked.tempjob(), 24);

    root::choosepforj(37);  // the last pick stays picked: confirming moves the appointee on
    EXPECT_EQ(text("chooselist1/img0/Text").rfind(dns::rename(ranked.id()), 0), 0u);
    s.ui.click(own("chooselist1/bts/backbt"));
    EXPECT_EQ(ranked.tempjob(), 37);

    root::choosepforj(48);
    s.ui.click(own("chooselist1/bts/bt0"));  // cancel forgets the pick
    EXPECT_EQ(root::temppid, -1);
    root::choosepforj(48);
    s.ui.click(own("chooselist1/bts/backbt"));  // confirming nothing appoints nobody
    EXPECT_EQ(ranked.tempjob(), 37);
    EXPECT_FALSE(shown("chooselist1"));
}

// The kept pick is not offered again once its person has left the court or died: the picked line is blank and
// confirming appoints nobody.
TEST_F(appointment_screen, AKeptPickWhoHasLeftOrDiedIsForgotten) {
    w.ruler();
    person& gone = w.official(0, 2);
    person& dead = w.official(0, 2);
    root::presetjob();
    root::showsetjob();
    gone.leave(true);
    dead.live(false);
    for (person* p : {&gone, &dead}) {
        SCOPED_TRACE(p->id());
        root::temppid = p->id();
        root::choosepforj(24);
        EXPECT_EQ(text("chooselist1/img0/Text"), dns::af.at("pblank1"));
        s.ui.click(own("chooselist1/bts/backbt"));
        EXPECT_EQ(p->tempjob(), -1);
        EXPECT_FALSE(shown("chooselist1"));
    }
}

TEST_F(appointment_screen, TheChartListsEveryHolderWithoutLoyaltyWhenHidden) {
    w.ruler();
    person& b = w.official(25, 3);
    person& b2 = w.official(25, 3);
    root::presetjob();
    root::prealljob(0);
    dns::flags.set("rm", true);
    root::showsetjob();
    s.ui.click(own("setjob/bts/bt1"));
    EXPECT_TRUE(shown("alljob"));
    for (const person* p : {&b, &b2})
        EXPECT_EQ(text("alljob/content/jbt25/content/jnamebt" + n(*p) + "/Text"),
                  dns::rename(p->id()) + " " + dns::af.at("skill0") + n(static_cast<int>(p->skill0())));
    EXPECT_EQ(text(post(24, "/Image/Text")), dns::af.at("setjobvacant"));
    EXPECT_FALSE(s.ui.find(own("alljob/content/jbt11")).button()->interactable());
    s.ui.click(own("alljob/bts/backbt"));
    EXPECT_FALSE(shown("alljob"));
}

TEST_F(appointment_screen, TheChartScrolledToItsEndLeavesNoPostUnderItsButtons) {
    w.ruler();
    root::presetjob();
    root::prealljob(0);
    root::showsetjob();
    s.ui.click(own("setjob/bts/bt1"));
    s.ui.scroll_to(own("alljob"), {1.0f, 0.0f});  // right and bottom end
    s.ui.step_frames(1);
    const platform::ui::canvas_rect bar = platform::ui::absolute_rect(s.ui.find(own("alljob/bts")));
    size_t posts = 0;
    for (const auto& child : s.ui.find(own("alljob/content")).children()) {
        const platform::ui::canvas_rect r = platform::ui::absolute_rect(*child);
        const bool apart = r.x + r.w <= bar.x || r.y + r.h <= bar.y || r.x >= bar.x + bar.w || r.y >= bar.y + bar.h;
        EXPECT_TRUE(apart) << child->name();
        ++posts;
    }
    EXPECT_GT(posts, 20u);
}

}  // namespace
