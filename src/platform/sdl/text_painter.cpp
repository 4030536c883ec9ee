/*
 * Draws text by rendering each run to a texture once and copying it on later frames. Both draw
 * overloads end in the block version, which gets its textures from rendered(). That stamps each
 * one with the current frame number, and end_frame() advances the number and evicts by it, so it
 * belongs once after each frame's drawing.
 */
#include "platform/sdl/text_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace platform::sdl {

SDL_Color to_sdl_colour(const ui::color& c, float alpha) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

text_painter::cached_run* text_painter::rendered(const std::string& text, int size, int style, SDL_Color colour) {
    // Alpha is part of the key, so a fading run takes a new texture for each alpha step.
    Uint32 packed = (Uint32(colour.r) << 24) | (Uint32(colour.g) << 16) | (Uint32(colour.b) << 8) | colour.a;
    run_key key{text, size, style, packed};
    auto it = runs_.find(key);
    if (it == runs_.end()) {
        // Glyphs are rendered opaque and the alpha is set on the texture below, so it applies
        // once.
        SDL_Color opaque{colour.r, colour.g, colour.b, 255};
        surface_handle surface(TTF_RenderUTF8_Blended(fonts_.at(size, style), text.c_str(), opaque));
        // A failure is not cached, so the run is tried again at its next draw.
        if (!surface) {
            log("text", std::string("cannot render text: ") + TTF_GetError());
            return nullptr;
        }
        cached_run r;
        r.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (!r.texture) return nullptr;
        SDL_SetTextureBlendMode(r.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(r.texture.get(), colour.a);
        r.w = surface->w;
        r.h = surface->h;
        it = runs_.emplace(key, std::move(r)).first;
    }
    it->second.last_frame = frame_;
    // Map entries do not move on insertion, so the pointer holds until end_frame() erases the
    // entry.
    return &it->second;
}

void text_painter::draw(const ui::text_block& block, const ui::text_style& style, ui::canvas_point origin,
                        float alpha, ui::vec2 scale) {
    int size = static_cast<int>(std::lround(style.font_size * scale.y));
    if (size < 1) return;
    for (const ui::laid_out_line& line : block.lines) {
        for (const ui::laid_out_run& run : line.runs) {
            if (run.run.text.empty()) continue;
            SDL_Color colour = to_sdl_colour(run.run.tint, alpha);
            // Skipped before rendering, so invisible text costs no texture.
            if (colour.a == 0) continue;
            int ttf_style = ttf_style_of(run.run.bold || style.bold, run.run.italic);
            cached_run* r = rendered(run.run.text, size, ttf_style, colour);
            if (!r) continue;
            // Centre the glyph box in the line (line spacing may make the line taller than the font).
            float y = origin.y + (line.y + line.height / 2.0f) * scale.y - static_cast<float>(r->h) / 2.0f;
            // Only the position is scaled here; the texture already has the scaled font size.
            SDL_FRect dst{origin.x + run.x * scale.x, y, static_cast<float>(r->w), static_cast<float>(r->h)};
            SDL_RenderCopyF(renderer_, r->texture.get(), nullptr, &dst);
        }
    }
}

void text_painter::draw(std::string_view text, const ui::text_style& style, const ui::canvas_rect& box) {
    ui::text_block block = ui::layout_text(text, style, style.wrap ? box.w : -1.0f, ui::vec2{box.w, box.h});
    draw(block, style, ui::canvas_point{box.x, box.y}, 1.0f);
}

void text_painter::end_frame() {
    ++frame_;
    for (auto it = runs_.begin(); it != runs_.end();) {
        // A run last drawn at frame 10 goes when frame_ reaches 131, after 120 frames without a
        // draw.
        if (frame_ - it->second.last_frame > 120)
            it = runs_.erase(it);
        else
            ++it;
    }
}

}  // namespace platform::sdl
