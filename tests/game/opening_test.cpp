#include <gtest/gtest.h>

#include "fixtures/shell_scene.h"
#include "game/new_game.h"
#include "game/opening.h"
#include "game/ruler_creation.h"
#include "game/startup.h"
#include "persistence/save.h"
#include "persistence/save_set.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/resources.h"
#include "shell/root_requests.h"
#include "shell/screen_calls.h"
#include "world/dns.h"

namespace {

const std::string black = "Canvas/this1/blackevent";

class opening : public ::testing::Test {
protected:
    void SetUp() override {
        save_probe::at_start = [this] { ++saves; };
        scene.use_cast(small_cast());
        root::startgame();
        scene.ui.click("Canvas/this1/startgame/content/enterbt");
    }
    platform::ui::button& tap_button() { return *scene.ui.find(black).button(); }
    // Plays the opening up to the tutorial question.
    void to_the_question() {
        scene.ui.advance_seconds(0.5);
        scene.ui.click(black);
        scene.ui.advance_seconds(0.5);
        scene.ui.click(black);
        scene.ui.advance_seconds(0.5);
    }
    void TearDown() override { save_probe::at_start = nullptr; }
    // The new game's first save: one save begun, the current set on disk once it is written, no resume call.
    void expect_one_save() {
        EXPECT_EQ(saves, 1);
        root::wait_for_save();
        EXPECT_TRUE(scene.files->exists(save_set::part_file(dns::files[0], save_set::current)));
        EXPECT_TRUE(dns::helps.contains("savefunc"));
        EXPECT_EQ(dns::helps["savefunc"], "");
    }
    shell_scene scene;
    int saves = 0;
};

TEST_F(opening, each_passage_waits_for_one_tap_and_a_tap_during_a_fade_does_nothing) {
    EXPECT_TRUE(scene.ui.is_shown(black));
    EXPECT_EQ(scene.ui.text_of(black + "/Text"), "");
    scene.ui.advance_seconds(0.5);
    EXPECT_EQ(scene.ui.text_of(black + "/Text"), dns::af.at("startevent0"));
    ASSERT_TRUE(tap_button().interactable());

    scene.ui.click(black);
    // The main screen was built behind the black screen before the second passage shows.
    for (const char* view : {"top", "sysbt", "bgimage"}) EXPECT_TRUE(root::selfview(view).active()) << view;
    EXPECT_FALSE(scene.ui.text_of("Canvas/top/Image/text0").empty());  // the date line
    // The appointment grid and the office chart were built with it.
    const platform::ui::view_ref grid_post = root::selfview("setjob/content/bt12").ref();
    EXPECT_NE(root::selfview("alljob").find("content/jbt12"), nullptr);
    EXPECT_FALSE(root::m1.has_value());
    EXPECT_EQ(root::hp(), root::getmaxhp());
    EXPECT_GT(root::hp(), 0);
    EXPECT_FALSE(tap_button().interactable());
    EXPECT_EQ(scene.ui.tap(black), nullptr);  // the tap during the fade reaches nothing
    scene.ui.step_frames(1);
    EXPECT_TRUE(grid_post);  // not built again

    scene.ui.advance_seconds(0.5);
    EXPECT_EQ(scene.ui.text_of(black + "/Text"), dns::af.at("startevent1"));
    EXPECT_TRUE(tap_button().interactable());
    scene.ui.click(black);
    // The question comes only after the black screen has faded away.
    EXPECT_FALSE(scene.ui.is_shown("Canvas/this1/yesorno"));
    scene.ui.advance_seconds(0.5);
    EXPECT_FALSE(scene.ui.is_shown(black));
    EXPECT_TRUE(scene.ui.is_shown("Canvas/this1/yesorno"));
    EXPECT_EQ(scene.ui.text_of("Canvas/this1/yesorno/Image/Text"), dns::af.at("asktutor"));
    EXPECT_EQ(scene.audio.clip("bgm"), "se/bgm0");
}

TEST_F(opening, yes_skips_the_tutorial_and_saves_once) {
    to_the_question();
    scene.ui.click("Canvas/this1/yesorno/Image/yesbt");
    EXPECT_FALSE(dns::flags["ontutor"]);
    expect_one_save();
    EXPECT_FALSE(scene.ui.is_shown("Canvas/this1/helps"));
}

TEST_F(opening, no_plays_the_tutorial_saves_once_and_shows_its_first_tip) {
    to_the_question();
    scene.ui.click("Canvas/this1/yesorno/Image/nobt");
    EXPECT_TRUE(dns::flags["ontutor"]);
    expect_one_save();
    EXPECT_TRUE(scene.ui.is_shown("Canvas/this1/helps"));
    EXPECT_EQ(scene.ui.text_of("Canvas/this1/helps/Image/Text"), dns::af.at("tutor0"));
}

// Until its first save a new game has begun no reign a save where it stands could resume, though the main screen
// is already built behind the opening: the close asks, and yes quits with nothing written.
TEST_F(opening, a_close_before_the_first_save_writes_nothing) {
    to_the_question();
    ASSERT_TRUE(root::selfview("sysbt").active());
    EXPECT_EQ(root::quit_outcome_now(), root::quit_outcome::lost);
    root::on_close_request();
    EXPECT_EQ(scene.ui.text_of("Canvas/this1/yesorno/Image/Text"), dns::af.at("askquit1"));
    scene.ui.click("Canvas/this1/yesorno/Image/yesbt");
    EXPECT_EQ(scene.app.quit_requests, 1);
    EXPECT_EQ(saves, 0);

    // The creation panel of a new game is the same.
    root::startgame();
    ASSERT_TRUE(scene.ui.is_shown("Canvas/this1/startgame"));
    EXPECT_EQ(root::quit_outcome_now(), root::quit_outcome::lost);
}

TEST_F(opening, after_the_first_save_a_close_saves_where_the_game_stands) {
    to_the_question();
    scene.ui.click("Canvas/this1/yesorno/Image/yesbt");
    root::wait_for_save();
    root::on_close_request();
    EXPECT_EQ(scene.app.quit_requests, 1);
    EXPECT_EQ(saves, 2);
}

}  // namespace
