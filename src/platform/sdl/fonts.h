#pragma once
// The CJK font the game draws every text with (WenQuanYi Micro Hei, simplified and traditional glyphs), opened
// once per size and style. The path is the one given (a setting or --font) or the Debian location; a missing font
// stops the start-up with a message that says what to install. The view layer measures text with these metrics,
// so what it lays out is what gets drawn.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_support.h"
#include "platform/ui/text_layout.h"

namespace platform::sdl {

inline constexpr const char* debian_font_path = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The font file to use: `configured` when not empty, else the Debian path; throws game_error naming the path and
// the package when the file is not there.
std::string find_font_path(const std::string& configured);

class font_set {
public:
    // Opens the file once to check that it is a font with the Chinese glyphs the texts need; throws game_error
    // when it is not.
    explicit font_set(std::string path);

    const std::string& path() const { return path_; }
    // The font at a pixel size (clamped to 4..400) and style (TTF_STYLE_BOLD, TTF_STYLE_ITALIC).
    TTF_Font* at(int size, int style = TTF_STYLE_NORMAL);
    // Horizontal advance of one code point, cached; a glyph the font lacks advances as its missing-glyph box.
    int advance(std::uint32_t code_point, int size, int style = TTF_STYLE_NORMAL);
    int line_height(int size);

private:
    std::string path_;
    std::map<std::pair<int, int>, font_handle> fonts_;
    std::unordered_map<std::uint64_t, int> advances_;
};

int ttf_style_of(bool bold, bool italic);

// The view layer's text metrics read from the real font.
class font_metrics final : public ui::text_metrics {
public:
    explicit font_metrics(font_set& fonts) : fonts_(&fonts) {}
    float advance(char32_t code_point, const ui::font_spec& font) const override;
    float line_height(const ui::font_spec& font) const override;

private:
    font_set* fonts_;
};

}  // namespace platform::sdl
