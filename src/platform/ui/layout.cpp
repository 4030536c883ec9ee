/*
 * Works out where views land on the canvas and arranges the children of layout groups. For
 * placement, place_in resolves a rect_transform against the parent's unscaled size, and
 * child_frame turns the result into canvas units and carries scale and size on to the next level.
 * Group layout measures the children first and then writes anchors, sizes and positions into their
 * rects, which placement reads afterwards. Canvas rectangles are computed anew on each request,
 * while a group's arrangement changes only when it is applied.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

// --- rectangles --------------------------------------------------------------------------------------------------

vec2 parent_size(const view& v) { return v.parent() ? v.parent()->size() : vec2{canvas_width, canvas_height}; }

namespace {
// The child's rectangle in a parent of local size p: y-up from the parent's bottom-left corner, scale applied.
local_rect place_in(vec2 p, const rect_transform& r) {
    // One axis at a time. With a parent length of 200, anchors 0 and 1, delta -20, position 0 and
    // pivot 0.5, the length is 180, the pivot sits at 100 and the start is 10. At scale 0.5 the
    // length becomes 90 and the start 55, so the pivot stays at 100.
    auto axis = [](float parent_len, float amin, float amax, float pivot, float pos, float delta, float scale,
                   float& start, float& len, float& unscaled) {
        const float a0 = parent_len * amin;
        const float a1 = parent_len * amax;
        unscaled = a1 - a0 + delta;
        const float pivot_at = a0 + (a1 - a0) * pivot + pos;
        len = unscaled * scale;
        start = pivot_at - len * pivot;
    };
    local_rect out;
    float unscaled = 0.0f;
    axis(p.x, r.anchor_min.x, r.anchor_max.x, r.pivot.x, r.position.x, r.size_delta.x, r.scale.x, out.x, out.w,
         unscaled);
    axis(p.y, r.anchor_min.y, r.anchor_max.y, r.pivot.y, r.position.y, r.size_delta.y, r.scale.y, out.y, out.h,
         unscaled);
    return out;
}

// Acts as the parent of a view that has none, so a root goes through the same arithmetic as its
// descendants.
const canvas_frame canvas_itself{{0.0f, 0.0f, canvas_width, canvas_height}, {1.0f, 1.0f}, {canvas_width, canvas_height}};
}  // namespace

local_rect rect_in_parent(const view& v) { return place_in(parent_size(v), v.rect); }

vec2 canvas_scale(const view& v) {
    vec2 k{1.0f, 1.0f};
    // Starts at v itself, so its own scale counts; child_frame builds the same product from the
    // root down.
    for (const view* a = &v; a; a = a->parent()) {
        k.x *= a->rect.scale.x;
        k.y *= a->rect.scale.y;
    }
    return k;
}

canvas_frame child_frame(const canvas_frame& parent, const view& child) {
    const rect_transform& r = child.rect;
    const local_rect lr = place_in(parent.local_size, r);
    canvas_frame out;
    // The y axis flips here. In a parent 100 high, a child with bottom edge 10 and height 30 has
    // its top edge at 40, which is 60 below the parent's top, or 120 canvas units at parent scale
    // 2. The child's own scale is already in lr, so only the parent's is applied.
    out.rect = {parent.rect.x + lr.x * parent.scale.x,
                parent.rect.y + (parent.local_size.y - (lr.y + lr.h)) * parent.scale.y, lr.w * parent.scale.x,
                lr.h * parent.scale.y};
    out.scale = {parent.scale.x * r.scale.x, parent.scale.y * r.scale.y};
    // The size stays unscaled because the child's own children resolve their anchors against it;
    // the scale reaches them through out.scale and would otherwise count twice.
    out.local_size = {parent.local_size.x * (r.anchor_max.x - r.anchor_min.x) + r.size_delta.x,
                      parent.local_size.y * (r.anchor_max.y - r.anchor_min.y) + r.size_delta.y};
    return out;
}

canvas_frame frame_of(const view& v) {
    // Recurses up to the root and builds the frames on the way back, so the cost grows with the
    // depth of the view.
    return child_frame(v.parent() ? frame_of(*v.parent()) : canvas_itself, v);
}

canvas_rect absolute_rect(const view& v) { return frame_of(v).rect; }

canvas_rect intersect(const canvas_rect& a, const canvas_rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not overlap give a zero width or height instead of a negative one, and
    // contains() is then false for every point.
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

canvas_rect clip_rect(const view& v) {
    canvas_rect clip{0.0f, 0.0f, canvas_width, canvas_height};
    // Starts at the parent because a view's own clip_children cuts off only its children.
    for (const view* a = v.parent(); a; a = a->parent())
        if (a->clip_children) clip = intersect(clip, absolute_rect(*a));
    return clip;
}

// --- preferred sizes ---------------------------------------------------------------------------------------------

float preferred_width(const view& v) {
    // The first source that applies wins: an explicit size, the group, the text, then the current
    // width. A negative explicit size means unset, while zero is a real size.
    if (auto* e = v.layout_element(); e && e->preferred_width >= 0.0f) return e->preferred_width;
    // This can recurse, since a group may measure children that are groups themselves.
    if (auto* g = v.layout_group()) return g->preferred_width();
    if (auto* t = v.text()) return t->preferred_width();
    return v.width();
}

float preferred_height(const view& v) {
    if (auto* e = v.layout_element(); e && e->preferred_height >= 0.0f) return e->preferred_height;
    if (auto* g = v.layout_group()) return g->preferred_height();
    if (auto* t = v.text()) return t->preferred_height();
    return v.height();
}

namespace {

// A child left out here takes neither room nor spacing, so the others close up around it.
bool takes_part(const view& c) {
    if (!c.active() || c.destroyed()) return false;
    const auto* e = c.layout_element();
    return !(e && e->ignore_layout);
}

std::vector<view*> laid_out_children(const view& owner) {
    std::vector<view*> out;
    for (const auto& c : owner.children())
        if (takes_part(*c)) out.push_back(c.get());
    return out;
}

int grid_columns(const layout_group& g, size_t count) {
    if (g.columns > 0) return g.columns;
    const float inner = g.owner().width() - g.padding.left - g.padding.right;
    const float step = g.cell_size.x + g.cell_spacing.x;
    // A row of n cells has only n - 1 gaps, so adding one gap to the room makes this a plain
    // division. Room 320, cells 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps a
    // rounding error just below 3 from losing a column.
    const int fit = step > 0.0f ? static_cast<int>(std::floor((inner + g.cell_spacing.x) / step + 0.001f)) : 1;
    // Automatic columns never exceed the number of children and are at least one, which the row
    // count needs as its divisor. A fixed column count is not capped by the children.
    return std::max(1, std::min(fit, static_cast<int>(std::max<size_t>(count, 1))));
}

// Size a list gives a child along an axis it may control.
float child_width(const layout_group& g, const view& c) {
    // A width the group does not control is the child's current one, which place() then writes
    // back.
    return g.control_child_width ? preferred_width(c) : c.width();
}
float child_height(const layout_group& g, const view& c) {
    return g.control_child_height ? preferred_height(c) : c.height();
}

// Puts a child's top-left corner at (x, y) from the owner's top-left corner (y down), with size (w, h).
void place(view& c, float x, float y, float w, float h) {
    // With both anchors on the owner's top-left corner, size_delta is the size itself and position
    // counts from that corner. The child keeps its pivot, so the position allows for it: a 100 x
    // 40 child with pivot (0.5, 0.5) placed at (10, 20) gets position (60, -40).
    c.rect.anchor_min = c.rect.anchor_max = {0.0f, 1.0f};
    c.rect.size_delta = {w, h};
    c.rect.position = {x + c.rect.pivot.x * w, -(y + (1.0f - c.rect.pivot.y) * h)};
}

}  // namespace

float layout_group::preferred_width() const {
    const auto children = laid_out_children(owner());
    const float pad = padding.left + padding.right;
    // Returning here also keeps size() - 1 below from wrapping round on an empty list.
    if (children.empty()) return pad;
    if (kind == layout_kind::grid) {
        // When the columns are automatic, their number comes from the owner's current width, so
        // the preferred width depends on the width it has now.
        const int cols = grid_columns(*this, children.size());
        return pad + static_cast<float>(cols) * cell_size.x + static_cast<float>(cols - 1) * cell_spacing.x;
    }
    float sum = 0.0f;
    float widest = 0.0f;
    for (const view* c : children) {
        const float w = child_width(*this, *c);
        sum += w;
        widest = std::max(widest, w);
    }
    // Along the list the sizes and gaps add up; across it the widest child decides.
    if (kind == layout_kind::horizontal) return pad + sum + spacing * static_cast<float>(children.size() - 1);
    return pad + widest;
}

float layout_group::preferred_height() const {
    const auto children = laid_out_children(owner());
    const float pad = padding.top + padding.bottom;
    if (children.empty()) return pad;
    if (kind == layout_kind::grid) {
        const int cols = grid_columns(*this, children.size());
        // Rounds up so that a partly filled row counts: 7 children in 3 columns give (7 + 2) / 3 =
        // 3 rows.
        const int rows = static_cast<int>((children.size() + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
        return pad + static_cast<float>(rows) * cell_size.y + static_cast<float>(rows - 1) * cell_spacing.y;
    }
    float sum = 0.0f;
    float tallest = 0.0f;
    for (const view* c : children) {
        const float h = child_height(*this, *c);
        sum += h;
        tallest = std::max(tallest, h);
    }
    if (kind == layout_kind::vertical) return pad + sum + spacing * static_cast<float>(children.size() - 1);
    return pad + tallest;
}

void layout_group::apply() {
    const auto children = laid_out_children(owner());
    if (children.empty()) return;
    const float inner_w = owner().width() - padding.left - padding.right;
    const float inner_h = owner().height() - padding.top - padding.bottom;
    // The alignment value counts three positions to a row, so 5 splits into column 2, the right,
    // and row 1, the middle.
    const int column = static_cast<int>(child_alignment) % 3;
    const int row = static_cast<int>(child_alignment) / 3;
    auto offset = [](int where, float room, float used) {
        // Puts none, half or all of the free room before the content. Content longer than the room
        // gives a negative offset: with room 100 and 140 used, centring starts at -20 and end
        // alignment at -40.
        return where == 0 ? 0.0f : where == 1 ? (room - used) * 0.5f : room - used;
    };

    if (kind == layout_kind::grid) {
        const int cols = grid_columns(*this, children.size());
        const int n = static_cast<int>(children.size());
        for (int i = 0; i < n; ++i) {
            const int line = i / cols;
            // Each row, a short last one too, is aligned across the width as the alignment says.
            const int in_row = std::min(cols, n - line * cols);
            const float used = static_cast<float>(in_row) * cell_size.x + static_cast<float>(in_row - 1) * cell_spacing.x;
            const float x0 = padding.left + offset(column, inner_w, used);
            // The rows start at the top padding; only the column part of the alignment is used in
            // a grid.
            place(*children[static_cast<size_t>(i)], x0 + static_cast<float>(i % cols) * (cell_size.x + cell_spacing.x),
                  padding.top + static_cast<float>(line) * (cell_size.y + cell_spacing.y), cell_size.x, cell_size.y);
        }
        return;
    }

    const bool vertical_list = kind == layout_kind::vertical;
    const size_t n = children.size();
    // All sizes are collected before a child is placed, because the first position already depends
    // on the total length.
    std::vector<vec2> sizes(n);
    float along = 0.0f;  // total length along the list, spacing included
    for (size_t i = 0; i < n; ++i) {
        view& c = *children[i];
        float w = child_width(*this, c);
        float h = child_height(*this, c);
        // Filling the width across the list needs both control and expand; otherwise the child
        // keeps its measured width and is aligned on its own below.
        if (vertical_list && control_child_width && expand_child_width) w = inner_w;
        if (!vertical_list && control_child_height && expand_child_height) h = inner_h;
        sizes[i] = {w, h};
        along += vertical_list ? h : w;
    }
    along += spacing * static_cast<float>(n - 1);
    // Expanding along the list shares the room left over equally.
    const float room = vertical_list ? inner_h : inner_w;
    const bool expand_along = vertical_list ? (control_child_height && expand_child_height)
                                            : (control_child_width && expand_child_width);
    // Only spare room is shared out, and a list that is too long is not shrunk. With room 300 and
    // three children taking 240 with their gaps, each grows by 20.
    if (expand_along && room > along) {
        const float extra = (room - along) / static_cast<float>(n);
        for (auto& s : sizes) (vertical_list ? s.y : s.x) += extra;
        // The list now fills the room, so the alignment offset along it comes to zero.
        along = room;
    }
    float cursor = vertical_list ? padding.top + offset(row, inner_h, along) : padding.left + offset(column, inner_w, along);
    for (size_t i = 0; i < n; ++i) {
        const vec2 s = sizes[i];
        if (vertical_list) {
            place(*children[i], padding.left + offset(column, inner_w, s.x), cursor, s.x, s.y);
            cursor += s.y + spacing;
        } else {
            place(*children[i], cursor, padding.top + offset(row, inner_h, s.y), s.x, s.y);
            cursor += s.x + spacing;
        }
    }
}

void apply_layouts(view& top) {
    // A hidden branch is skipped whole, so its rects keep their old values until a pass runs while
    // it is active.
    if (!top.active() || top.destroyed()) return;
    // Children go first, so a group measures children whose own layouts have already been applied.
    for (size_t i = 0; i < top.children().size(); ++i) apply_layouts(*top.children()[i]);
    if (auto* g = top.layout_group()) g->apply();
}

}  // namespace platform::ui
