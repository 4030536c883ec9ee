#pragma once
// Draws a view tree onto the canvas, parents under children, in child order: each shown view's image (sprite,
// tint, hue/saturation/value material, nine-slice, fill) or raw image, then its text; scroll views (and views
// marked to clip) show their children only inside themselves; a focused input field shows a caret after its text. Views whose image names no sprite get a plain look of their own (panel, button or input field),
// so every screen is legible before its art exists.
#include <map>

#include "platform/sdl/sprites.h"
#include "platform/sdl/text_painter.h"
#include "platform/ui/layout.h"
#include "platform/ui/view.h"

namespace platform::sdl {

// The plain look of a view without a sprite: a fill and a border. An image left white gets the look of its kind
// (a dark panel, a red button, a dark field); an image given a colour is filled with that colour. Held buttons
// darken, disabled ones turn grey. The tint's alpha applies to both.
struct plain_look {
    SDL_Color fill;
    SDL_Color border;
};
plain_look plain_look_of(const ui::view& v, const ui::color& tint = {});

class view_painter {
public:
    view_painter(SDL_Renderer* renderer, sprite_library& sprites, text_painter& text)
        : renderer_(renderer), sprites_(sprites), text_(text) {}

    void draw(ui::view& top);
    // Only the pixels inside `area` (the rest of the canvas is kept).
    void draw(ui::view& top, const SDL_Rect& area);
    // Drops textures of raw images that were not drawn this frame.
    void end_frame();

private:
    void draw_view(ui::view& v, const ui::canvas_frame& frame, float alpha, const SDL_Rect& clip);
    void draw_image(ui::view& v, const ui::image& img, const SDL_FRect& r, ui::vec2 scale, float alpha);
    void draw_plain(const ui::view& v, const ui::image& img, const SDL_FRect& r, float alpha);
    void draw_raw(const ui::raw_image& raw, const SDL_FRect& r, float alpha);
    void draw_caret(ui::view& field, const ui::canvas_frame& frame, float alpha, const SDL_Rect& clip);

    struct raw_texture {
        texture_handle texture;
        std::uint64_t revision = 0;
        int w = 0, h = 0;
        bool drawn = false;
    };

    SDL_Renderer* renderer_;
    sprite_library& sprites_;
    text_painter& text_;
    std::map<const ui::raw_image*, raw_texture> raw_textures_;
};

}  // namespace platform::sdl
