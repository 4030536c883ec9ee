/*
 * Paints a stack of sprite layers into one RGBA byte buffer on the CPU. For each layer, render
 * asks cut for the sprite trimmed to its visible pixels, and cut decodes the sheet through load
 * only when it has no copy yet. Decoded sheets and trimmed copies are cached apart, so
 * release_sources can drop the sheets and still keep recent copies within a byte budget. Both
 * sides share a batch counter: cut stamps what it hands out, and release_sources evicts by that
 * stamp before moving the counter on.
 */
#include "platform/sdl/face_painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <optional>

#include "platform/error.h"
#include "platform/log.h"
#include "platform/sdl/hsv_material.h"
#include "platform/sdl/sprites.h"

namespace platform::sdl {

namespace {

// The smallest rectangle of source holding every pixel with alpha, relative to source.
SDL_Rect opaque_box(const SDL_Surface* s, const SDL_Rect& source) {
    // The box starts inside out, so the first visible pixel sets all four edges and x1 stays -1
    // when there is none.
    int x0 = source.w, y0 = source.h, x1 = -1, y1 = -1;
    const auto* base = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < source.h; ++y) {
        const std::uint8_t* row = base + static_cast<std::ptrdiff_t>(source.y + y) * s->pitch + source.x * 4;
        for (int x = 0; x < source.w; ++x)
            if (row[x * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Without a material, or with one of another name, the shift keeps its defaults; a parameter the
// material lacks falls back to 0 for hue and 1 for the other two.
hsv_shift shift_of(const ui::material* m) {
    hsv_shift s;
    if (!m || m->name != "body/rgbma") return s;
    s.hue = m->param("_Hue", 0.0f);
    s.sat = m->param("_Sat", 1.0f);
    s.val = m->param("_Val", 1.0f);
    return s;
}

// Straight-alpha "over" of one source pixel onto the buffer.
inline void blend(std::uint8_t* d, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // Copying onto an empty pixel also keeps oa below from being zero, which would divide by zero
    // when both alphas are 0.
    if (a == 255 || d[3] == 0) {
        d[0] = r;
        d[1] = g;
        d[2] = b;
        d[3] = a;
        return;
    }
    const unsigned sa = a;
    // What the new pixel leaves of the old alpha. With a = 128 over an opaque pixel, da is 127 and
    // oa 255, so red 200 over 100 gives (200 * 128 + 100 * 127) / 255 = 150.
    const unsigned da = d[3] * (255u - sa) / 255u;
    const unsigned oa = sa + da;
    d[0] = static_cast<std::uint8_t>((r * sa + d[0] * da) / oa);
    d[1] = static_cast<std::uint8_t>((g * sa + d[1] * da) / oa);
    d[2] = static_cast<std::uint8_t>((b * sa + d[2] * da) / oa);
    d[3] = static_cast<std::uint8_t>(oa);
}

// Shifted colours of one layer by source colour: the art is drawn in few flat colours, so most pixels of a layer
// repeat a colour whose shift is already known.
class shift_memo {
public:
    explicit shift_memo(const hsv_shift& shift) : shift_(shift) { keys_.fill(0); }
    void apply(std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
        // Bit 24 is set in every key, so even black differs from the 0 that marks an unused slot.
        const std::uint32_t key = 0x1000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
        // The product wraps at 32 bits and its top 10 bits pick the slot. Two colours may share
        // one; the key check then recomputes and overwrites, so a clash costs time but never gives
        // a wrong colour.
        const size_t slot = (key * 2654435761u) >> 22;  // 1024 slots
        if (keys_[slot] != key) {
            keys_[slot] = key;
            std::uint8_t sr = r, sg = g, sb = b;
            shift_rgb(shift_, sr, sg, sb);
            values_[slot] = {sr, sg, sb};
        }
        r = values_[slot][0];
        g = values_[slot][1];
        b = values_[slot][2];
    }

private:
    hsv_shift shift_;
    std::array<std::uint32_t, 1024> keys_;
    // Left unset at construction: an entry is read only once its key has been stored.
    std::array<std::array<std::uint8_t, 3>, 1024> values_;
};

}  // namespace

face_painter::face_painter(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

face_painter::image& face_painter::load(const std::string& resource) {
    if (auto it = images_.find(resource); it != images_.end()) return it->second;
    image img;
    auto png = find_sprite_png(roots_, resource);
    if (!png) {
        platform::log("face", "no sprite resource \"" + resource + "\"");
        // The failure is cached too, so it is logged once rather than on each lookup until the
        // sheets are dropped.
        img.missing = true;
        return images_.emplace(resource, std::move(img)).first->second;
    }
    surface_handle loaded(IMG_Load(png->string().c_str()));
    // A file that exists but does not decode throws before anything is cached, so a later call
    // tries it again.
    if (!loaded) throw_sdl_error("reading " + png->string());
    img.pixels = to_rgba(loaded.get());
    auto json_path = std::filesystem::path(*png).replace_extension(".json");
    if (std::filesystem::exists(json_path)) {
        for (const auto& [name, rect] : read_atlas_index(json_path, img.pixels->w, img.pixels->h))
            img.sprites.emplace(name, sprite_box{rect, opaque_box(img.pixels.get(), rect)});
    } else {
        // With no index beside it, the image is a single sprite under the empty name; any other
        // name is not found.
        SDL_Rect whole{0, 0, img.pixels->w, img.pixels->h};
        img.sprites.emplace("", sprite_box{whole, opaque_box(img.pixels.get(), whole)});
    }
    return images_.emplace(resource, std::move(img)).first->second;
}

const face_painter::sprite_box* face_painter::find(image& img, const std::string&, const std::string& name) {
    if (img.missing) return nullptr;
    auto it = img.sprites.find(name);
    if (it == img.sprites.end()) return nullptr;
    return &it->second;
}

const face_painter::cut_sprite& face_painter::cut(const std::string& resource, const std::string& name) {
    auto key = std::make_pair(resource, name);
    if (auto it = cut_.find(key); it != cut_.end()) {
        it->second.used = batch_;
        return it->second;
    }
    // A sprite that is unknown or wholly transparent is cached as well, without pixels, so it is
    // not looked up again for each draw.
    cut_sprite out;
    out.used = batch_;
    image& img = load(resource);
    if (const sprite_box* box = find(img, resource, name); box && box->opaque.w > 0) {
        out.opaque = box->opaque;
        out.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, box->opaque.w, box->opaque.h, 32, img.pixels->format->format));
        if (!out.pixels) throw_sdl_error("cutting a sprite of " + resource);
        const auto* from = static_cast<const std::uint8_t*>(img.pixels->pixels);
        auto* to = static_cast<std::uint8_t*>(out.pixels->pixels);
        // The opaque box is relative to the sprite's rectangle, so both offsets add up: a sprite
        // at (100, 50) with its box at (10, 4) is copied from (110, 54) of the sheet.
        for (int y = 0; y < box->opaque.h; ++y)
            std::copy_n(from + static_cast<std::ptrdiff_t>(box->source.y + box->opaque.y + y) * img.pixels->pitch +
                            (box->source.x + box->opaque.x) * 4,
                        static_cast<size_t>(box->opaque.w) * 4, to + static_cast<std::ptrdiff_t>(y) * out.pixels->pitch);
        // Counted as pitch times height, the same product release_sources subtracts; the two must
        // stay alike or the budget drifts.
        cut_bytes_ += static_cast<size_t>(out.pixels->pitch) * static_cast<size_t>(box->opaque.h);
    }
    return cut_.emplace(std::move(key), std::move(out)).first->second;
}

void face_painter::render(std::span<const face_layer_draw> layers, int width, int height,
                          std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) {
        rgba.clear();
        return;
    }
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // Order matters: each layer is blended over those before it.
    for (const face_layer_draw& layer : layers) {
        if (layer.sprite.empty()) continue;
        const cut_sprite& sprite = cut(layer.sprite.resource, layer.sprite.name);
        if (sprite.opaque.w == 0) continue;
        const hsv_shift shift = shift_of(layer.material);
        const bool shifted = !shift.is_identity();
        // One memo per layer, since its stored colours hold for a single shift.
        std::optional<shift_memo> memo;
        if (shifted) memo.emplace(shift);
        // Every face sprite is a whole frame drawn at the origin; only its opaque part is kept and walked.
        const SDL_Rect& box = sprite.opaque;
        // Clips to the buffer: a box at x 30, 50 wide, in a buffer 64 wide stops at 64, not 80.
        const int x_end = std::min(box.x + box.w, width);
        const int y_end = std::min(box.y + box.h, height);
        const auto* base = static_cast<const std::uint8_t*>(sprite.pixels->pixels);
        for (int y = box.y; y < y_end; ++y) {
            const std::uint8_t* src = base + static_cast<std::ptrdiff_t>(y - box.y) * sprite.pixels->pitch;
            std::uint8_t* dst = rgba.data() + (static_cast<size_t>(y) * width + box.x) * 4;
            for (int x = box.x; x < x_end; ++x, src += 4, dst += 4) {
                if (src[3] == 0) continue;
                std::uint8_t r = src[0], g = src[1], b = src[2];
                if (shifted) memo->apply(r, g, b);
                blend(dst, r, g, b, src[3]);
            }
        }
    }
}

void face_painter::release_sources() {
    images_.clear();
    // Beyond the budget, the sprites drawn longest ago go first; none drawn since the last release.
    while (cut_bytes_ > cut_budget_bytes) {
        auto oldest = cut_.end();
        // Copies stamped with the current batch are passed over. With batch_ at 7 and stamps 3, 5
        // and 7, the 3 goes first, then the 5, and the 7 stays.
        for (auto it = cut_.begin(); it != cut_.end(); ++it)
            if (it->second.used < batch_ && (oldest == cut_.end() || it->second.used < oldest->second.used)) oldest = it;
        // Only copies from the current batch remain, so the total may stay above the budget.
        if (oldest == cut_.end()) break;
        // Entries without pixels were never counted, so erasing them leaves the total as it is.
        if (oldest->second.pixels)
            cut_bytes_ -= static_cast<size_t>(oldest->second.pixels->pitch) * static_cast<size_t>(oldest->second.opaque.h);
        cut_.erase(oldest);
    }
    // Moved on only after evicting, so the sprites just drawn become candidates at the next
    // release unless drawn again.
    ++batch_;
}

// Drops every copy, however recently drawn, and the byte count with them; the next draw decodes
// its sheets anew.
void face_painter::unload_unused() {
    images_.clear();
    cut_.clear();
    cut_bytes_ = 0;
}

}  // namespace platform::sdl
