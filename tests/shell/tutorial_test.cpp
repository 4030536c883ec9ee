#include "screen_fixture.h"

#include "fixtures/tutorial_hands.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "shell/tutorial.h"

namespace {

class tutorial_test : public main_screen_test {
protected:
    bool overlay(int n) { return s.shown("tutor" + std::to_string(n)); }
};

TEST_F(tutorial_test, the_court_menu_fires_step_1_then_step_26_once_each) {
    dns::flags.set("ontutor", true);
    root::showrect();
    root::tutor_show(0, true);
    s.ui.click(own("sysbt/bt0"));
    EXPECT_TRUE(dns::flags["tutor1"]);
    EXPECT_TRUE(overlay(1));
    EXPECT_FALSE(overlay(0));
    EXPECT_TRUE(shown("sysbt0"));
    s.ui.click(own("sysbt0"));
    s.ui.click(own("sysbt/bt0"));
    EXPECT_TRUE(dns::flags["tutor26"]);
    EXPECT_TRUE(overlay(8));
    root::tutor_hide(8);
    s.ui.click(own("sysbt0"));
    s.ui.click(own("sysbt/bt0"));
    EXPECT_FALSE(overlay(8));  // both fired: nothing more
    EXPECT_FALSE(root::tutor_fire(1));
}

// The audience's last step leaves a hand on the court menu: it leads into the hall while the debate's step waits,
// also when step 26 was taken by an earlier press of the menu.
TEST_F(tutorial_test, the_court_menus_hand_leads_into_the_hall_until_the_debates_step) {
    dns::flags.set("ontutor", true);
    for (const char* step : {"tutor1", "tutor26", "tutor24"}) dns::flags.set(step, true);
    root::showrect();
    root::tutor_show(0, true);
    s.ui.click(own("sysbt/bt0"));
    s.ui.step_frames(1);
    EXPECT_TRUE(tutorial_hands::on_target(s, "tutor8", own("sysbt0/bt02")));

    dns::flags.set("tutor27", true);
    root::tutor_show(0, true);
    s.ui.click(own("sysbt0"));
    s.ui.click(own("sysbt/bt0"));
    EXPECT_FALSE(overlay(8));
}

TEST_F(tutorial_test, step_2_points_into_the_appointment_grid_and_holds_it_still) {
    dns::flags.set("ontutor", true);
    root::showrect();
    s.ui.click(own("sysbt/bt0"));
    ASSERT_TRUE(overlay(1));
    platform::ui::scroll_view* grid = s.ui.find(own("setjob")).scroll_view();
    ASSERT_TRUE(grid && grid->vertical);
    root::tutor_appointments();
    EXPECT_FALSE(dns::flags["tutor2"]);  // the grid is not shown: nothing to point at yet
    // The grid as the appointments screen opens it, with its first post.
    platform::ui::view& setjob = s.ui.find(own("setjob"));
    if (!setjob.find("content/bt12"))
        platform::ui::instantiate("setjobbt", setjob.at("content"), {60.0f, -135.0f}).set_name("bt12");
    setjob.stretch_to_parent();
    setjob.show();
    root::tutor_appointments();
    EXPECT_TRUE(dns::flags["tutor2"]);
    EXPECT_TRUE(overlay(2));
    EXPECT_FALSE(overlay(1));
    EXPECT_FALSE(grid->vertical);
}

TEST_F(tutorial_test, a_declined_tutorial_fires_nothing) {
    dns::flags.set("ontutor", false);
    root::showrect();
    s.ui.click(own("sysbt/bt0"));
    EXPECT_FALSE(dns::flags["tutor1"]);
    EXPECT_FALSE(overlay(1));
    root::tutor_month_start();
    EXPECT_FALSE(dns::flags["tutor31"]);
}

TEST_F(tutorial_test, step_14_shows_its_overlay_half_a_second_after_the_first) {
    dns::flags.set("ontutor", true);
    root::showtutor14();
    EXPECT_TRUE(overlay(120));
    EXPECT_FALSE(overlay(14));
    s.ui.advance_seconds(0.5);
    EXPECT_FALSE(overlay(120));
    EXPECT_TRUE(overlay(14));
    EXPECT_EQ(tip(), dns::af.at("tutor14"));
}

TEST_F(tutorial_test, the_first_next_month_question_hides_the_arrow) {
    fill_ministers();
    root::showrect();
    root::tutor_show(5);
    s.ui.click(own("sysbt/nextbt"));
    EXPECT_FALSE(overlay(5));
}

// The main screen's hands touch their own button, not the one beside it (连续 stands left of 下个月).
TEST_F(tutorial_test, a_hand_touches_the_button_it_points_at) {
    dns::flags.set("ontutor", true);
    fill_ministers();
    root::showrect();
    for (const auto& [n, button] : {std::pair{0, "sysbt/bt0"}, std::pair{5, "sysbt/nextbt"}}) {
        root::tutor_show(n, true);
        s.ui.step_frames(1);
        EXPECT_TRUE(tutorial_hands::on_target(s, "tutor" + std::to_string(n), own(button)));
    }
}

// A new month hides the next month's own hand, once; a hand of a step not yet done still points.
TEST_F(tutorial_test, a_new_month_keeps_the_hands_of_steps_not_done) {
    dns::flags.set("ontutor", true);
    root::showrect();
    root::tutor_show(0, true);  // the court menu's hand, its step not taken yet
    root::tutor_month_start();
    s.ui.step_frames(1);
    EXPECT_TRUE(tutorial_hands::on_target(s, "tutor0", own("sysbt/bt0")));
    EXPECT_TRUE(dns::flags["tutor31"]);

    dns::flags.set("tutor31", false);
    root::tutor_show(5, true);
    root::tutor_month_start();
    EXPECT_FALSE(overlay(5));
    root::tutor_show(5, true);
    root::tutor_month_start();  // step 31 is done: the month start leaves the hands alone
    EXPECT_TRUE(overlay(5));
}

}  // namespace
