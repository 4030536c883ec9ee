#pragma once
// Plain geometry of the view layer: points, colours, the layout rectangle of a view, and rectangles on the canvas.
//
// Two coordinate systems:
// - Local layout (rect_transform) is y-up, like the screens think of it: a child placed "below" the top edge of its
//   parent has a negative y ((x, -y) in the screens' words).
// - Canvas rectangles (canvas_rect, canvas_point) are what a backend draws and what the pointer reports: origin at
//   the top-left corner of the 1920 x 1080 reference canvas, x to the right, y downwards, in canvas units.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::ui {

inline constexpr float canvas_width = 1920.0f;
inline constexpr float canvas_height = 1080.0f;

struct vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const vec2&, const vec2&) = default;
};

// Straight (not premultiplied) RGBA, each channel 0..1.
struct color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(const color&, const color&) = default;
};

// "#rgb", "#rrggbb", "#rrggbbaa" or a few plain names ("white", "black", "red", "green", "blue", "yellow", "grey",
// "clear"). Returns false and leaves `out` alone when the text is neither.
bool parse_color(std::string_view text, color& out);

// Edges in canvas units (padding of layout groups, borders of sliced sprites).
struct edges {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    friend bool operator==(const edges&, const edges&) = default;
};

// Where a view sits in its parent. Anchors are fractions of the parent's rectangle (0,0 = bottom-left, 1,1 =
// top-right); the pivot is a fraction of the view's own rectangle. `position` is the offset of the pivot from the
// anchor reference point (the anchors' point, or for stretched anchors the point between them weighted by the
// pivot). `size_delta` is the size beyond the anchors' span: with equal anchors it is the size itself; with anchors
// 0..1 a size_delta of (0, 0) fills the parent. `scale` scales around the pivot.
struct rect_transform {
    vec2 anchor_min{0.5f, 0.5f};
    vec2 anchor_max{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};
    vec2 position{};
    vec2 size_delta{100.0f, 100.0f};
    vec2 scale{1.0f, 1.0f};
    friend bool operator==(const rect_transform&, const rect_transform&) = default;
};

// A rectangle on the canvas: top-left corner and size, y downwards.
struct canvas_rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    friend bool operator==(const canvas_rect&, const canvas_rect&) = default;
};

struct canvas_point {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const canvas_point&, const canvas_point&) = default;
};

// The rectangle of a view in its parent's local space (y-up, origin at the parent's pivot-free bottom-left corner).
struct local_rect {
    float x = 0.0f;  // left edge
    float y = 0.0f;  // bottom edge
    float w = 0.0f;
    float h = 0.0f;
};

}  // namespace platform::ui
