/*
 * Checks the arithmetic between window and canvas and the translation of SDL events, without
 * opening a window. canvas_box fits the canvas into a window size, and window_to_canvas uses that
 * box to map a point, or gives nothing for a point on the bars. translate_event takes such a
 * mapping as a callable, together with the last pointer position. The events are filled in by
 * hand.
 */
#include "platform/sdl/window.h"

#include <gtest/gtest.h>

#include "platform/sdl/input_events.h"

namespace {

using platform::sdl::canvas_box;
using platform::sdl::translate_event;
using platform::sdl::window_to_canvas;

TEST(canvas_scaling, canvas_keeps_its_aspect_in_any_window) {
    struct box_case {
        int w, h;
        SDL_Rect box;
    };
    // Sizes are cut to whole pixels and the rest is split between the two bars. A 1000 wide square
    // gives 562.5, so 562 high, and 438 left over puts y at 219. In a 1 x 1 window the height is
    // cut to 0, and a window without width gives an empty box.
    const box_case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},      // the windowed mode: exact fit
        {1920, 1080, {0, 0, 1920, 1080}},    // full screen
        {1000, 1000, {0, 219, 1000, 562}},   // square: bars above and below
        {2560, 1080, {320, 0, 1920, 1080}},  // ultra-wide: bars left and right
        {1, 1, {0, 0, 1, 0}},
        {0, 720, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SDL_Rect b = canvas_box(c.w, c.h);
        EXPECT_EQ(b.x, c.box.x) << c.w << "x" << c.h;
        EXPECT_EQ(b.y, c.box.y) << c.w << "x" << c.h;
        EXPECT_EQ(b.w, c.box.w) << c.w << "x" << c.h;
        EXPECT_EQ(b.h, c.box.h) << c.w << "x" << c.h;
    }
}

TEST(canvas_scaling, window_points_map_to_canvas_and_bars_map_to_nothing) {
    // The box spans x 320 to 2240 at scale 1, so window x 1280 becomes 1280 - 320 = 960, while 100
    // and 2300 fall on either side of it.
    SDL_Rect box = canvas_box(2560, 1080);
    auto centre = window_to_canvas(box, 1280, 540);
    ASSERT_TRUE(centre);
    EXPECT_FLOAT_EQ(centre->x, 960);
    EXPECT_FLOAT_EQ(centre->y, 540);
    EXPECT_FALSE(window_to_canvas(box, 100, 540));   // left bar
    EXPECT_FALSE(window_to_canvas(box, 2300, 540));  // right bar

    auto corner = window_to_canvas(canvas_box(1280, 720), 640, 360);
    ASSERT_TRUE(corner);
    EXPECT_FLOAT_EQ(corner->x, 960);  // a 1280 x 720 window is the canvas at two thirds
    EXPECT_FLOAT_EQ(corner->y, 540);
}

// Fields not set here, such as the clicks and the window id, stay zero.
SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    return e;
}

TEST(input_events, sdl_events_become_pointer_back_and_text_events) {
    using platform::sdl::input_kind;
    SDL_Rect box = canvas_box(2560, 1080);
    auto to_canvas = [&](float x, float y) { return window_to_canvas(box, x, y); };
    // Chosen to differ from the points pressed below: a result of 500 can only come from this
    // fallback, not from the mapping.
    SDL_FPoint last{500, 600};

    auto down = translate_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1280, 540), to_canvas, last);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, input_kind::pointer_down);
    EXPECT_FLOAT_EQ(down->x, 960);
    // A press on the bars is no press; a release there still ends the press, where the pointer was last seen.
    EXPECT_FALSE(translate_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 540), to_canvas, last));
    auto up = translate_event(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 540), to_canvas, last);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, input_kind::pointer_up);
    EXPECT_FLOAT_EQ(up->x, 500);
    // The point is on the canvas, so it is the button that rules this press out.
    EXPECT_FALSE(translate_event(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1280, 540), to_canvas, last));

    auto back = translate_event(key(SDLK_ESCAPE), to_canvas, last);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, input_kind::back);
    SDL_Event repeat = key(SDLK_ESCAPE);
    repeat.key.repeat = 1;
    EXPECT_FALSE(translate_event(repeat, to_canvas, last));  // holding Escape goes back once
    // Letters typed by the player arrive as SDL_TEXTINPUT, so a plain letter key gives no event of
    // its own.
    EXPECT_FALSE(translate_event(key(SDLK_a), to_canvas, last));

    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "陛下", sizeof typed.text.text);
    auto text = translate_event(typed, to_canvas, last);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->kind, input_kind::text);
    EXPECT_EQ(text->text, "陛下");
}

}  // namespace
