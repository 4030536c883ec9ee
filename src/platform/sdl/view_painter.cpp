#include "platform/sdl/view_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/hsv_material.h"
#include "platform/sdl/pixel_blend.h"

namespace platform::sdl {

namespace {

SDL_Rect to_clip(const ui::canvas_rect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) return SDL_Rect{0, 0, 0, 0};
    return out;
}

Uint8 times(Uint8 base, float factor) {
    return static_cast<Uint8>(std::lround(std::clamp(base * factor, 0.0f, 255.0f)));
}

void set_draw_colour(SDL_Renderer* renderer, SDL_Color c) { SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a); }

Uint32 format_of(SDL_Texture* t) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) != 0) return SDL_PIXELFORMAT_UNKNOWN;
    return format;
}

// The moving material of the panels' backgrounds: a soft band of light that crosses the image once every
// gleam_period seconds.
constexpr const char* moving_material = "hairhh";
constexpr double gleam_period = 9.0;

hsv_shift shift_of(const ui::material& m) {
    hsv_shift s;
    s.hue = m.param("_Hue", 0.0f);
    s.sat = m.param("_Sat", 1.0f);
    s.val = m.param("_Val", 1.0f);
    return s;
}

}  // namespace

plain_look plain_look_of(const ui::view& v, const ui::color& tint) {
    plain_look look{{44, 38, 48, 255}, {124, 102, 70, 255}};  // a panel
    const ui::button* b = v.button();
    if (b)
        look = {{150, 48, 38, 255}, {214, 172, 84, 255}};
    else if (v.input_field())
        look = {{28, 26, 32, 255}, {v.input_field()->focused() ? Uint8(226) : Uint8(150), 170, 128, 255}};
    else if (v.slider())
        look = {{60, 54, 60, 255}, {150, 140, 128, 255}};
    if (tint.r != 1.0f || tint.g != 1.0f || tint.b != 1.0f) look.fill = to_sdl_colour({tint.r, tint.g, tint.b, 1.0f});
    if (b && !b->interactable()) {
        Uint8 grey = static_cast<Uint8>((look.fill.r + look.fill.g + look.fill.b) / 3);
        look.fill = {grey, grey, grey, 255};
        look.border = {140, 132, 120, 255};
    } else if (b && b->held()) {
        look.fill = {times(look.fill.r, 0.75f), times(look.fill.g, 0.75f), times(look.fill.b, 0.75f), 255};
    }
    look.fill.a = times(look.fill.a, tint.a);
    look.border.a = times(look.border.a, tint.a);
    return look;
}

void view_painter::draw(ui::view& top) {
    drew_moving_ = false;
    draw(top, SDL_Rect{0, 0, static_cast<int>(ui::canvas_width), static_cast<int>(ui::canvas_height)});
}

bool view_painter::covered(ui::view& top, const SDL_Rect& area) {
    cover_ = -1;
    order_ = 0;
    find_cover(top, ui::frame_of(top), 1.0f, area, area);
    return cover_ >= 0;
}

