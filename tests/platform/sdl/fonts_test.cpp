// The real font's metrics against what SDL_ttf draws.
#include "platform/sdl/fonts.h"

#include <gtest/gtest.h>

#include "platform/ui/text_layout.h"
#include "platform/utf8.h"
#include "sdl_test_support.h"

namespace {

struct ttf_session {
    ttf_session() { TTF_Init(); }
    ~ttf_session() { TTF_Quit(); }
};

// A word of glyphs the font lacks (private-use code points) is measured as the boxes SDL_ttf draws for them, so
// the layout wraps it inside its box and no drawn line is wider than the box.
TEST(fonts, a_word_of_glyphs_the_font_lacks_wraps_inside_its_box) {
    ttf_session ttf;
    platform::sdl::font_set fonts(platform::sdl::debian_font_path);
    ASSERT_FALSE(TTF_GlyphIsProvided32(fonts.at(30), 0xE000));
    std::string word;
    for (char32_t c = 0xE000; c < 0xE000 + 40; ++c) platform::utf8_append(word, c);

    platform::ui::set_text_metrics(std::make_shared<platform::sdl::font_metrics>(fonts));
    platform::ui::text_style style;
    style.font_size = 30;
    const float box = 300.0f;
    platform::ui::text_block block = platform::ui::layout_text("甲 " + word, style, box, {box, 2000.0f});
    platform::ui::set_text_metrics(nullptr);

    ASSERT_GT(block.lines.size(), 2u);
    for (const auto& line : block.lines) {
        std::string text;
        for (const auto& run : line.runs) text += run.run.text;
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(fonts.at(30), text.c_str(), &w, &h), 0);
        EXPECT_LE(w, box + 1.0f) << "drawn wider than laid out: " << line.width;
    }
}

}  // namespace
