/*
 * Checks small components that sit on a view: labels following stored values, a button that
 * repeats while held, fitters that size a view to its content, and an overlay that hides itself.
 * Labels, fitters and the held button do their work when a frame is stepped, not when the data
 * changes, so the tests change something, step the stage and then read the view. The number
 * formats are plain functions and are tested without a stage.
 */
#include <gtest/gtest.h>

#include "fixtures/scene_stage.h"
#include "fixtures/text_tables.h"
#include "fixtures/world_builder.h"
#include "shell/fitters.h"
#include "shell/live_labels.h"
#include "shell/long_press.h"
#include "shell/screen_calls.h"
#include "world/dns.h"

namespace {
using platform::ui::view;

class Widgets : public ::testing::Test {
protected:
    world_builder w;
    scene_stage s;
    // Declared after s because its initialiser needs the stage.
    view& card = s.ui.canvas().add_child("card");
    void SetUp() override { card.add_text(); }
};

TEST(LiveLabelFormats, FiguresFromTenThousandUpAreShownInWan) {
    // The suffix is looked up in the loaded text tables, so this has to come before the first
    // figure is formatted.
    load_text_tables();
    const std::string wan = dns::af.at("wan");
    EXPECT_EQ(showints::shownum(9999), "9999");
    EXPECT_EQ(showints::shownum(10000), "1.00" + wan);
    // 123456 / 10000 = 12.3456, rounded to two decimals.
    EXPECT_EQ(showints::shownum(123456), "12.35" + wan);
    // The limit is one-sided: negative figures keep their digits however large they are.
    EXPECT_EQ(showints::shownum(-50000), "-50000");
    EXPECT_EQ(showfloats::shownumf(3.14159), "3.14");
    EXPECT_EQ(showfloats::shownumf(25000.0), "2.50" + wan);
    // The fraction is cut off, not rounded: 9999.9 stays below the limit of 10000, and -2.7
    // becomes -2.
    EXPECT_EQ(showfloatstoint::shownumf(9999.9), "9999");
    EXPECT_EQ(showfloatstoint::shownumf(-2.7), "-2");
    // -1e30 does not fit a 64-bit integer, and converting it directly is undefined in C++, so the
    // result is held at a fixed lowest value.
    EXPECT_EQ(showfloatstoint::shownumf(-1e30), "-9000000000000000000");
}

TEST_F(Widgets, AStoreLabelDrawsOnlyWhenTheValueChangesAndNotTheMarker) {
    auto& live = card.add_component<showints>();
    s.ui.step_frames(1);
    EXPECT_EQ(card.text_value(), "");  // idle without a key
    live.setid("money");
    // The label compares the store with the value it drew last, and that starts out as -989. A
    // store holding just this figure therefore looks unchanged.
    dns::ints.set("money", -989);
    s.ui.step_frames(1);
    EXPECT_EQ(card.text_value(), "");  // equal to the marker: nothing drawn yet
    dns::ints.set("money", 123456);
    s.ui.step_frames(1);
    EXPECT_EQ(card.text_value(), "12.35" + dns::af.at("wan"));
    card.set_text("scribbled");
    s.ui.step_frames(1);
    EXPECT_EQ(card.text_value(), "scribbled");  // no change, no redraw

    view& other = s.ui.canvas().add_child("rate");
    // This view has no text of its own, so the label writes to the child called Text.
    other.add_child("Text").add_text();
    auto& f = other.add_component<showfloats>();
    f.setid("rate");
    dns::floats.set("rate", 0.5f);
    s.ui.step_frames(1);
    EXPECT_EQ(other.at("Text").text_value(), "0.50");
}

TEST_F(Widgets, PersonLabelsShowLoveAndLoyaltyTowardTheRulerCappedAt100) {
    person& king = w.ruler();
    person& p = w.add();
    p.setlove(king.id(), 40);
    p.setloyalty(king.id(), 120, true, false);
    // Makes sure the stored loyalty really is 120, so that the 100 read below is the label's cap
    // and not one applied by setloyalty.
    ASSERT_EQ(p.getloyalty(king.id()), 120);
    auto& loyalty = card.add_component<showloyalty>();
    view& love_card = s.ui.canvas().add_child("love");
    love_card.add_text();
    auto& love = love_card.add_component<showlove>();
    s.ui.step_frames(1);
    EXPECT_EQ(card.text_value(), "");
    loyalty.setid(p.id());
    love.setid(p.id());
    s.ui.step_frames(1);
    EXPECT_EQ(card.text_value(), "100");
    EXPECT_EQ(love_card.text_value(), "40");
    loyalty.setid(999);  // no such person: left as it was
    s.ui.step_frames(1);
    EXPECT_EQ(card.text_value(), "100");
}

TEST_F(Widgets, AHeldButtonRepeatsFromTheTwentyFourthFrame) {
    card.add_button();
    int clicks = 0;
    card.button()->bind_click([&] { ++clicks; });
    auto& b = card.add_component<mybt>();
    b.canpress = true;
    s.ui.step_frames(1);

    // Press and release fall between two frames, so no hold builds up and the one click comes from
    // the click call.
    card.button()->press();
    card.button()->release();
    card.button()->click();
    s.ui.step_frames(1);
    EXPECT_EQ(clicks, 1);  // a tap

    clicks = 0;
    card.button()->press();
    s.ui.step_frames(30);
    card.button()->release();
    card.button()->click();
    EXPECT_EQ(clicks, 7 + 1);  // frames 24 to 30, then the click on release
    s.ui.step_frames(1);
    // A frame after the release onp is back at 0, so the next press starts from the beginning.
    EXPECT_EQ(b.onp, 0);

    clicks = 0;
    b.canpress = false;
    card.button()->press();
    s.ui.step_frames(30);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Widgets, FittersFollowTheirContent) {
    view& list = s.ui.canvas().add_child("list");
    list.anchor_top_left();
    auto& group = list.add_layout_group(platform::ui::layout_kind::vertical);
    group.spacing = 10;
    list.add_component<resizec>();
    for (int i = 0; i < 3; ++i) list.add_child("row").set_size(100, 50);
    s.ui.step_frames(1);
    // Three rows of 50 and two gaps of 10: 150 + 20 = 170.
    EXPECT_EQ(list.height(), 170);

    view& row = s.ui.canvas().add_child("row");
    row.anchor_top_left();
    row.add_layout_group(platform::ui::layout_kind::horizontal);
    row.add_component<resizew>();
    row.add_child("a").set_size(80, 20);
    row.add_child("b").set_size(40, 20);
    s.ui.step_frames(1);
    // 80 + 40, with no spacing set on this group.
    EXPECT_EQ(row.width(), 120);
}

// A chat list of rows 100 high inside a scroll view 300 high.
struct chat {
    // Must stay before list, which is created as its child. Both are references to views in the
    // parent's tree.
    view& frame;
    view& list;
    explicit chat(view& parent)
        : frame(parent.add_child("chat")), list(frame.add_child("content")) {
        frame.anchor_top_left();
        frame.set_size(400, 300);
        frame.add_scroll_view().movement = platform::ui::scroll_movement::clamped;
        list.anchor_top_left();
        list.set_size(400, 10);
        list.add_layout_group(platform::ui::layout_kind::vertical);
        list.add_component<resizec0>();
    }
    void add_rows(int n) {
        for (int i = 0; i < n; ++i) list.add_child("line").set_size(400, 100);
    }
    // 0 is the bottom with the newest line, 1 the top with the oldest.
    float position() const { return frame.scroll_view()->vertical_position(); }
};

TEST_F(Widgets, AChatListStaysAtTheBottomOnlyForAReaderThere) {
    chat c(s.ui.canvas());
    // Two rows take only 200, less than the 300 of the frame.
    c.add_rows(2);
    s.ui.step_frames(1);
    EXPECT_EQ(c.list.height(), 300);  // never shorter than the scroll view
    c.add_rows(3);
    s.ui.step_frames(1);
    EXPECT_EQ(c.list.height(), 500);
    EXPECT_FLOAT_EQ(c.position(), 0.0f);  // the first overflow goes to the newest line
    c.add_rows(1);
    s.ui.step_frames(1);
    EXPECT_FLOAT_EQ(c.position(), 0.0f);  // still at the bottom: follows

    c.frame.scroll_view()->set_vertical_position(1.0f);  // the reader goes back to the oldest lines
    // The seventh row makes the list 700 high. The reader is at the top now, so the position must
    // not drop back to 0.
    c.add_rows(1);
    s.ui.step_frames(1);
    EXPECT_EQ(c.list.height(), 700);
    EXPECT_GT(c.position(), 0.5f);
}

TEST_F(Widgets, TheLogAsksForMoreLinesOnlyWhenPulledPastItsEndAndAllowed) {
    chat c(s.ui.canvas());
    // resizec0 also sets the list's height, so it goes before the fitter under test takes its
    // place.
    c.list.remove_component<resizec0>();
    auto& fitter = c.list.add_component<resizec3>();
    c.add_rows(6);
    s.ui.step_frames(2);
    // Drops calls recorded during the set-up, so the counts below start at 0.
    screen_calls::clear();
    const float end = c.list.height() - c.frame.height();  // 300: how far the list moves up to show its last line
    auto pull_to = [&](float y) {
        c.list.set_position(0, y);
        s.ui.step_frames(1);
    };
    // Past the end at 305, but onset is still off. With it on, 250 is short of the end and asks
    // for nothing, while 301 asks once.
    pull_to(end + 5);
    EXPECT_EQ(screen_calls::count("show10history"), 0);  // not allowed yet
    fitter.onset = true;
    pull_to(end - 50);
    EXPECT_EQ(screen_calls::count("show10history"), 0);  // short of the end
    pull_to(end + 1);
    EXPECT_EQ(screen_calls::count("show10history"), 1);
}

TEST_F(Widgets, AHelpOverlayHidesItself) {
    auto& d = card.add_component<dishelp>();
    s.ui.step_frames(1);
    d.dis();
    // No frame is stepped in between: dis hides the view at once.
    EXPECT_FALSE(card.active());
}

}  // namespace
