#include "screen_fixture.h"

#include "platform/ui/view.h"
#include "shell/back_key.h"
#include "shell/people_list.h"
#include "shell/root_requests.h"

namespace {

class back_key_test : public main_screen_test {
protected:
    back_key_test() {
        w.ruler();
        fill_ministers();
        root::showrect();
    }
    void back() {
        root::onbackkey();
        s.ui.step_frames(1);
    }
};

TEST_F(back_key_test, on_the_main_screen_it_asks_to_quit_and_again_answers_no) {
    int quits = 0;
    root::register_call("quitgame", [&quits](const root::callarg&) { ++quits; });
    back();
    ASSERT_TRUE(s.shown("yesorno"));
    EXPECT_EQ(question(), dns::af.at("askquit"));
    back();
    EXPECT_FALSE(s.shown("yesorno"));
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(root::back_target(), "");
    root::unregister_call("quitgame");
}

TEST_F(back_key_test, it_closes_the_topmost_panel_first) {
    struct opened {
        const char* button;  // the main screen's button that opens it
        const char* panel;
    };
    for (const opened& o : {opened{"sysbt/bt0", "sysbt0"}, opened{"sysbt/bt3", "sysbt3"}}) {
        s.ui.click(own(o.button));
        ASSERT_TRUE(shown(o.panel)) << o.panel;
        back();
        EXPECT_FALSE(shown(o.panel)) << o.panel;
        EXPECT_FALSE(s.shown("yesorno")) << o.panel;
    }

    // A tip over the settings: the first press closes the tip, the second the settings.
    s.ui.click(own("sysbt/bt3"));
    s.ui.click(own("sysbt3/bt02"));
    ASSERT_TRUE(s.shown("config"));
    s.ui.click(s.in_this1("config/content/bg6/text6/helpbt"));
    ASSERT_TRUE(s.shown("helps"));
    EXPECT_EQ(root::back_target(), "this1/helps");
    back();
    EXPECT_FALSE(s.shown("helps"));
    EXPECT_TRUE(s.shown("config"));
    back();
    EXPECT_FALSE(s.shown("config"));
}

TEST_F(back_key_test, the_people_list_closes_back_to_the_main_screen) {
    root::register_people_calls();
    root::showpeople();
    ASSERT_TRUE(shown("apply"));
    EXPECT_FALSE(shown("sysbt"));
    back();
    EXPECT_FALSE(shown("apply"));
    EXPECT_TRUE(shown("sysbt"));
    EXPECT_FALSE(s.shown("yesorno"));
}

// Panels opened one over another (as a screen opens them: shown, then raised): the back key acts on the last one,
// whatever canvas or place in the scene the ones beneath have.
TEST_F(back_key_test, it_acts_on_the_panel_drawn_on_top) {
    struct stack {
        std::vector<const char*> opened;  // in the order they open, below the controller's view
        const char* target;
    };
    const stack cases[] = {
        {{"setjob", "this1/info"}, "this1/info"},
        {{"sysbt0", "chooselist1", "this1/info"}, "this1/info"},
        {{"this1/info", "this1/infofami", "this1/infolog"}, "this1/infolog"},
        {{"this1/shop"}, "this1/shop"},
        {{"this1/movelist"}, "this1/movelist"},
        {{"move", "this1/movelist"}, "this1/movelist"},
        {{"this1/config", "this1/signin"}, "this1/signin"},
        {{"this1/enterwithbt", "this1/info"}, "this1/info"},  // a name clicked in an event
        {{"this1/info", "this1/keju", "this1/helps"}, "this1/helps"},
        {{"this1/info", "this1/keju"}, "this1/keju"},
        {{"this1/info", "this1/tutor15"}, "this1/info"},  // a hand is not a panel
        {{"this1/map", "this1/map/info"}, "this1/map/info"},
        {{"gov", "gov/detail"}, "gov/detail"},
    };
    for (const stack& c : cases) {
        root::clearscreen();
        for (const char* path : c.opened) {
            platform::ui::view& v = s.ui.find(own(path));
            v.show();
            if (v.parent() == root::self || v.parent() == root::this1) root::raise_panel(v);
        }
        EXPECT_EQ(root::back_target(), c.target) << c.opened.back();
    }
}

// Each panel of the scene alone on screen: the back key knows how it closes or that it waits, so a new panel
// cannot be passed over for the one beneath it.
TEST_F(back_key_test, it_knows_every_panel_of_the_scene) {
    for (platform::ui::view* canvas : {root::self, root::this1, root::canvas3}) {
        for (size_t i = 0; i < canvas->child_count(); ++i) {
            platform::ui::view& panel = canvas->child(i);
            root::clearscreen();
            root::canvas3->set_active(canvas == root::canvas3);
            panel.show();
            const std::string target = root::back_target();
            if (target.empty()) continue;  // a background, a bar, a hand: not a panel
            EXPECT_TRUE(root::back_key_names(target)) << target;
        }
    }
}

TEST_F(back_key_test, panels_that_wait_for_an_answer_ignore_it) {
    root::showsetlan(1);  // the first launch's language question
    back();
    EXPECT_TRUE(shown("canvas3/lanchoose"));
    EXPECT_FALSE(s.shown("yesorno"));
    root::showsetlan(0);  // from the settings: the back key closes it
    back();
    EXPECT_FALSE(shown("canvas3"));
}

}  // namespace
