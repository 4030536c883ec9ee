#include "platform/sdl/text_painter.h"

#include "platform/log.h"

namespace platform::sdl {

text_lines text_painter::layout(const std::string& text, const text_style& style, int width) {
    auto runs = split_colour_tags(text, style.colour);
    int size = style.size;
    return wrap_runs(runs, style.wrap ? width : 0, [&](std::uint32_t cp) { return fonts_.advance(size, cp); });
}

SDL_Point text_painter::measure(const std::string& text, const text_style& style, int width) {
    text_lines lines = layout(text, style, width);
    return SDL_Point{lines.width, static_cast<int>(lines.line_widths.size()) * fonts_.line_height(style.size)};
}

text_painter::cached_piece* text_painter::piece(const std::string& text, int size, SDL_Color colour) {
    Uint32 packed = (Uint32(colour.r) << 24) | (Uint32(colour.g) << 16) | (Uint32(colour.b) << 8) | colour.a;
    piece_key key{text, size, packed};
    auto it = pieces_.find(key);
    if (it == pieces_.end()) {
        SDL_Color opaque{colour.r, colour.g, colour.b, 255};
        surface_handle surface(TTF_RenderUTF8_Blended(fonts_.at(size), text.c_str(), opaque));
        if (!surface) {
            log("text", std::string("cannot render text: ") + TTF_GetError());
            return nullptr;
        }
        cached_piece p;
        p.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (!p.texture) return nullptr;
        SDL_SetTextureBlendMode(p.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(p.texture.get(), colour.a);
        p.w = surface->w;
        p.h = surface->h;
        it = pieces_.emplace(key, std::move(p)).first;
    }
    it->second.last_frame = frame_;
    return &it->second;
}

void text_painter::draw(const std::string& text, const SDL_Rect& box, const text_style& style) {
    if (text.empty() || style.colour.a == 0) return;
    text_lines lines = layout(text, style, box.w);
    int line_height = fonts_.line_height(style.size);
    int total = static_cast<int>(lines.line_widths.size()) * line_height;
    int top = box.y;
    if (style.vertical == vertical_align::middle) top += (box.h - total) / 2;
    if (style.vertical == vertical_align::bottom) top += box.h - total;
    for (const placed_text& p : lines.pieces) {
        if (p.text.empty()) continue;
        int line_width = lines.line_widths[static_cast<size_t>(p.line)];
        int left = box.x;
        if (style.horizontal == horizontal_align::center) left += (box.w - line_width) / 2;
        if (style.horizontal == horizontal_align::right) left += box.w - line_width;
        cached_piece* c = piece(p.text, style.size, p.colour);
        if (!c) continue;
        SDL_Rect dst{left + p.x, top + p.line * line_height, c->w, c->h};
        SDL_RenderCopy(renderer_, c->texture.get(), nullptr, &dst);
    }
}

void text_painter::end_frame() {
    ++frame_;
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        if (frame_ - it->second.last_frame > 120)
            it = pieces_.erase(it);
        else
            ++it;
    }
}

}  // namespace platform::sdl
