#pragma once
// Draws text laid out by the view layer: each run of a line rendered with SDL_ttf in its own colour and style.
// Rendered runs are cached by (text, size, style, colour) and dropped when no frame has drawn them for a while.
#include <map>
#include <string>
#include <tuple>

#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_support.h"
#include "platform/ui/geometry.h"
#include "platform/ui/text_layout.h"

namespace platform::sdl {

// A view-layer colour (0..1 channels) times an alpha, in bytes.
SDL_Color to_sdl_colour(const ui::color& c, float alpha = 1.0f);

class text_painter {
public:
    text_painter(SDL_Renderer* renderer, font_set& fonts) : renderer_(renderer), fonts_(fonts) {}

    // Draws the lines of a block whose rectangle's top-left corner is at `origin` (canvas units); the block is in
    // the view's local units, `scale` of them to a canvas unit (the font grows with the vertical scale).
    void draw(const ui::text_block& block, const ui::text_style& style, ui::canvas_point origin, float alpha,
              ui::vec2 scale = {1.0f, 1.0f});
    // Lays out and draws a text in a rectangle (for scenes without views).
    void draw(std::string_view text, const ui::text_style& style, const ui::canvas_rect& box);

    // Drops cached runs that have not been drawn for some frames.
    void end_frame();

private:
    using run_key = std::tuple<std::string, int, int, Uint32>;
    struct cached_run {
        texture_handle texture;
        int w = 0, h = 0;
        unsigned long last_frame = 0;
    };
    cached_run* rendered(const std::string& text, int size, int style, SDL_Color colour);

    SDL_Renderer* renderer_;
    font_set& fonts_;
    std::map<run_key, cached_run> runs_;
    unsigned long frame_ = 0;
};

}  // namespace platform::sdl
