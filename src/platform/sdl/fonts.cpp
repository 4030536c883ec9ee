#include "platform/sdl/fonts.h"

#include <algorithm>
#include <filesystem>

#include "platform/error.h"

namespace platform::sdl {

std::string find_font_path(const std::string& configured) {
    std::string path = configured.empty() ? std::string(debian_font_path) : configured;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw game_error("font not found: " + path +
                         " (install the package fonts-wqy-microhei, or give a font file with --font FILE)");
    return path;
}

font_set::font_set(std::string path) : path_(std::move(path)) {
    if (!at(24)) throw_sdl_error("opening the font " + path_);
}

TTF_Font* font_set::at(int size) {
    size = std::clamp(size, 4, 400);
    auto it = fonts_.find(size);
    if (it == fonts_.end()) {
        font_handle font(TTF_OpenFontIndex(path_.c_str(), size, 0));
        if (!font) throw_sdl_error("opening the font " + path_);
        it = fonts_.emplace(size, std::move(font)).first;
    }
    return it->second.get();
}

int font_set::advance(int size, std::uint32_t code_point) {
    size = std::clamp(size, 4, 400);
    std::uint64_t key = (static_cast<std::uint64_t>(size) << 32) | code_point;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    int adv = 0;
    TTF_Font* font = at(size);
    if (!TTF_GlyphIsProvided32(font, code_point) ||
        TTF_GlyphMetrics32(font, code_point, nullptr, nullptr, nullptr, nullptr, &adv) != 0)
        adv = size / 2;
    advances_.emplace(key, adv);
    return adv;
}

int font_set::line_height(int size) { return TTF_FontLineSkip(at(size)); }

}  // namespace platform::sdl
