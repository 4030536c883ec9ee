/*
 * Drives taps, drags, wheel notches and typed text into a headless stage and checks which view or
 * handler receives them. A touch goes to the topmost target found by the hit test, and the press,
 * its moves and its release are then judged together as a click, a scroll or a slider drag. Touch
 * points are canvas units with y growing downwards, while a view's own position grows upwards, so
 * a negative y places a view lower.
 */
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/ui/headless.h"
#include "platform/ui/layout.h"

namespace {

using namespace platform::ui;

// A main screen with one button, and a modal panel that covers it when shown.
struct screen_fixture {
    // The views live in this ui and the references below bind to them in declaration order, so ui
    // has to stay the first member. The panel is added after main, which puts it on top.
    headless_ui ui;
    view& main = ui.canvas().add_child("main");
    view& next = main.add_child("nextbt");
    view& panel = ui.canvas().add_child("yesorno");
    view& yes = panel.add_child("yesbt");
    int next_clicks = 0;
    int yes_clicks = 0;

    screen_fixture() {
        main.stretch_to_parent();
        next.set_size(200, 80);
        next.add_image();
        // The handlers keep this, so the fixture must stay where it was built.
        next.add_button().bind_click([this] { ++next_clicks; });
        next.add_child("Text").add_text().set_text("next");  // a label on top does not take the touch
        panel.stretch_to_parent();
        panel.add_image().tint = {0, 0, 0, 0.5f};
        yes.set_size(100, 50);
        // 200 below the centre, yesbt covers y 715 to 765 and nextbt covers 500 to 580, so the
        // middle of nextbt falls on the bare panel.
        yes.set_position(0, -200);
        yes.add_button().bind_click([this] { ++yes_clicks; });
        panel.hide();
    }
    canvas_point centre_of(const view& v) {
        const canvas_rect r = absolute_rect(v);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

TEST(HitTesting, TheTopmostTargetTakesTheTouchAndAModalPanelBlocksWhatIsBelow) {
    screen_fixture f;
    const canvas_point at_next = f.centre_of(f.next);
    EXPECT_EQ(button_under(f.ui.canvas(), at_next), &f.next);
    EXPECT_EQ(f.ui.tap("main/nextbt"), &f.next);
    EXPECT_EQ(f.next_clicks, 1);

    f.panel.show();
    // The panel has no button and is still the hit, so tap_at finds nothing to click and returns
    // null.
    EXPECT_EQ(hit_test(f.ui.canvas(), at_next), &f.panel);
    EXPECT_EQ(f.ui.tap_at(at_next), nullptr);
    EXPECT_EQ(f.next_clicks, 1);
    EXPECT_EQ(f.ui.tap("yesorno/yesbt"), &f.yes);
    EXPECT_EQ(f.yes_clicks, 1);

    // A button that is not interactable swallows the tap.
    f.yes.button()->set_interactable(false);
    EXPECT_EQ(f.ui.tap("yesorno/yesbt"), nullptr);
    EXPECT_EQ(f.yes_clicks, 1);
    // A tap that clicks nothing reports null, but click by path throws when the button cannot be
    // used, here because it is not interactable and below because it is hidden.
    EXPECT_THROW(f.ui.click("yesorno/yesbt"), game_error);
    f.panel.hide();
    EXPECT_THROW(f.ui.click("yesorno/yesbt"), game_error);  // hidden
    f.ui.click("main/nextbt");
    EXPECT_EQ(f.next_clicks, 2);
}

TEST(PointerRouter, AClickNeedsTheReleaseOverTheSameButton) {
    screen_fixture f;
    pointer_router& p = f.ui.stage.pointer();
    int presses = 0;
    f.next.button()->bind_press([&] { ++presses; });
    p.press(f.centre_of(f.next));
    EXPECT_TRUE(f.next.button()->held());
    // The press handler has already run at the touch. The point (5, 5) lies outside nextbt, which
    // covers x 860 to 1060, so the release ends the hold without a click.
    p.release({5, 5});  // slid off
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(f.next.button()->held());
    EXPECT_EQ(f.next_clicks, 0);
    EXPECT_EQ(p.last_clicked(), nullptr);
}

TEST(PointerRouter, ADragScrollsTheListInsteadOfClickingTheRowUnderIt) {
    headless_ui ui;
    view& list = ui.canvas().add_child("list");
    list.set_size(300, 400);
    list.clip_children = true;
    list.add_scroll_view().movement = scroll_movement::clamped;
    view& content = list.add_child("content");
    // Both anchors sit on the list's top edge and span its width, so the content hangs from the
    // top and its position y is the distance scrolled: 0 to 1000 - 400 = 600.
    content.rect.anchor_min = {0, 1};
    content.rect.anchor_max = {1, 1};
    content.rect.pivot = {0.5f, 1};
    content.rect.size_delta = {0, 1000};
    int row_clicks = 0;
    view& row = content.add_child("row");
    row.anchor_top_left();
    row.set_size(300, 380);
    row.add_button().bind_click([&] { ++row_clicks; });
    view& far_row = content.add_child("far");  // below the viewport: clipped, not touchable
    far_row.anchor_top_left();
    far_row.set_size(300, 100);
    far_row.set_position(0, -800);
    far_row.add_button();

    const canvas_rect r = absolute_rect(list);
    pointer_router& p = ui.stage.pointer();
    p.press({r.x + 150, r.y + 300});
    p.move({r.x + 150, r.y + 295});  // within the threshold: still a tap
    p.move({r.x + 150, r.y + 200});
    // The release point counts as a last move: 300 - 100 = 200 units in all, including the 5 that
    // were still within the threshold.
    p.release({r.x + 150, r.y + 100});
    EXPECT_EQ(row_clicks, 0);
    EXPECT_FLOAT_EQ(content.position().y, 200.0f);  // dragged up by 200
    EXPECT_NEAR(list.scroll_view()->vertical_position(), 1.0f - 200.0f / 600.0f, 1e-5);

    EXPECT_EQ(hit_test(ui.canvas(), {r.x + 150, r.y + 10}), &row);  // the row scrolled along
    list.scroll_view()->set_vertical_position(1.0f);
    // Back at the top the row covers 0 to 380, so 390 misses it. "far" covers 800 to 900, so 850
    // would hit it if the list did not clip at 400.
    EXPECT_EQ(hit_test(ui.canvas(), {r.x + 150, r.y + 390}), &list);  // between rows: the list itself
    EXPECT_EQ(hit_test(ui.canvas(), {r.x + 150, r.y + 850}), nullptr);  // "far" lies outside the clip

    // Each notch moves the content 60 units, and a negative count scrolls towards the end: 0 + 2 *
    // 60 = 120.
    p.wheel({r.x + 150, r.y + 200}, -2);  // two notches down
    EXPECT_FLOAT_EQ(content.position().y, 120.0f);
}

TEST(PointerRouter, SliderDragAndTextEntryIntoTheFocusedInput) {
    headless_ui ui;
    view& s = ui.canvas().add_child("Slider");
    s.set_size(400, 30);
    s.add_slider().set_range(0, 100);
    view& field = ui.canvas().add_child("InputField");
    field.set_size(400, 60);
    field.set_position(0, 200);
    input_field& in = field.add_input_field();
    std::string ended;
    in.bind_end_edit([&](const std::string& t) { ended = t; });
    view* focused_seen = nullptr;
    ui.stage.pointer().on_focus_changed = [&](view* v) { focused_seen = v; };

    pointer_router& p = ui.stage.pointer();
    const canvas_rect sr = absolute_rect(s);
    // The press alone sets the value: 100 of 400 units across a range of 0 to 100 gives 25.
    p.press({sr.x + 100, sr.y + 15});
    EXPECT_FLOAT_EQ(s.slider()->value(), 25.0f);
    // From here the pointer is below the 30-high slider, which goes on following it until the
    // release.
    p.move({sr.x + 300, sr.y + 40});
    p.release({sr.x + 600, sr.y + 40});  // past the end: clamped
    EXPECT_FLOAT_EQ(s.slider()->value(), 100.0f);

    const canvas_rect fr = absolute_rect(field);
    p.press({fr.x + 10, fr.y + 10});
    p.release({fr.x + 10, fr.y + 10});
    EXPECT_EQ(p.focused(), &field);
    EXPECT_EQ(focused_seen, &field);
    EXPECT_TRUE(in.focused());
    p.type_text("刘");
    p.type_text("备x");
    // Removes the x, so 刘备 is what the end-edit handler receives once the focus goes.
    p.backspace();
    p.press({5, 5});  // touching elsewhere ends the edit
    p.release({5, 5});
    EXPECT_EQ(p.focused(), nullptr);
    EXPECT_FALSE(in.focused());
    EXPECT_EQ(ended, "刘备");
    p.type_text("lost");  // nothing focused
    EXPECT_EQ(in.text(), "刘备");
}

}  // namespace
