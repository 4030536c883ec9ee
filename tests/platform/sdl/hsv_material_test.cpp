#include "platform/sdl/hsv_material.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::hsv_shift;

TEST(hsv_material, shifts_hue_saturation_and_value) {
    struct shift_case {
        hsv_shift shift;
        std::uint8_t in[3];
        std::uint8_t out[3];
    };
    const shift_case cases[] = {
        {{0, 1, 1}, {200, 40, 36}, {200, 40, 36}},      // neutral
        {{120, 1, 1}, {255, 0, 0}, {0, 0, 255}},        // red turned back a third round is blue
        {{-120, 1, 1}, {255, 0, 0}, {0, 255, 0}},       // negative turns go forward
        {{480, 1, 1}, {255, 0, 0}, {0, 0, 255}},        // more than a full turn
        {{0, 0, 1}, {255, 0, 0}, {255, 255, 255}},      // no saturation: grey at the same value
        {{0, 1, 0.5f}, {255, 0, 0}, {128, 0, 0}},       // half value
        {{0, 2, 1}, {255, 128, 128}, {255, 1, 1}},      // saturation is capped at full
        {{0, 1, 3}, {100, 50, 50}, {255, 128, 128}},    // value is capped at full
        {{90, 1, 1}, {128, 128, 128}, {128, 128, 128}}, // grey has no hue to turn
    };
    for (const auto& c : cases) {
        std::uint8_t r = c.in[0], g = c.in[1], b = c.in[2];
        platform::sdl::shift_rgb(c.shift, r, g, b);
        EXPECT_NEAR(r, c.out[0], 1) << c.shift.hue << " " << c.shift.sat << " " << c.shift.val;
        EXPECT_NEAR(g, c.out[1], 1) << c.shift.hue << " " << c.shift.sat << " " << c.shift.val;
        EXPECT_NEAR(b, c.out[2], 1) << c.shift.hue << " " << c.shift.sat << " " << c.shift.val;
    }
}

TEST(hsv_material, pixels_keep_alpha_and_row_padding) {
    // Two pixels on a row padded to 12 bytes: red opaque, red transparent, then padding that must stay.
    std::uint8_t pixels[24] = {255, 0, 0, 255, 255, 0, 0, 0, 9, 9, 9, 9,
                               255, 0, 0, 128, 0, 0, 0, 0, 9, 9, 9, 9};
    platform::sdl::shift_rgba_pixels({120, 1, 1}, pixels, 2, 2, 12);
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[2], 255);
    EXPECT_EQ(pixels[3], 255);
    EXPECT_EQ(pixels[4], 255);  // fully transparent pixels are left alone
    EXPECT_EQ(pixels[8], 9);
    EXPECT_EQ(pixels[14], 255);  // second row shifted, alpha kept
    EXPECT_EQ(pixels[15], 128);
    EXPECT_EQ(pixels[23], 9);
}

TEST(hsv_material, parameters_default_to_no_shift) {
    EXPECT_TRUE(platform::sdl::hsv_from_parameters({}).is_identity());
    hsv_shift s = platform::sdl::hsv_from_parameters({{"_Hue", 30}, {"_Val", 0.5f}, {"_Other", 7}});
    EXPECT_FLOAT_EQ(s.hue, 30);
    EXPECT_FLOAT_EQ(s.sat, 1);
    EXPECT_FLOAT_EQ(s.val, 0.5f);
}

}  // namespace
