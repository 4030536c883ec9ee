#pragma once
// Draws labels: colour-tagged text, wrapped to the label's width, aligned in its box. Rendered pieces are cached
// by (text, size, colour) and dropped when no frame has drawn them for a while.
#include <map>
#include <string>
#include <tuple>

#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_support.h"
#include "platform/sdl/text_layout.h"

namespace platform::sdl {

enum class horizontal_align { left, center, right };
enum class vertical_align { top, middle, bottom };

struct text_style {
    int size = 30;
    SDL_Color colour{255, 255, 255, 255};
    horizontal_align horizontal = horizontal_align::left;
    vertical_align vertical = vertical_align::top;
    bool wrap = true;
};

class text_painter {
public:
    text_painter(SDL_Renderer* renderer, font_set& fonts) : renderer_(renderer), fonts_(fonts) {}

    // Lines of a text at a size for a width (no wrapping when width <= 0).
    text_lines layout(const std::string& text, const text_style& style, int width);
    // Width and height the text needs at a width.
    SDL_Point measure(const std::string& text, const text_style& style, int width);
    void draw(const std::string& text, const SDL_Rect& box, const text_style& style);

    // Drops cached pieces that have not been drawn for some frames.
    void end_frame();

private:
    using piece_key = std::tuple<std::string, int, Uint32>;
    struct cached_piece {
        texture_handle texture;
        int w = 0, h = 0;
        unsigned long last_frame = 0;
    };
    cached_piece* piece(const std::string& text, int size, SDL_Color colour);

    SDL_Renderer* renderer_;
    font_set& fonts_;
    std::map<piece_key, cached_piece> pieces_;
    unsigned long frame_ = 0;
};

}  // namespace platform::sdl
