// What the painter puts on the canvas for the parts of a view tree.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/sdl/view_painter.h"
#include "stage_game.h"

namespace {

namespace ui = platform::ui;

// A view anchored at the canvas's top-left corner, so canvas coordinates read directly.
ui::view& at_corner(ui::view& parent, const std::string& name, float x, float y, float w, float h) {
    ui::view& v = parent.add_child(name);
    v.rect.anchor_min = v.rect.anchor_max = {0, 1};
    v.rect.pivot = {0, 1};
    v.rect.position = {x, -y};
    v.rect.size_delta = {w, h};
    return v;
}

TEST(view_painter, scroll_views_clip_their_content) {
    sdl_test::stage_game game;
    ui::view& list = at_corner(game.canvas(), "list", 100, 100, 200, 200);
    list.add_scroll_view();
    ui::view& content = at_corner(list, "content", 0, 0, 200, 600);
    content.add_image().set_color({0, 1, 0, 1});
    game.frame();
    EXPECT_EQ(game.canvas_pixel(150, 150).g, 255);  // inside the list
    EXPECT_LT(game.canvas_pixel(150, 450).g, 100);  // content below the list is cut off
}

TEST(view_painter, raw_images_show_their_pixels_and_follow_changes) {
    sdl_test::stage_game game;
    ui::view& face = at_corner(game.canvas(), "face", 0, 0, 100, 100);
    std::vector<std::uint8_t> blue = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    face.add_raw_image().set_pixels(2, 2, blue);
    game.frame();
    EXPECT_EQ(game.canvas_pixel(50, 50).b, 255);
    std::vector<std::uint8_t> red = {255, 0, 0, 255};
    face.raw_image()->set_pixels(1, 1, red);
    game.frame();
    EXPECT_EQ(game.canvas_pixel(50, 50).r, 255);
    EXPECT_EQ(game.canvas_pixel(50, 50).b, 0);
}

TEST(view_painter, hidden_views_and_their_children_are_not_drawn_and_alpha_multiplies_down) {
    sdl_test::stage_game game;
    ui::view& a = at_corner(game.canvas(), "a", 0, 0, 100, 100);
    a.add_image().set_color({1, 0, 0, 1});
    game.frame();
    EXPECT_EQ(game.canvas_pixel(50, 50).r, 255);
    SDL_Color background = game.canvas_pixel(500, 500);
    a.hide();
    game.frame();
    EXPECT_EQ(game.canvas_pixel(50, 50).r, background.r);
    a.show();
    a.alpha = 0.5f;
    game.frame();
    int half = game.canvas_pixel(50, 50).r;
    EXPECT_GT(half, background.r + 40);
    EXPECT_LT(half, 220);
}

TEST(view_painter, views_without_sprites_get_a_plain_look_by_kind) {
    ui::view panel("panel");
    ui::view button("button");
    button.add_button();
    ui::view input("input");
    input.add_input_field();
    auto fill = [](const ui::view& v) { return platform::sdl::plain_look_of(v).fill; };
    SDL_Color p = fill(panel), b = fill(button), i = fill(input);
    EXPECT_FALSE(p.r == b.r && p.g == b.g && p.b == b.b);
    EXPECT_FALSE(i.r == b.r && i.g == b.g && i.b == b.b);
    SDL_Color up = fill(button);
    button.button()->press();
    SDL_Color held = fill(button);
    button.button()->release();
    button.button()->set_interactable(false);
    SDL_Color off = fill(button);
    EXPECT_LT(held.r, up.r);  // a held button darkens
    EXPECT_EQ(off.r, off.g);  // a disabled one loses its colour
    EXPECT_EQ(fill(button).r, off.r);

    ui::view bar("bar");
    EXPECT_EQ(platform::sdl::plain_look_of(bar, {0, 0, 1, 0.5f}).fill.b, 255);  // a colour given is the fill
    EXPECT_EQ(platform::sdl::plain_look_of(bar, {0, 0, 1, 0.5f}).fill.a, 128);
}

TEST(view_painter, nine_slices_whose_borders_take_the_whole_sprite_still_fill_their_middle) {
    sdl_test::stage_game game;
    SDL_Color background = game.canvas_pixel(500, 500);
    ui::view& box = at_corner(game.canvas(), "box", 0, 0, 300, 200);
    ui::image& img = box.add_image();
    img.set_sprite("sample_panel", "tile");  // 128 x 128, light inside its transparent rim
    img.slice_border = {64, 64, 64, 64};
    game.frame();
    for (SDL_Point p : {SDL_Point{150, 100}, SDL_Point{150, 30}, SDL_Point{30, 100}}) {
        SDL_Color c = game.canvas_pixel(p.x, p.y);
        EXPECT_GT(c.r, 200) << p.x << "," << p.y;
        EXPECT_NE(c.r, background.r) << p.x << "," << p.y;
    }
}

TEST(view_painter, a_focused_input_field_shows_a_caret_after_its_text) {
    sdl_test::stage_game game;
    ui::view& field = at_corner(game.canvas(), "field", 100, 100, 400, 60);
    field.add_image();
    field.add_input_field();
    ui::view& text = field.add_child("Text");
    text.stretch_to_parent();
    ui::text_label& label = text.add_text();
    label.set_font_size(30);
    label.set_color({1, 1, 1, 1});
    label.set_alignment(ui::text_align::middle_left);
    // The rightmost white pixel on the field's middle row (-1: none; the focused border is not white).
    auto rightmost_light = [&] {
        game.frame();
        int found = -1;
        for (int x = 100; x < 500; ++x)
            if (SDL_Color c = game.canvas_pixel(x, 130); std::min({c.r, c.g, c.b}) > 200) found = x;
        return found;
    };
    EXPECT_EQ(rightmost_light(), -1);
    game.stage.pointer().focus(&field);
    const int empty_caret = rightmost_light();
    EXPECT_GE(empty_caret, 100);
    EXPECT_LT(empty_caret, 110);
    field.input_field()->type("朝朝");
    const int after_text = rightmost_light();
    EXPECT_GT(after_text, empty_caret + 40);
    game.stage.pointer().focus(nullptr);
    EXPECT_LT(rightmost_light(), after_text);  // the caret goes with the focus
}

TEST(view_painter, a_missing_sprite_falls_back_to_the_plain_look_and_is_logged_once) {
    sdl_test::stage_game game;
    platform::log_capture capture;
    ui::view& v = at_corner(game.canvas(), "v", 0, 0, 100, 100);
    v.add_image().set_sprite("nowhere/none", "x");
    game.frame();
    game.frame();
    SDL_Color c = game.canvas_pixel(50, 50);
    SDL_Color plain = platform::sdl::plain_look_of(v).fill;
    EXPECT_EQ(c.r, plain.r);
    EXPECT_EQ(c.g, plain.g);
    int lines = 0;
    for (const auto& line : capture.lines())
        if (line.find("nowhere/none") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

}  // namespace

namespace {

TEST(view_painter, scaled_views_draw_their_parts_and_children_at_scale) {
    sdl_test::stage_game game;
    ui::view& half = at_corner(game.canvas(), "half", 0, 0, 400, 400);
    half.set_scale(0.5f);
    ui::view& fill = half.add_child("fill");
    fill.stretch_to_parent();
    fill.add_image().set_color({1, 1, 0, 1});
    ui::view& big = at_corner(game.canvas(), "big", 1000, 0, 800, 200);
    big.add_text().set_font_size(100);
    big.set_text("朝");
    game.frame();
    EXPECT_EQ(game.canvas_pixel(190, 190).r, 255);
    EXPECT_LT(game.canvas_pixel(210, 210).r, 100);  // 400 units at half scale end at 200

    // The same glyph at half scale covers about a quarter of the pixels.
    auto glyph_pixels = [&](int x0, int x1) {
        platform::sdl::surface_handle shot = game.app.window().read_canvas();
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = x0; x < x1; ++x)
                if (static_cast<const Uint8*>(shot->pixels)[y * shot->pitch + x * 4] > 200) ++n;
        return n;
    };
    int full = glyph_pixels(1000, 1200);
    big.set_scale(0.5f);
    game.frame();
    int scaled = glyph_pixels(1000, 1200);
    EXPECT_GT(full, 1000);
    EXPECT_NEAR(static_cast<double>(scaled) / full, 0.25, 0.1);
}

}  // namespace

namespace {

// A stretched sprite is kept stretched between frames: what it shows must still follow its view.
TEST(view_painter, a_kept_stretched_sprite_follows_its_views_size_tint_and_alpha) {
    sdl_test::stage_game game;
    ui::view& box = at_corner(game.canvas(), "box", 0, 0, 256, 256);
    ui::image& img = box.add_image();
    img.set_sprite("sample_panel", "tile");  // 128 x 128, light inside its transparent rim
    game.frame();
    const SDL_Color background = game.canvas_pixel(1000, 128);
    EXPECT_GT(game.canvas_pixel(128, 128).r, 200);
    EXPECT_EQ(game.canvas_pixel(400, 128).r, background.r);
    box.rect.size_delta = {512, 256};
    game.frame();
    const SDL_Color full = game.canvas_pixel(128, 128);
    EXPECT_GT(game.canvas_pixel(400, 128).r, 200);
    img.set_color({1, 0, 0, 1});
    game.frame();
    EXPECT_GT(game.canvas_pixel(128, 128).r, 200);
    EXPECT_LT(game.canvas_pixel(128, 128).g, 20);
    // Half alpha: the first frames blend as they come, later ones with the alpha kept in the pixels; both alike.
    img.set_color({1, 1, 1, 0.5f});
    game.frame();
    const SDL_Color first = game.canvas_pixel(128, 128);
    for (int i = 0; i < 4; ++i) game.frame();
    const SDL_Color kept = game.canvas_pixel(128, 128);
    EXPECT_GT(first.g, background.g + 40);
    EXPECT_LT(first.g, full.g - 40);
    EXPECT_NEAR(kept.g, first.g, 2);
    img.set_color({1, 1, 1, 1});
    game.frame();
    EXPECT_EQ(game.canvas_pixel(128, 128).g, full.g);
}

}  // namespace

namespace {

// A frame whose background covers the whole canvas skips clearing it first; once that background is not opaque any
// more, frames must start from a cleared canvas again, not from the last frame's pixels.
TEST(view_painter, frames_under_a_covering_background_need_no_clear_and_others_get_one) {
    sdl_test::stage_game game;
    ui::view& bg = at_corner(game.canvas(), "bg", 0, 0, ui::canvas_width, ui::canvas_height);
    ui::image& img = bg.add_image();
    img.set_sprite("bg/bg0");
    ui::view& mark = at_corner(game.canvas(), "mark", 100, 100, 50, 50);
    mark.add_image().set_color({0, 1, 0, 1});
    const SDL_Rect all{0, 0, static_cast<int>(ui::canvas_width), static_cast<int>(ui::canvas_height)};
    game.frame();
    game.frame();
    EXPECT_TRUE(game.app.views().covered(game.canvas(), all));
    const SDL_Color full = game.canvas_pixel(960, 900);
    mark.set_active(false);
    game.frame();
    EXPECT_NE(game.canvas_pixel(120, 120).g, 255);  // the mark is gone, not kept from the last frame

    img.set_color({1, 1, 1, 0.5f});
    EXPECT_FALSE(game.app.views().covered(game.canvas(), all));
    game.frame();
    const SDL_Color half = game.canvas_pixel(960, 900);
    // Blended again and again over an uncleared canvas it would creep back to the full picture.
    for (int i = 0; i < 6; ++i) game.frame();
    EXPECT_NEAR(game.canvas_pixel(960, 900).r, half.r, 2);
    EXPECT_LT(half.r + 20, full.r);
    bg.rect.size_delta = {ui::canvas_width - 1, ui::canvas_height};
    img.set_color({1, 1, 1, 1});
    game.frame();
    game.frame();
    EXPECT_FALSE(game.app.views().covered(game.canvas(), all));  // a column left uncovered
}

}  // namespace
