// Pointer drags, typing and the back key, from SDL's event queue to the views.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/log.h"
#include "stage_game.h"

namespace {

namespace ui = platform::ui;

// The tests here pass 0, 0 and aim through window_point, so they do not depend on where the
// default anchors put the view.
ui::view& box(ui::view& parent, const std::string& name, float x, float y, float w, float h) {
    ui::view& v = parent.add_child(name);
    v.set_position(x, y);
    v.set_size(w, h);
    v.add_image();
    return v;
}

TEST(stage_input, dragging_a_slider_follows_the_pointer) {
    sdl_test::stage_game game;
    ui::view& v = box(game.canvas(), "volume", 0, 0, 600, 40);
    ui::slider& s = v.add_slider();
    s.set_range(0, 10);
    float seen = -1;
    s.bind_changed([&](float value) { seen = value; });
    game.frame();

    // The whole drag is queued before one frame, so the events must be applied one by one and in
    // order. Letting go at 0.8 of a 0 to 10 range gives 8; the tolerance of 0.2 is 12 units of the
    // 600 wide slider, room for rounding to pixels.
    game.push_button(SDL_MOUSEBUTTONDOWN, game.window_point(v, 0.1f));
    game.push_move(game.window_point(v, 0.5f));
    game.push_move(game.window_point(v, 0.8f));
    game.push_button(SDL_MOUSEBUTTONUP, game.window_point(v, 0.8f));
    game.frame();
    EXPECT_NEAR(s.value(), 8.0f, 0.2f);
    EXPECT_NEAR(seen, 8.0f, 0.2f);
}

TEST(stage_input, dragging_a_scroll_view_moves_its_content) {
    sdl_test::stage_game game;
    ui::view& list = box(game.canvas(), "list", 0, 0, 400, 300);
    ui::scroll_view& scroll = list.add_scroll_view();
    ui::view& content = list.add_child("content");
    // Anchors and pivot sit on the list's top edge, so position 0 lines the two tops up. The width
    // follows the list and the height is 1200 of its own.
    content.rect.anchor_min = {0, 1};
    content.rect.anchor_max = {1, 1};
    content.rect.pivot = {0.5f, 1};
    content.rect.size_delta = {0, 1200};
    content.rect.position = {0, 0};
    game.frame();
    ASSERT_NEAR(scroll.vertical_position(), 1.0f, 0.01f);  // the top is shown

    // The content is 900 units taller than the list. Dragging up by 0.8 of 300, or 240 units,
    // would bring the position from 1 to about 0.73 if the content followed exactly; the bounds
    // below are looser than that.
    game.push_button(SDL_MOUSEBUTTONDOWN, game.window_point(list, 0.5f, 0.9f));
    game.push_move(game.window_point(list, 0.5f, 0.5f));
    game.push_move(game.window_point(list, 0.5f, 0.1f));
    game.push_button(SDL_MOUSEBUTTONUP, game.window_point(list, 0.5f, 0.1f));
    game.frame();
    EXPECT_LT(scroll.vertical_position(), 0.9f);
    EXPECT_GT(scroll.vertical_position(), 0.0f);
}

TEST(stage_input, typed_text_goes_to_the_focused_input_field) {
    sdl_test::stage_game game;
    ui::view& field = box(game.canvas(), "name", 0, 0, 500, 80);
    ui::input_field& input = field.add_input_field();
    input.set_character_limit(2);
    std::string ended;
    input.bind_end_edit([&](const std::string& text) { ended = text; });
    game.frame();
    EXPECT_FALSE(SDL_IsTextInputActive());

    game.push_tap(game.window_point(field));
    game.frame();
    EXPECT_TRUE(input.focused());
    EXPECT_TRUE(SDL_IsTextInputActive());  // the input method may open while a field has the focus

    // Text and keys must keep their order within the frame. The backspace empties the field, so
    // two of the next three characters fit; taken before the first text, it would leave 赵 in place
    // and room for 李 alone.
    game.push_text("赵");
    game.push_key(SDLK_BACKSPACE);
    game.push_text("李世民");  // what an input method commits comes as one text event; the limit cuts it
    game.push_key(SDLK_RETURN);
    game.frame();
    EXPECT_EQ(input.text(), "李世");
    EXPECT_EQ(ended, "李世");
    EXPECT_FALSE(input.focused());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace

namespace {

TEST(stage_input, a_failing_click_handler_is_logged_and_the_game_goes_on) {
    sdl_test::stage_game game;
    ui::view& v = box(game.canvas(), "bad", 0, 0, 200, 100);
    v.add_button().bind_click([] { throw game_error("no such person: 99"); });
    game.frame();
    // Capturing starts after the first frame, so the lines checked come from the tap.
    platform::log_capture capture;
    game.push_tap(game.window_point(v));
    // The exception must stop inside the frame: frame() has to return normally, and with true.
    EXPECT_TRUE(game.app.frame(game.scene, 1.0 / 60.0));
    EXPECT_TRUE(capture.contains("no such person: 99"));
}

}  // namespace
