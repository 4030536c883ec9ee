/*
 * Runs a sprite library against real PNG and JSON files and judges it by the pixels it draws. The
 * fixture writes one atlas and one plain image into a scratch directory. Each test then builds its
 * own library over that directory and the offscreen renderer, so loaded textures and variants are
 * not shared between tests. Results are checked by the returned source rectangle, by a pixel read
 * back after drawing, or by the log.
 */
#include "platform/sdl/sprites.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/log.h"
#include "sdl_test_support.h"

namespace {

using platform::sdl::sprite_library;

class sprites_test : public ::testing::Test {
protected:
    sprites_test() : dir("sprites"), target(64, 64) {
        // body/c1: an atlas of two sprites, red on the left half and blue on the right; bg/bg3: a plain image.
        sdl_test::write_png(dir.path() / "body" / "c1.png", 32, 16, {255, 0, 0, 255}, {0, 0, 255, 255});
        dir.write("body/c1.json", R"({"sprites": {"red": [0, 0, 16, 16], "blue": [16, 0, 16, 16]}})");
        sdl_test::write_png(dir.path() / "bg" / "bg3.png", 8, 4, {0, 255, 0, 255}, {0, 255, 0, 255});
    }
    SDL_Color draw_and_read(const platform::sdl::sprite_ref& s) {
        // The sprite fills the target's top-left 16 x 16 pixels and is read in the middle, so
        // blending at its edges cannot change the result.
        SDL_Rect dst{0, 0, 16, 16};
        SDL_RenderCopy(target.get(), s.texture, &s.source, &dst);
        return target.pixel(8, 8);
    }
    sdl_test::scratch_dir dir;
    sdl_test::offscreen_renderer target;
};

TEST_F(sprites_test, atlas_sprites_and_plain_images_by_name) {
    sprite_library sprites(target.get(), {dir.path()});
    auto blue = sprites.get("body/c1", "blue");
    EXPECT_EQ(blue.source.x, 16);
    EXPECT_EQ(blue.source.w, 16);
    EXPECT_EQ(draw_and_read(blue).b, 255);
    auto bg = sprites.get("bg/bg3");
    EXPECT_EQ(bg.source.w, 8);
    EXPECT_EQ(bg.source.h, 4);
    auto names = sprites.names("body/c1");
    EXPECT_EQ(names.size(), 2u);
}

TEST_F(sprites_test, later_roots_are_searched_when_the_first_lacks_a_resource) {
    sdl_test::scratch_dir first("sprites_first");
    // The first root exists but is empty, so the lookup has to go on to the second instead of
    // failing at the first miss.
    sprite_library sprites(target.get(), {first.path(), dir.path()});
    EXPECT_EQ(sprites.get("body/c1", "red").source.w, 16);
}

TEST_F(sprites_test, hsv_variant_draws_shifted_colour_from_its_own_rect) {
    sprite_library sprites(target.get(), {dir.path()});
    auto blue = sprites.get("body/c1", "red", {120, 1, 1});  // red turned back a third round
    EXPECT_EQ(blue.source.x, 0);
    EXPECT_EQ(blue.source.w, 16);
    SDL_Color c = draw_and_read(blue);
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.b, 255);
    // The plain sprite is unchanged by the variant.
    EXPECT_EQ(draw_and_read(sprites.get("body/c1", "red")).r, 255);
}

TEST_F(sprites_test, material_variants_nobody_draws_are_dropped) {
    sprite_library sprites(target.get(), {dir.path()});
    // Hues 1 to 50 make 50 distinct variants of one sprite. Hue 7 is among them, so the lookups
    // below reuse it and add no 51st.
    for (int hue = 0; hue < 50; ++hue) sprites.find("body/c1", "red", {static_cast<float>(hue + 1), 1, 1});
    EXPECT_EQ(sprites.variant_count(), 50u);
    for (int frame = 0; frame < 200; ++frame) {
        ASSERT_NE(sprites.find("body/c1", "red", {7, 1, 1}), nullptr);  // drawn every frame: kept
        sprites.end_frame();
    }
    EXPECT_EQ(sprites.variant_count(), 1u);
    // Hue 120 was not among the 50, so this builds a new variant after the others were dropped:
    // dropping must leave the plain sprite usable as a source.
    EXPECT_EQ(draw_and_read(*sprites.find("body/c1", "red", {120, 1, 1})).b, 255);
}

TEST_F(sprites_test, missing_or_malformed_resources_are_errors_and_find_logs_them_once) {
    dir.write("bad/a.json", R"({"sprites": {"x": [0, 0, 99, 99]}})");
    sdl_test::write_png(dir.path() / "bad" / "a.png", 4, 4, {0, 0, 0, 255}, {0, 0, 0, 255});
    dir.write("bad/b.json", "{not json");
    // The image itself is valid, so the broken JSON beside it is what makes the lookup fail.
    sdl_test::write_png(dir.path() / "bad" / "b.png", 4, 4, {0, 0, 0, 255}, {0, 0, 0, 255});
    sprite_library sprites(target.get(), {dir.path()});
    EXPECT_THROW(sprites.get("body/none"), game_error);
    EXPECT_THROW(sprites.get("body/c1", "green"), game_error);
    EXPECT_THROW(sprites.get("bg/bg3", "frame"), game_error);  // a plain image has no named sprites
    EXPECT_THROW(sprites.get("bad/a", "x"), game_error);       // rect outside the image
    EXPECT_THROW(sprites.get("bad/b"), game_error);
    EXPECT_THROW(sprites.get("../sprites/body/c1"), game_error);

    platform::log_capture capture;
    // get already threw for this name above, before the capture began. The first find must still
    // log its miss and the second stay silent, which leaves one line.
    EXPECT_EQ(sprites.find("body/c1", "green"), nullptr);
    EXPECT_EQ(sprites.find("body/c1", "green"), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("green"));
    EXPECT_NE(sprites.find("body/c1", "red"), nullptr);
}

}  // namespace
