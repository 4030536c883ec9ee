// The CPU path from canvas to window: the filtered scale against a plain bilinear reference, the blend of kept
// translucent images, and the window showing the canvas at any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/sdl/canvas_scaler.h"
#include "platform/sdl/pixel_blend.h"
#include "platform/sdl/window.h"

namespace {

using platform::sdl::pixel_rows;

// An image with a row pitch wider than its pixels, so a scaler mixing up width and pitch shows.
struct image {
    image(int w, int h) : width(w), height(h), pitch(w * 4 + 12), bytes(static_cast<size_t>(pitch) * h) {}
    pixel_rows rows() { return pixel_rows{bytes.data(), width, height, pitch}; }
    std::uint8_t& at(int x, int y, int c) { return bytes[static_cast<size_t>(y) * pitch + x * 4 + c]; }
    int width, height, pitch;
    std::vector<std::uint8_t> bytes;
};

image noise(int w, int h, unsigned seed) {
    image out(w, h);
    std::mt19937 random(seed);
    for (auto& b : out.bytes) b = static_cast<std::uint8_t>(random());
    return out;
}

// Bilinear with pixel centres aligned, in doubles, rounded half up.
image reference_scale(image& src, int w, int h) {
    image out(w, h);
    auto taps = [](int d, int from, int to, int& first, int& second, double& weight) {
        const double at = std::clamp((d + 0.5) * from / to - 0.5, 0.0, from - 1.0);
        first = static_cast<int>(at);
        second = std::min(first + 1, from - 1);
        weight = at - first;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int x0, x1, y0, y1;
            double wx, wy;
            taps(x, src.width, w, x0, x1, wx);
            taps(y, src.height, h, y0, y1, wy);
            for (int c = 0; c < 4; ++c) {
                const double top = src.at(x0, y0, c) * (1 - wx) + src.at(x1, y0, c) * wx;
                const double bottom = src.at(x0, y1, c) * (1 - wx) + src.at(x1, y1, c) * wx;
                out.at(x, y, c) = static_cast<std::uint8_t>(std::floor(top * (1 - wy) + bottom * wy + 0.5));
            }
        }
    return out;
}

image scaled(image& src, int w, int h, SDL_Rect area = {0, 0, -1, -1}) {
    image out(w, h);
    if (area.w < 0) area = SDL_Rect{0, 0, w, h};
    std::vector<std::int16_t> scratch;
    platform::sdl::scale_filtered(src.rows(), out.rows(), area, platform::sdl::make_scale_axis(src.width, w),
                                  platform::sdl::make_scale_axis(src.height, h), scratch);
    return out;
}

int largest_difference(image& a, image& b) {
    int most = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(a.at(x, y, c) - b.at(x, y, c)));
    return most;
}

TEST(canvas_scaler, scales_like_plain_bilinear_at_any_size) {
    struct size_case {
        int sw, sh, dw, dh;
        int tolerance;  // weights in 1/128: exact where they fall on it
    };
    const size_case cases[] = {
        {9, 6, 6, 4, 0},      // two thirds, an even number of pixel groups
        {21, 9, 14, 6, 0},    // two thirds, an odd number (the last group alone)
        {7, 5, 3, 2, 2},      // odd sizes down
        {17, 11, 10, 7, 2},   //
        {5, 1, 2, 1, 2},      // a single row
        {3, 2, 8, 5, 2},      // up: the edge pixels held to the outermost centres
        {1, 1, 4, 3, 0},      // a single pixel everywhere
        {4, 3, 8, 6, 0},      // twice
        {13, 7, 13, 7, 0},    // the same size: a copy
    };
    for (const size_case& c : cases) {
        image src = noise(c.sw, c.sh, static_cast<unsigned>(c.sw * 100 + c.dw));
        image want = reference_scale(src, c.dw, c.dh);
        image got = scaled(src, c.dw, c.dh);
        EXPECT_LE(largest_difference(got, want), c.tolerance) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
    }
}

TEST(canvas_scaler, an_area_gets_the_pixels_a_whole_scale_gives_it) {
    // A partial present must not leave a seam: the area (odd edges, so the two-thirds path widens it to pairs)
    // holds what the full scale holds, and nothing around it changes.
    for (auto [sw, sh, dw, dh] : {std::array{30, 21, 20, 14}, std::array{23, 17, 11, 9}}) {
        image src = noise(sw, sh, 7);
        image whole = scaled(src, dw, dh);
        image part = whole;
        const SDL_Rect area{3, 3, 7, 5};
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                for (int c = 0; c < 4; ++c) part.at(x, y, c) = 0;
        std::vector<std::int16_t> scratch;
        platform::sdl::scale_filtered(src.rows(), part.rows(), area, platform::sdl::make_scale_axis(sw, dw),
                                      platform::sdl::make_scale_axis(sh, dh), scratch);
        EXPECT_EQ(largest_difference(part, whole), 0) << sw << "x" << sh << " -> " << dw << "x" << dh;
    }
}

