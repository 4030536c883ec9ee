/*
 * Exercises the interactive parts of a view one by one, calling them directly instead of through
 * touches, and records in local lists what their handlers report and in which order. Parts that
 * need no clock sit on a bare view. Animations and the stage's idle check run in a headless ui
 * whose loop is stepped by hand at 60 frames a second, so 0.5 seconds is 30 frames.
 */
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/log.h"
#include "platform/ui/headless.h"
#include "platform/ui/layout.h"

namespace {

using namespace platform::ui;

TEST(Button, ASecondBindDropsTheFirstAndAHandlerMayRebindItsOwnButton) {
    view v("bt");
    button& b = v.add_button();
    std::vector<std::string> said;
    b.bind_click([&] { said.push_back("first"); });
    b.bind_click([&] { said.push_back("second"); });
    b.click();
    EXPECT_EQ(said, (std::vector<std::string>{"second"}));
    EXPECT_EQ(b.click_handler_count(), 1u);

    // A dialog reopened from its own answer: the new handler waits for the next click.
    b.bind_click([&] {
        said.push_back("answer");
        // The running handler replaces itself here, so the button must neither end it early nor
        // call the new one within the same click. Both closures refer to the test's locals, so the
        // inner one still works after the outer one is gone.
        b.bind_click([&] { said.push_back("next question"); });
    });
    b.click();
    b.click();
    EXPECT_EQ(said, (std::vector<std::string>{"second", "answer", "next question"}));

    // add_click keeps the bound handler and runs after it, where bind_click would have replaced
    // it.
    b.add_click([&] { said.push_back("added"); });
    said.clear();
    b.click();
    EXPECT_EQ(said, (std::vector<std::string>{"next question", "added"}));
}

TEST(Button, PressAndReleaseRunTheirHandlersAndTrackHolding) {
    view v("bt");
    button& b = v.add_button();
    int presses = 0;
    int releases = 0;
    b.bind_press([&] { ++presses; });
    b.bind_release([&] { ++releases; });
    b.press();
    EXPECT_TRUE(b.held());
    b.release();
    EXPECT_FALSE(b.held());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

TEST(InputField, TypingStopsAtTheCharacterLimitInCharacters) {
    view v("InputField");
    // The field writes its text into the child named Text and shows the one named Placeholder only
    // while the text is empty.
    v.add_child("Text").add_text();
    v.add_child("Placeholder");
    input_field& in = v.add_input_field();
    // The limit counts characters, not bytes: each of these takes three bytes in UTF-8.
    in.set_character_limit(2);
    std::vector<std::string> changes;
    in.bind_changed([&](const std::string& t) { changes.push_back(t); });
    in.set_text("");
    EXPECT_TRUE(v.at("Placeholder").active());
    in.type("李");
    // One place is left, so 世 goes in and 民 is dropped, with a single change reported.
    in.type("世民");
    in.type("x");  // full: no change
    EXPECT_EQ(in.text(), "李世");
    EXPECT_EQ(changes, (std::vector<std::string>{"李", "李世"}));
    EXPECT_EQ(v.at("Text").text_value(), "李世");
    EXPECT_FALSE(v.at("Placeholder").active());
    // Takes off a whole character, not one byte of it.
    in.backspace();
    EXPECT_EQ(in.text(), "李");
    // A limit of 0 means no limit.
    in.set_character_limit(0);
    in.set_text("长长长长");
    EXPECT_EQ(in.text(), "长长长长");
}

TEST(Slider, ValuesAreClampedRoundedAndReportedOnlyWhenChanged) {
    view v("Slider");
    v.add_child("Fill");
    slider& s = v.add_slider();
    s.set_range(0, 360);
    std::vector<float> seen;
    s.bind_changed([&](float x) { seen.push_back(x); });
    // 90 is reported once although it is set twice; 500 is cut to 360 and -3 to 0 before the
    // handler sees them.
    s.set_value(90);
    s.set_value(90);
    s.set_value(500);
    s.set_value(-3);
    EXPECT_EQ(seen, (std::vector<float>{90, 360, 0}));
    s.whole_numbers = true;
    s.set_value(12.6f);
    EXPECT_FLOAT_EQ(s.value(), 13.0f);
    // The fill is sized through its right anchor, which holds the value's share of the range.
    EXPECT_FLOAT_EQ(v.at("Fill").rect.anchor_max.x, 13.0f / 360.0f);
    s.set_range(5, 5);
    EXPECT_FLOAT_EQ(s.normalized_value(), 0.0f);  // no division by an empty range
}

// A 400-high viewport over 1000-high content anchored at the top: 600 units can scroll.
struct scroll_fixture {
    headless_ui ui;
    view& list = ui.canvas().add_child("list");
    view& content = list.add_child("content");
    scroll_fixture() {
        list.set_size(300, 400);
        list.clip_children = true;
        list.add_scroll_view().movement = scroll_movement::clamped;
        // With anchors and pivot on the top edge, the content's position y is the distance
        // scrolled, from 0 at the top to 600 at the bottom.
        content.rect.anchor_min = {0, 1};
        content.rect.anchor_max = {1, 1};
        content.rect.pivot = {0.5f, 1};
        content.rect.size_delta = {0, 1000};
    }
};

TEST(ScrollView, NormalisedPositionFollowsTheContent) {
    scroll_fixture f;
    scroll_view& s = *f.list.scroll_view();
    EXPECT_FLOAT_EQ(s.vertical_position(), 1.0f);  // top shown
    s.set_vertical_position(0.0f);
    EXPECT_FLOAT_EQ(f.content.position().y, 600.0f);
    EXPECT_FLOAT_EQ(s.vertical_position(), 0.0f);
    // 1 is the top and 0 the bottom, so 0.25 puts the content at (1 - 0.25) * 600 = 450.
    s.set_vertical_position(0.25f);
    EXPECT_FLOAT_EQ(f.content.position().y, 450.0f);
    // The content is moved without the scroll view being told. The position is still right, as it
    // follows from where the content is: 1 - 300 / 600 = 0.5.
    f.content.set_position(0, 300);
    EXPECT_FLOAT_EQ(s.vertical_position(), 0.5f);
    // Dragging up by 1000 units on a clamped view stops at the bottom.
    s.scroll_by({0, -1000});
    // A negative y moves the content up: 300 + 1000 is cut to 600.
    EXPECT_FLOAT_EQ(s.vertical_position(), 0.0f);
    // Vertical scrolling off: drags leave the content where it is.
    s.vertical = false;
    s.scroll_by({0, 200});
    EXPECT_FLOAT_EQ(s.vertical_position(), 0.0f);
}

TEST(ScrollView, ContentSmallerThanTheViewRestsAtTheTop) {
    scroll_fixture f;
    // 100 high in a viewport of 400 leaves no distance to scroll. The position then reads 0, not
    // 1, although the top is in view.
    f.content.rect.size_delta.y = 100;
    scroll_view& s = *f.list.scroll_view();
    s.scroll_by({0, -50});
    EXPECT_FLOAT_EQ(f.content.position().y, 0.0f);
    EXPECT_FLOAT_EQ(s.vertical_position(), 0.0f);
    s.set_vertical_position(1.0f);  // nothing to scroll: no movement
    EXPECT_FLOAT_EQ(f.content.position().y, 0.0f);
}

TEST(AnimationPlayer, AStateEndsAfterItsLengthAndSaysSoOnce) {
    headless_ui ui;
    view& mask = ui.canvas().add_child("mask");
    animation_player& a = mask.add_animation_player();
    // Half a second, not looping, with one track whose keys are pairs of time and value: alpha
    // goes from 1 at 0 to 0 at 0.5.
    a.add_state("mask", {0.5f, false, {{"", animated_property::alpha, {{0, 1}, {0.5f, 0}}}}});
    a.add_state("Normal", {0.0f, false, {}});
    std::vector<std::pair<std::string, long long>> ended;
    a.bind_end([&](const std::string& s) { ended.emplace_back(s, ui.loop.frame_count()); });
    EXPECT_TRUE(a.play("mask"));
    // play applies the first key at once, before any frame has run.
    EXPECT_FLOAT_EQ(mask.alpha, 1.0f);
    // 15 frames are 0.25 seconds, half of the fade.
    ui.step_frames(15);
    EXPECT_NEAR(mask.alpha, 0.5f, 1e-4);
    EXPECT_TRUE(a.playing());
    ui.step_frames(15);
    EXPECT_FALSE(a.playing());
    EXPECT_FLOAT_EQ(mask.alpha, 0.0f);
    ui.step_frames(10);
    // Played after frame 40. Even a state of zero length ends in the next frame, 41, and not
    // inside play, so a handler is not called from within the call that starts the state.
    a.play("Normal");
    ui.step_frames(2);
    EXPECT_EQ(ended, (std::vector<std::pair<std::string, long long>>{{"mask", 30}, {"Normal", 41}}));
    EXPECT_EQ(a.current_state(), "Normal");

    // The capture has to exist before the failing play, or the logged name would be missed. A
    // failed play leaves the current state as it was.
    platform::log_capture capture;
    EXPECT_FALSE(a.play("missing"));
    EXPECT_EQ(a.current_state(), "Normal");
    EXPECT_TRUE(capture.contains("missing"));
}

TEST(AnimationPlayer, AHiddenViewsAnimationWaitsAndALoopNeverEnds) {
    headless_ui ui;
    view& v = ui.canvas().add_child("ticker");
    animation_player& a = v.add_animation_player();
    a.add_state("lotexta", {1.0f, true, {}});
    int ends = 0;
    a.bind_end([&](const std::string&) { ++ends; });
    a.play("lotexta");
    // 200 frames are over three rounds of the one-second loop.
    ui.step_frames(200);
    EXPECT_TRUE(a.playing());
    EXPECT_EQ(ends, 0);
    a.add_state("once", {0.1f, false, {}});
    a.play("once");
    v.hide();
    // The state lasts 0.1 seconds, or 6 frames, so 30 frames would have ended it if hidden time
    // counted. The 7 frames after show do.
    ui.step_frames(30);
    EXPECT_TRUE(a.playing());
    v.show();
    ui.step_frames(7);
    EXPECT_EQ(ends, 1);
}

// The window loop stops redrawing an idle stage: how long frames cannot change the picture without input.
TEST(Stage, UnchangedUntilTheNextWaitOrWhileNoShownAnimationPlays) {
    headless_ui ui;
    view& v = ui.canvas().add_child("ticker");
    const double never = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ui.stage.seconds_unchanged(), never) << "the stage's own every-frame work does not count";

    auto wait = ui.loop.after_seconds(2.0, [] {});
    EXPECT_DOUBLE_EQ(ui.stage.seconds_unchanged(), 2.0);
    // Time passed is taken off the wait: 2.0 - 0.5 = 1.5.
    ui.loop.advance_seconds(0.5);
    EXPECT_NEAR(ui.stage.seconds_unchanged(), 1.5, 1e-9);
    // The earliest wait decides, so this one brings the answer to 0 although the other has 1.5
    // seconds left. Both must be cancelled before it is endless again.
    auto next = ui.loop.after_frames(1, [] {});
    EXPECT_EQ(ui.stage.seconds_unchanged(), 0.0) << "a frame wait is due at the next frame";
    ui.loop.cancel(next);
    ui.loop.cancel(wait);
    EXPECT_EQ(ui.stage.seconds_unchanged(), never);

    animation_player& a = v.add_animation_player();
    a.add_state("once", {0.1f, false, {}});
    EXPECT_EQ(ui.stage.seconds_unchanged(), never) << "a player that plays nothing";
    a.play("once");
    EXPECT_EQ(ui.stage.seconds_unchanged(), 0.0);
    v.hide();
    EXPECT_EQ(ui.stage.seconds_unchanged(), never) << "a hidden view waits";
    v.show();
    ui.step_frames(10);
    EXPECT_EQ(ui.stage.seconds_unchanged(), never) << "ended";
}

TEST(RawImage, PixelBufferMustMatchItsSize) {
    view v("face");
    raw_image& r = v.add_raw_image();
    // Four bytes a pixel: 2 * 1 * 4 = 8.
    r.set_pixels(2, 1, std::vector<std::uint8_t>(8, 255));
    EXPECT_EQ(r.width(), 2);
    const auto rev = r.revision();
    // 2 x 2 would need 16 bytes. The refused call leaves the revision alone, so a reader comparing
    // revisions sees no new picture.
    EXPECT_THROW(r.set_pixels(2, 2, std::vector<std::uint8_t>(8, 0)), game_error);
    EXPECT_EQ(r.revision(), rev);
}

}  // namespace
