#pragma once
// Draws a view tree onto the canvas, parents under children, in child order: each shown view's image (sprite,
// tint, hue/saturation/value material, nine-slice, fill) or raw image, then its text; scroll views (and views
// marked to clip) show their children only inside themselves; a focused input field shows a caret after its text. Views whose image names no sprite get a plain look of their own (panel, button or input field),
// so every screen is legible before its art exists.
#include <array>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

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
    // `canvas`: the surface the renderer draws into when it is the software one (kept translucent images are
    // then laid on it directly); none otherwise.
    view_painter(SDL_Renderer* renderer, sprite_library& sprites, text_painter& text, SDL_Surface* canvas = nullptr)
        : renderer_(renderer), sprites_(sprites), text_(text), canvas_(canvas) {}

    void draw(ui::view& top);
    // Only the pixels inside `area` (the rest of the canvas is kept).
    void draw(ui::view& top, const SDL_Rect& area);
    // Whether a view drawn with opaque pixels covers all of `area` (so what lies under it need not be cleared).
    bool covered(ui::view& top, const SDL_Rect& area);
    // Drops textures of raw images that were not drawn this frame.
    void end_frame();
    // Whether the last full draw showed an image with the moving material (the settings' background animation):
    // the picture then changes with time alone, and the window redraws it a few times a second.
    bool drew_moving() const { return drew_moving_; }

private:
    void draw_view(ui::view& v, const ui::canvas_frame& frame, float alpha, const SDL_Rect& clip);
    // Finds cover_: the last view in drawing order whose opaque image fills the whole area.
    void find_cover(ui::view& v, const ui::canvas_frame& frame, float alpha, const SDL_Rect& clip,
                    const SDL_Rect& area);
    bool covers(const ui::view& v, const ui::canvas_frame& frame, const SDL_Rect& clip, const SDL_Rect& area);
    void draw_image(ui::view& v, const ui::image& img, const SDL_FRect& r, ui::vec2 scale, float alpha);
    void draw_plain(const ui::view& v, const ui::image& img, const SDL_FRect& r, float alpha);
    void draw_raw(const ui::raw_image& raw, const SDL_FRect& r, float alpha);
    void draw_caret(ui::view& field, const ui::canvas_frame& frame, float alpha, const SDL_Rect& clip);

    // A part of a sprite and where it lands.
    struct piece {
        SDL_Rect part;
        SDL_FRect to;
    };
    // A sprite stretched to a view's size: its texture, part, size and the nine-slice's borders and scale.
    struct stretched_key {
        SDL_Texture* texture;
        SDL_Rect part;
        int w, h;
        std::array<float, 6> slices;
        bool operator<(const stretched_key& o) const {
            return std::tie(texture, part.x, part.y, part.w, part.h, w, h, slices) <
                   std::tie(o.texture, o.part.x, o.part.y, o.part.w, o.part.h, o.w, o.h, o.slices);
        }
    };
    struct stretched {
        texture_handle texture;
        unsigned long last_frame = 0;
        bool drawn = false;
        bool opaque = false;  // every pixel
        std::vector<Uint32> pixels;  // ARGB8888, when translucent and drawn on the software canvas
        // The same with an alpha below full baked in, once the view has kept that alpha for a few frames.
        texture_handle faded;
        std::vector<Uint32> faded_pixels;  // as `pixels`
        Uint8 faded_alpha = 255, last_alpha = 255;
        int steady = 0;
    };
    // A texture's blending and tint; `plain` also sets them to a plain copy until the end of the scope.
    struct texture_state {
        texture_state(SDL_Texture* t, bool plain = false);
        ~texture_state();
        texture_state(const texture_state&) = delete;
        texture_state& operator=(const texture_state&) = delete;
        SDL_Texture* texture;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        Uint8 r = 255, g = 255, b = 255, a = 255;
    };
    // Copies the pieces (made for a top-left corner) at `dst` with the source texture's tint and blending.
    void copy_stretched(stretched_key key, const SDL_FRect& dst,
                        const std::function<std::vector<piece>(float x, float y)>& pieces_at);
    // A new w × h texture of the pixel format, cleared to transparent, holding what `draw` renders.
    texture_handle render_into(Uint32 format, int w, int h, const std::function<void()>& draw);
    // Whether every pixel of the current w × h render target is opaque; if not, its pixels go to `keep`.
    bool drawn_opaque(int w, int h, std::vector<Uint32>* keep);

    struct raw_texture {
        texture_handle texture;
        std::uint64_t revision = 0;
        int w = 0, h = 0;
        bool drawn = false;
    };

    void draw_gleam(const SDL_FRect& r, float alpha);
    bool drew_moving_ = false;
    SDL_Renderer* renderer_;
    sprite_library& sprites_;
    text_painter& text_;
    SDL_Surface* canvas_;
    std::map<const ui::raw_image*, raw_texture> raw_textures_;
    std::map<stretched_key, stretched> stretched_;
    unsigned long frame_ = 0;
    int cover_ = -1;  // views before it in drawing order are hidden under it
    int order_ = 0;
};

}  // namespace platform::sdl
