/*
 * Decides how much of the canvas must be drawn again by comparing one observation of the view tree
 * with the one before. A recursive walk mixes the identity, place and look of shown views into a
 * 64-bit hash; the subtree of a playing animation stays out of the hash and only its covered area
 * is recorded. The tracker then asks for a full redraw, a partial one over the joined areas, or
 * nothing, and keeps the new hash and areas for the next call.
 */
#include "platform/ui/redraw.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/ui/layout.h"
#include "platform/ui/parts.h"
#include "platform/ui/view.h"

namespace platform::ui {
namespace {

struct hasher {
    std::uint64_t h = 1469598103934665603ull;
    void add(std::uint64_t v) {
        // Shifted copies of the running hash enter the mix, so the order of the values counts as
        // well as the values.
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }
    void add(float f) {
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof f);
        __builtin_memcpy(&bits, &f, sizeof f);
        add(static_cast<std::uint64_t>(bits));
    }
    void add(const std::string& s) { add(static_cast<std::uint64_t>(std::hash<std::string>{}(s))); }
    void add(const color& c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }
    void add(const canvas_rect& r) {
        add(r.x);
        add(r.y);
        add(r.w);
        add(r.h);
    }
};

bool playing(const view& v) {
    const auto* a = v.animation_player();
    return a && a->playing();
}

// The canvas area of a subtree's shown views.
void bounds(const view& v, const canvas_frame& frame, canvas_rect& out) {
    if (!v.active() || v.destroyed()) return;
    out = unite(out, frame.rect);
    for (const auto& c : v.children()) bounds(*c, child_frame(frame, *c), out);
}

void look_of(const view& v, hasher& h) {
    h.add(v.alpha);
    h.add(static_cast<std::uint64_t>(v.clip_children));
    if (const text_label* t = v.text()) {
        h.add(t->revision());
        h.add(static_cast<std::uint64_t>(t->text().size()));
    }
    if (const image* img = v.image()) {
        h.add(img->sprite.resource);
        h.add(img->sprite.name);
        h.add(img->tint);
        h.add(img->fill_amount);
        h.add(img->material.name);
        h.add(static_cast<std::uint64_t>(img->material.params.size()));
        for (const auto& [k, value] : img->material.params) h.add(value);
    }
    if (const raw_image* raw = v.raw_image()) {
        h.add(raw->revision());
        h.add(raw->tint);
    }
    // Packs both flags into one number: interactable alone gives 1, held alone 2, both 3.
    if (const button* b = v.button()) h.add(static_cast<std::uint64_t>(b->held() * 2 + b->interactable()));
    if (const input_field* in = v.input_field()) {
        h.add(in->text());
        h.add(static_cast<std::uint64_t>(in->focused()));
    }
}

void walk(const view& v, const canvas_frame& frame, hasher& h, std::vector<canvas_rect>& animated) {
    // The address goes in before the hidden check, so replacing or reordering views changes the
    // hash even when they look alike.
    h.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&v)));
    if (!v.active() || v.destroyed()) {
        h.add(std::uint64_t{0});
        return;
    }
    if (playing(v)) {
        canvas_rect area{};
        bounds(v, frame, area);
        animated.push_back(area);
        // Nothing below is hashed while the animation plays. When it stops, the subtree enters the
        // hash again and the list of areas shrinks, which leads to a full redraw.
        return;
    }
    h.add(frame.rect);
    look_of(v, h);
    h.add(static_cast<std::uint64_t>(v.child_count()));
    for (const auto& c : v.children()) walk(*c, child_frame(frame, *c), h, animated);
}

}  // namespace

canvas_rect unite(const canvas_rect& a, const canvas_rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    // {0, 0, 10, 10} and {5, 5, 10, 10} give {0, 0, 15, 15}.
    return {x0, y0, x1 - x0, y1 - y0};
}

redraw_need redraw_tracker::observe(const view& top) {
    hasher h;
    std::vector<canvas_rect> animated;
    walk(top, frame_of(top), h, animated);
    redraw_need need;
    if (!known_ || h.h != fingerprint_ || animated.size() != animated_.size()) {
        need.full = true;
    } else {
        // The old areas count too: a view that moved away must also be erased where it stood.
        for (const canvas_rect& r : animated_) need.area = unite(need.area, r);
        for (const canvas_rect& r : animated) need.area = unite(need.area, r);
        need.partial = need.area.w > 0 && need.area.h > 0;
    }
    known_ = true;
    fingerprint_ = h.h;
    animated_ = std::move(animated);
    return need;
}

}  // namespace platform::ui
