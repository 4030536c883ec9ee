#pragma once
// The CJK font the game draws every text with (WenQuanYi Micro Hei, simplified and traditional glyphs), opened
// once per size. The path is the one given (a setting or --font) or the Debian location; a missing font stops the
// start-up with a message that says what to install.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_support.h"

namespace platform::sdl {

inline constexpr const char* debian_font_path = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The font file to use: `configured` when not empty, else the Debian path; throws game_error naming the path and
// the package when the file is not there.
std::string find_font_path(const std::string& configured);

class font_set {
public:
    // Opens the file once to check that it is a font; throws game_error when it is not.
    explicit font_set(std::string path);

    const std::string& path() const { return path_; }
    // The font at a pixel size (clamped to 4..400).
    TTF_Font* at(int size);
    // Horizontal advance of one code point at a size, cached; a glyph the font lacks advances by half the size.
    int advance(int size, std::uint32_t code_point);
    int line_height(int size);

private:
    std::string path_;
    std::map<int, font_handle> fonts_;
    std::unordered_map<std::uint64_t, int> advances_;
};

}  // namespace platform::sdl
