#pragma once
// Rectangles of views: in the parent (local, y-up) and on the canvas (absolute, y down); preferred sizes as layout
// groups see them; the layout pass.
#include "platform/ui/geometry.h"
#include "platform/ui/view.h"

namespace platform::ui {

// Size of the rectangle a view is anchored in: its parent's size, or the canvas for the top of a tree.
vec2 parent_size(const view& v);
// The view's rectangle in its parent's space: y-up, origin at the parent's bottom-left corner, scale applied.
local_rect rect_in_parent(const view& v);
// The view's rectangle on the canvas (top-left origin, y down), through every ancestor's scale.
canvas_rect absolute_rect(const view& v);
// The part of the canvas where v may be drawn and hit: the intersection of the rectangles of its ancestors
// that clip their children (the whole canvas when none does).
canvas_rect clip_rect(const view& v);
canvas_rect intersect(const canvas_rect& a, const canvas_rect& b);
// How many canvas units one local unit of v is (the product of the scales of v and its ancestors).
vec2 canvas_scale(const view& v);

// For walking a tree top-down in one pass (drawing, hit testing): where a view is on the canvas, the factor from
// its local units to canvas units, and its local size. child_frame derives a child's frame from its parent's in
// constant time; frame_of(top) starts a walk at the top of a tree.
struct canvas_frame {
    canvas_rect rect;
    vec2 scale{1.0f, 1.0f};
    vec2 local_size{canvas_width, canvas_height};
};
canvas_frame frame_of(const view& v);
canvas_frame child_frame(const canvas_frame& parent, const view& child);

// A view's own preferred size: its layout element's preference, else its layout group's preferred size, else its
// label's preferred size, else its rectangle. A layout group asks for it on the axes it controls and takes the
// child's rectangle on the others.
float preferred_width(const view& v);
float preferred_height(const view& v);

// Runs every layout group in the shown subtree, deepest first, so nested lists report their new sizes upwards.
void apply_layouts(view& top);

}  // namespace platform::ui