void view_painter::draw(ui::view& top, const SDL_Rect& area) {
    for (auto& [raw, texture] : raw_textures_) texture.drawn = false;
    // What lies wholly under an opaque view covering the area (a background over another) is not drawn.
    covered(top, area);
    order_ = 0;
    draw_view(top, ui::frame_of(top), 1.0f, area);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void view_painter::draw_view(ui::view& v, const ui::canvas_frame& frame, float alpha, const SDL_Rect& clip) {
    if (!v.active() || v.destroyed() || clip.w <= 0 || clip.h <= 0) return;
    float a = alpha * v.alpha;
    if (a <= 0.0f) return;
    // Views before the cover keep their place in the order (their children may come after it) but draw nothing.
    if (order_++ < cover_) {
        SDL_Rect inner = v.clip_children || v.scroll_view() ? intersect(clip, to_clip(frame.rect)) : clip;
        for (size_t i = 0; i < v.children().size(); ++i) {
            ui::view& child = *v.children()[i];
            draw_view(child, ui::child_frame(frame, child), a, inner);
        }
        return;
    }
    const ui::canvas_rect& r = frame.rect;
    SDL_FRect rect{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(renderer_, &clip);
    // A view with both shows its pixels (a drawn face) over its sprite, or alone once the sprite is cleared.
    const ui::raw_image* raw = v.raw_image();
    const bool has_pixels = raw && raw->width() > 0 && raw->height() > 0;
    if (const ui::image* img = v.image(); img && !(has_pixels && img->sprite.empty())) {
        draw_image(v, *img, rect, frame.scale, a);
        if (img->material.name == moving_material) draw_gleam(rect, a);
    }
    if (raw) draw_raw(*raw, rect, a);
    if (const ui::text_label* label = v.text(); label && !label->text().empty())
        text_.draw(label->layout(), label->style(), ui::canvas_point{r.x, r.y}, a, frame.scale);
    // A scroll view shows its content only inside itself, whether or not its template asks for clipping.
    SDL_Rect inner = v.clip_children || v.scroll_view() ? intersect(clip, to_clip(r)) : clip;
    for (size_t i = 0; i < v.children().size(); ++i) {
        ui::view& child = *v.children()[i];
        draw_view(child, ui::child_frame(frame, child), a, inner);
    }
    if (const ui::input_field* field = v.input_field(); field && field->focused()) draw_caret(v, frame, a, inner);
}

void view_painter::find_cover(ui::view& v, const ui::canvas_frame& frame, float alpha, const SDL_Rect& clip,
                              const SDL_Rect& area) {
    // The same walk as draw_view, so both count views alike.
    if (!v.active() || v.destroyed() || clip.w <= 0 || clip.h <= 0) return;
    const float a = alpha * v.alpha;
    if (a <= 0.0f) return;
    const int index = order_++;
    if (a >= 1.0f && covers(v, frame, clip, area)) cover_ = index;
    SDL_Rect inner = v.clip_children || v.scroll_view() ? intersect(clip, to_clip(frame.rect)) : clip;
    for (size_t i = 0; i < v.children().size(); ++i) {
        ui::view& child = *v.children()[i];
        find_cover(child, ui::child_frame(frame, child), a, inner, area);
    }
}

bool view_painter::covers(const ui::view& v, const ui::canvas_frame& frame, const SDL_Rect& clip,
                          const SDL_Rect& area) {
    const ui::image* img = v.image();
    if (!img || img->sprite.empty() || v.raw_image() || img->fill_amount < 1.0f || img->tint.a < 1.0f) return false;
    const ui::edges& b = img->slice_border;
    if (b.left + b.right + b.top + b.bottom > 0) return false;
    const ui::canvas_rect& r = frame.rect;
    if (r.x != std::floor(r.x) || r.y != std::floor(r.y) || r.w != std::floor(r.w) || r.h != std::floor(r.h))
        return false;
    const SDL_Rect dst{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    auto holds = [&area](const SDL_Rect& outer) {
        return outer.x <= area.x && outer.y <= area.y && outer.x + outer.w >= area.x + area.w &&
               outer.y + outer.h >= area.y + area.h;
    };
    if (!holds(clip) || !holds(dst)) return false;
    const sprite_ref* s = sprites_.find(img->sprite.resource, img->sprite.name, shift_of(img->material));
    if (!s || (img->preserve_aspect && dst.w * s->source.h != dst.h * s->source.w)) return false;
    // Known opaque once drawn stretched (from the second frame on).
    auto it = stretched_.find(stretched_key{s->texture, s->source, dst.w, dst.h, {}});
    return it != stretched_.end() && it->second.texture && it->second.opaque;
}

void view_painter::draw_caret(ui::view& field, const ui::canvas_frame& frame, float alpha, const SDL_Rect& clip) {
    // Typing always adds at the end, so the caret stands after the last character of the field's label.
    ui::view* label_view = field.find("Text");
    const ui::text_label* label = label_view ? label_view->text() : nullptr;
    if (!label || !label_view->active()) return;
    const ui::canvas_frame lf = ui::child_frame(frame, *label_view);
    const ui::text_block block = label->text().empty()
                                     ? ui::layout_text("|", label->style(), lf.local_size.x, lf.local_size)
                                     : label->layout();
    if (block.lines.empty()) return;
    const ui::laid_out_line& line = block.lines.back();
    float end = 0.0f;
    if (!line.runs.empty())
        end = label->text().empty() ? line.runs.front().x : line.runs.back().x + line.runs.back().width;
    const float width = std::max(2.0f, 0.08f * label->font_size() * lf.scale.x);
    SDL_FRect caret{lf.rect.x + end * lf.scale.x + 1.0f, lf.rect.y + (line.y + line.height * 0.1f) * lf.scale.y,
                    width, line.height * 0.8f * lf.scale.y};
    SDL_Rect cut = intersect(clip, to_clip(frame.rect));
    SDL_RenderSetClipRect(renderer_, &cut);
    set_draw_colour(renderer_, to_sdl_colour(label->style().tint, alpha));
    SDL_RenderFillRectF(renderer_, &caret);
}

void view_painter::draw_gleam(const SDL_FRect& r, float alpha) {
    if (r.w < 8 || r.h < 8) return;
    drew_moving_ = true;
    // A slanted band, clear at both edges and faintly light in the middle, led across and a little past the
    // image so that it enters and leaves unseen.
    const double phase = std::fmod(static_cast<double>(SDL_GetTicks64()) / 1000.0, gleam_period) / gleam_period;
    const float band = std::max(160.0f, r.w * 0.16f), slant = r.h * 0.35f;
    const float x = r.x - band - slant + static_cast<float>(phase) * (r.w + 2 * band + 2 * slant);
    const SDL_Color clear{255, 244, 214, 0}, light{255, 244, 214, times(110, alpha)};
    const SDL_Vertex v[6] = {
        {{x - band, r.y + r.h}, clear, {0, 0}}, {{x + slant - band, r.y}, clear, {0, 0}},
        {{x, r.y + r.h}, light, {0, 0}},        {{x + slant, r.y}, light, {0, 0}},
        {{x + band, r.y + r.h}, clear, {0, 0}}, {{x + slant + band, r.y}, clear, {0, 0}},
    };
    const int strips[12] = {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v, 6, strips, 12);
}

void view_painter::draw_plain(const ui::view& v, const ui::image& img, const SDL_FRect& r, float alpha) {
    plain_look look = plain_look_of(v, img.tint);
    look.fill.a = times(look.fill.a, alpha);
    look.border.a = times(look.border.a, alpha);
    SDL_FRect body = r;
    body.w *= std::clamp(img.fill_amount, 0.0f, 1.0f);
    set_draw_colour(renderer_, look.fill);
    SDL_RenderFillRectF(renderer_, &body);
    // A two-pixel frame keeps panels apart from what lies behind them.
    if (r.w >= 8 && r.h >= 8) {
        set_draw_colour(renderer_, look.border);
        SDL_FRect edges[4] = {{r.x, r.y, r.w, 2}, {r.x, r.y + r.h - 2, r.w, 2}, {r.x, r.y, 2, r.h},
                              {r.x + r.w - 2, r.y, 2, r.h}};
        SDL_RenderFillRectsF(renderer_, edges, 4);
    }
}

void view_painter::draw_image(ui::view& v, const ui::image& img, const SDL_FRect& r, ui::vec2 scale, float alpha) {
    if (img.sprite.empty()) {
        draw_plain(v, img, r, alpha);
        return;
    }
    hsv_shift shift = shift_of(img.material);
    const sprite_ref* s = sprites_.find(img.sprite.resource, img.sprite.name, shift);
    if (!s) {
        draw_plain(v, img, r, alpha);
        return;
    }
    SDL_Color tint = to_sdl_colour(img.tint, alpha);
    SDL_SetTextureColorMod(s->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(s->texture, tint.a);

    SDL_FRect dst = r;
    if (img.preserve_aspect && s->source.w > 0 && s->source.h > 0) {
        float scale = std::min(r.w / s->source.w, r.h / s->source.h);
        dst.w = s->source.w * scale;
        dst.h = s->source.h * scale;
        dst.x = r.x + (r.w - dst.w) / 2;
        dst.y = r.y + (r.h - dst.h) / 2;
    }
    const ui::edges& b = img.slice_border;
    if (b.left + b.right + b.top + b.bottom > 0) {
        // Nine-slice: corners keep their size, edges stretch along one axis, the middle along both.
        const SDL_Rect& src = s->source;
        float sx[4] = {0, b.left, src.w - b.right, static_cast<float>(src.w)};
        float sy[4] = {0, b.top, src.h - b.bottom, static_cast<float>(src.h)};
        // Borders scale with the view, and shrink together when the view is smaller than both.
        float fit_x = std::min(1.0f, dst.w / std::max(1.0f, (b.left + b.right) * scale.x));
        float fit_y = std::min(1.0f, dst.h / std::max(1.0f, (b.top + b.bottom) * scale.y));
        float kx = scale.x * fit_x, ky = scale.y * fit_y;
        float dx[4] = {0, b.left * kx, dst.w - b.right * kx, dst.w};
        float dy[4] = {0, b.top * ky, dst.h - b.bottom * ky, dst.h};
        auto pieces = [&](float x, float y) {
            std::vector<piece> out;
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col) {
                    SDL_Rect part{src.x + static_cast<int>(sx[col]), src.y + static_cast<int>(sy[row]),
                                  static_cast<int>(sx[col + 1] - sx[col]), static_cast<int>(sy[row + 1] - sy[row])};
                    // Borders that take the whole sprite leave no middle: the view's extra size stretches the
                    // last line of the first border instead of showing what lies behind.
                    if (part.w <= 0 && col == 1)
                        part = {src.x + std::max(0, static_cast<int>(sx[1]) - 1), part.y, 1, part.h};
                    if (part.h <= 0 && row == 1)
                        part = {part.x, src.y + std::max(0, static_cast<int>(sy[1]) - 1), part.w, 1};
                    SDL_FRect to{x + dx[col], y + dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
                    if (part.w > 0 && part.h > 0 && to.w > 0 && to.h > 0) out.push_back({part, to});
                }
            return out;
        };
        stretched_key key{s->texture, src, 0, 0, {b.left, b.top, b.right, b.bottom, kx, ky}};
        copy_stretched(key, dst, pieces);
        return;
    }
    SDL_Rect src = s->source;
    float fill = std::clamp(img.fill_amount, 0.0f, 1.0f);
    if (fill < 1.0f) {
        src.w = static_cast<int>(std::lround(src.w * fill));
        dst.w *= fill;
        if (src.w <= 0) return;
    }
    const SDL_FRect size = dst;
    stretched_key key{s->texture, src, 0, 0, {}};
    copy_stretched(key, dst, [&](float x, float y) {
        return std::vector<piece>{{src, SDL_FRect{x, y, size.w, size.h}}};
    });
}

void view_painter::copy_stretched(stretched_key key, const SDL_FRect& dst,
                                  const std::function<std::vector<piece>(float x, float y)>& pieces_at) {
    // Where the view sits on whole pixels and some piece changes size, the pieces are stretched once into a kept
    // texture of the view's size and that is copied unscaled: the software renderer's filtered stretch with
    // blending or a tint goes through two temporary surfaces on every copy, the dearest part of a frame (a
    // stretched background alone took longer than all the rest). Both ways give the same pixels.
    const bool whole = dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y) && dst.w == std::floor(dst.w) &&
                       dst.h == std::floor(dst.h) && dst.w >= 1 && dst.h >= 1;
    std::vector<piece> here = pieces_at(dst.x, dst.y);
    const bool stretches = std::any_of(here.begin(), here.end(), [](const piece& p) {
        return static_cast<int>(p.to.w) != p.part.w || static_cast<int>(p.to.h) != p.part.h;
    });
    SDL_Texture* texture = key.texture;
    texture_state look(texture);
    key.w = static_cast<int>(dst.w);
    key.h = static_cast<int>(dst.h);
    stretched* kept = whole && stretches ? &stretched_[key] : nullptr;
    if (kept && !kept->texture) {
        kept->texture = render_into(format_of(texture), key.w, key.h, [&] {
            texture_state plain(texture, true);
            for (const piece& p : pieces_at(0, 0)) SDL_RenderCopyF(renderer_, texture, &p.part, &p.to);
            kept->opaque = drawn_opaque(key.w, key.h, canvas_ ? &kept->pixels : nullptr);
        });
        // Opaque, it is kept in the canvas's own layout: copied without blending, that is a copy of whole rows.
        if (kept->opaque && kept->texture) {
            SDL_Texture* drawn = kept->texture.get();
            if (texture_handle plain = render_into(SDL_PIXELFORMAT_RGB888, key.w, key.h, [&] {
                    texture_state as_is(drawn, true);
                    SDL_RenderCopy(renderer_, drawn, nullptr, nullptr);
                }))
                kept->texture = std::move(plain);
        }
    }
    if (!kept || !kept->texture) {
        for (const piece& p : here) SDL_RenderCopyF(renderer_, texture, &p.part, &p.to);
        return;
    }
    kept->drawn = true;
    SDL_Texture* shown = kept->texture.get();
    Uint8 alpha = look.a;
    SDL_BlendMode mode = look.mode;
    // Opaque pixels at full alpha cover what lies below whether blended or not; a plain copy is far cheaper.
    if (kept->opaque && alpha == 255) mode = SDL_BLENDMODE_NONE;
    // A view held at one alpha below full (a translucent bar) gets that alpha baked into its pixels: copies that
    // also scale every pixel's alpha take the renderer's slowest path. Fades change it every frame and skip this.
    if (alpha < 255 && mode == SDL_BLENDMODE_BLEND) {
        kept->steady = alpha == kept->last_alpha ? kept->steady + 1 : 0;
        kept->last_alpha = alpha;
        if (kept->steady >= 2 && (!kept->faded || kept->faded_alpha != alpha)) {
            kept->faded = render_into(SDL_PIXELFORMAT_ARGB8888, key.w, key.h, [&] {
                texture_state plain(shown, true);
                SDL_SetTextureAlphaMod(shown, alpha);
                SDL_RenderCopy(renderer_, shown, nullptr, nullptr);
                kept->faded_pixels.clear();
                if (canvas_) drawn_opaque(key.w, key.h, &kept->faded_pixels);
            });
            kept->faded_alpha = alpha;
        }
        if (kept->steady >= 2 && kept->faded) {
            shown = kept->faded.get();
            alpha = 255;
        }
    }
    SDL_SetTextureColorMod(shown, look.r, look.g, look.b);
    SDL_SetTextureAlphaMod(shown, alpha);
    SDL_SetTextureBlendMode(shown, mode);
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), key.w, key.h};
    const std::vector<Uint32>& pixels = shown == kept->texture.get() ? kept->pixels : kept->faded_pixels;
    if (canvas_ && !pixels.empty() && mode == SDL_BLENDMODE_BLEND && alpha == 255 && look.r == 255 &&
        look.g == 255 && look.b == 255 && !SDL_GetRenderTarget(renderer_)) {
        // Straight onto the software canvas, after what the renderer still has queued.
        SDL_RenderFlush(renderer_);
        SDL_Rect clip{0, 0, canvas_->w, canvas_->h};
        if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
        blend_over(reinterpret_cast<const std::uint8_t*>(pixels.data()), key.w, key.h, key.w * 4,
                   pixel_rows{static_cast<std::uint8_t*>(canvas_->pixels), canvas_->w, canvas_->h, canvas_->pitch},
                   SDL_Point{to.x, to.y}, clip);
    } else {
        SDL_RenderCopy(renderer_, shown, nullptr, &to);
    }
}

view_painter::texture_state::texture_state(SDL_Texture* t, bool plain) : texture(plain ? t : nullptr) {
    SDL_GetTextureBlendMode(t, &mode);
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    if (!plain) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}

view_painter::texture_state::~texture_state() {
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
}

texture_handle view_painter::render_into(Uint32 format, int w, int h, const std::function<void()>& draw) {
    if (format == SDL_PIXELFORMAT_UNKNOWN) return nullptr;
    texture_handle out(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!out) return nullptr;
    SDL_Texture* canvas = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_SetRenderTarget(renderer_, out.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    draw();
    SDL_SetRenderTarget(renderer_, canvas);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureScaleMode(out.get(), SDL_ScaleModeLinear);
    return out;
}

bool view_painter::drawn_opaque(int w, int h, std::vector<Uint32>* keep) {
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return false;
    const bool opaque = std::all_of(pixels.begin(), pixels.end(), [](Uint32 p) { return (p >> 24) == 255; });
    if (keep && !opaque) *keep = std::move(pixels);
    return opaque;
}

void view_painter::draw_raw(const ui::raw_image& raw, const SDL_FRect& r, float alpha) {
    if (raw.width() <= 0 || raw.height() <= 0) return;
    raw_texture& t = raw_textures_[&raw];
    if (!t.texture || t.revision != raw.revision() || t.w != raw.width() || t.h != raw.height()) {
        t.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, raw.width(),
                                          raw.height()));
        if (!t.texture) return;
        SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(t.texture.get(), nullptr, raw.pixels().data(), raw.width() * 4);
        t.revision = raw.revision();
        t.w = raw.width();
        t.h = raw.height();
    }
    t.drawn = true;
    SDL_Color tint = to_sdl_colour(raw.tint, alpha);
    SDL_SetTextureColorMod(t.texture.get(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t.texture.get(), tint.a);
    SDL_RenderCopyF(renderer_, t.texture.get(), nullptr, &r);
}

void view_painter::end_frame() {
    // Raw images live in views that may be gone: keep only the textures drawn this frame.
    std::erase_if(raw_textures_, [](const auto& entry) { return !entry.second.drawn; });
    // Stretched sprites stay while drawn; one not drawn for some frames (a screen left, a panel resized) goes.
    ++frame_;
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        if (it->second.drawn) it->second.last_frame = frame_;
        it->second.drawn = false;
        it = frame_ - it->second.last_frame > 120 ? stretched_.erase(it) : std::next(it);
    }
}

}  // namespace platform::sdl