TEST(canvas_scaler, bands_over_threads_give_the_same_pixels_as_one_pass) {
    image src = noise(platform::sdl::canvas_width, platform::sdl::canvas_height, 3);
    platform::sdl::canvas_scaler threads(3);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1366, 768}}) {
        image one = scaled(src, w, h);
        image banded(w, h);
        threads.scale(src.rows(), banded.rows(), SDL_Rect{0, 0, w, h});
        EXPECT_EQ(largest_difference(banded, one), 0) << w << "x" << h;
        // An area starting on an odd row, cut in bands.
        image part = one;
        const SDL_Rect area{1, 101, w - 2, 501};
        for (int y = area.y; y < area.y + area.h; ++y) part.at(5, y, 0) ^= 0xff;
        threads.scale(src.rows(), part.rows(), area);
        EXPECT_EQ(largest_difference(part, one), 0) << w << "x" << h;
    }
}

TEST(pixel_blend, translucent_pixels_blend_by_their_alpha_inside_the_clip_only) {
    // Five pixels a row (four at once and one left over), laid partly off the destination's left edge.
    image src = noise(5, 3, 11);
    for (int x = 0; x < 5; ++x) src.at(x, 0, 3) = x == 0 ? 0 : x == 1 ? 255 : src.at(x, 0, 3);
    image dst = noise(8, 4, 12);
    image before = dst;
    const SDL_Point at{-1, 1};
    const SDL_Rect clip{0, 0, 8, 3};  // the last source row falls outside it
    platform::sdl::blend_over(src.bytes.data(), src.width, src.height, src.pitch, dst.rows(), at, clip);
    for (int y = 0; y < dst.height; ++y)
        for (int x = 0; x < dst.width; ++x) {
            const int sx = x - at.x, sy = y - at.y;
            const bool inside = sx >= 0 && sx < src.width && sy >= 0 && sy < src.height && y < clip.y + clip.h;
            for (int c = 0; c < 4; ++c) {
                int want = before.at(x, y, c);
                if (inside) {
                    const int a = src.at(sx, sy, 3);
                    want = static_cast<int>(std::lround((src.at(sx, sy, c) * a + want * (255 - a)) / 255.0));
                }
                EXPECT_EQ(dst.at(x, y, c), want) << x << "," << y << " channel " << c;
            }
        }
}

// The window shows the canvas at any size: bars around it, the picture scaled into the box, and a partial
// present leaving exactly what a full one does.
TEST(game_window, the_software_window_shows_the_canvas_at_any_size) {
    platform::sdl::sdl_session session;
    platform::sdl::window_options options;
    options.software = true;
    platform::sdl::game_window window(options);
    ASSERT_TRUE(window.software());
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1000, 1000}, std::pair{1920, 1080}, std::pair{2560, 1080}}) {
        SDL_SetWindowSize(window.window(), w, h);
        window.begin_frame();
        SDL_Renderer* r = window.renderer();
        SDL_SetRenderDrawColor(r, 200, 0, 0, 255);
        const SDL_Rect left{0, 0, platform::sdl::canvas_width / 2, platform::sdl::canvas_height};
        SDL_RenderFillRect(r, &left);
        window.present();
        SDL_Surface* shown = SDL_GetWindowSurface(window.window());
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->w, w);
        const SDL_Rect box = window.box();
        auto pixel = [&](int x, int y) {
            Uint8 red, green, blue;
            SDL_GetRGB(static_cast<Uint32*>(shown->pixels)[y * shown->pitch / 4 + x], shown->format, &red, &green,
                       &blue);
            return SDL_Color{red, green, blue, 255};
        };
        EXPECT_EQ(pixel(box.x + box.w / 4, box.y + box.h / 2).r, 200) << w << "x" << h;
        EXPECT_EQ(pixel(box.x + box.w * 3 / 4, box.y + box.h / 2).r, 24) << w << "x" << h;  // the canvas background
        if (box.y > 0) {
            EXPECT_EQ(pixel(w / 2, box.y / 2).r + pixel(w / 2, h - 1).g, 0) << w << "x" << h;
        }
        if (box.x > 0) {
            EXPECT_EQ(pixel(box.x / 2, h / 2).r + pixel(w - 1, h / 2).b, 0) << w << "x" << h;
        }

        // Part of the canvas changes and is shown alone; then the same, shown whole.
        const SDL_Rect changed{955, 301, 31, 17};
        window.begin_frame(changed);
        SDL_SetRenderDrawColor(r, 0, 180, 60, 255);
        SDL_RenderFillRect(r, &changed);
        window.present(changed);
        const std::vector<Uint8> partial(static_cast<Uint8*>(shown->pixels),
                                         static_cast<Uint8*>(shown->pixels) + shown->pitch * shown->h);
        window.present();
        EXPECT_EQ(std::memcmp(partial.data(), shown->pixels, partial.size()), 0) << w << "x" << h;
        EXPECT_EQ(pixel(box.x + (changed.x + 15) * box.w / platform::sdl::canvas_width,
                        box.y + (changed.y + 8) * box.h / platform::sdl::canvas_height)
                      .g,
                  180)
            << w << "x" << h;
    }
}

}  // namespace
