#include "platform/sdl/fonts.h"

#include <algorithm>
#include <filesystem>

#include "platform/error.h"

namespace platform::sdl {

namespace {

const char* const font_advice = " (install the package fonts-wqy-microhei, or give a font file with --font FILE)";

// A few common characters of both scripts the texts are written in: a font without them draws every text as boxes.
constexpr std::uint32_t needed_glyphs[] = {0x6715, 0x7684, 0x5BAB, 0x5BAE, 0x56FD, 0x570B};

}  // namespace

std::string find_font_path(const std::string& configured) {
    std::string path = configured.empty() ? std::string(debian_font_path) : configured;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw game_error("font not found: " + path + font_advice);
    return path;
}

font_set::font_set(std::string path) : path_(std::move(path)) {
    TTF_Font* font = at(24);
    for (std::uint32_t c : needed_glyphs)
        if (!TTF_GlyphIsProvided32(font, c))
            throw game_error("font without the Chinese glyphs the texts need: " + path_ + font_advice);
}

int ttf_style_of(bool bold, bool italic) {
    return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
}

TTF_Font* font_set::at(int size, int style) {
    size = std::clamp(size, 4, 400);
    auto key = std::make_pair(size, style);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        font_handle font(TTF_OpenFontIndex(path_.c_str(), size, 0));
        if (!font) throw_sdl_error("opening the font " + path_);
        TTF_SetFontStyle(font.get(), style);
        it = fonts_.emplace(key, std::move(font)).first;
    }
    return it->second.get();
}

int font_set::advance(std::uint32_t code_point, int size, int style) {
    size = std::clamp(size, 4, 400);
    std::uint64_t key = (static_cast<std::uint64_t>(size) << 40) | (static_cast<std::uint64_t>(style) << 32) | code_point;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    int adv = 0;
    if (code_point < 0x20) {
        adv = 0;  // control characters take no room
    } else {
        // A glyph the font lacks is drawn as the font's missing-glyph box: measure that box, so the lines laid
        // out are the lines drawn and a word of such glyphs still wraps inside its box.
        if (TTF_GlyphMetrics32(at(size, style), code_point, nullptr, nullptr, nullptr, nullptr, &adv) != 0)
            adv = size / 2;
    }
    advances_.emplace(key, adv);
    return adv;
}

int font_set::line_height(int size) { return TTF_FontLineSkip(at(size)); }

float font_metrics::advance(char32_t code_point, const ui::font_spec& font) const {
    return static_cast<float>(fonts_->advance(code_point, font.size, ttf_style_of(font.bold, font.italic)));
}

float font_metrics::line_height(const ui::font_spec& font) const {
    return static_cast<float>(fonts_->line_height(font.size));
}

}  // namespace platform::sdl
