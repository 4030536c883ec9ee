#pragma once
// What a frame changed on the canvas, so a backend redraws only that: a fingerprint of every shown view outside
// the running animations (its place on the canvas, its look, its text, its pixels), and the areas the animations
// cover before and after the frame. A changed fingerprint means the whole canvas; only animations, their areas;
// neither, nothing to draw.
#include <cstdint>
#include <vector>

#include "platform/ui/geometry.h"

namespace platform::ui {

class view;

struct redraw_need {
    bool full = false;       // redraw the whole canvas
    bool partial = false;    // redraw `area` only (when not full)
    canvas_rect area{};      // the union of what the animations covered last frame and cover now
};

class redraw_tracker {
public:
    // After the frame's updates and layouts. The first call, and any after forget(), asks for a full redraw.
    redraw_need observe(const view& top);
    // The next frame redraws everything (a resize, an exposed window, input).
    void forget() { known_ = false; }

private:
    bool known_ = false;
    std::uint64_t fingerprint_ = 0;
    std::vector<canvas_rect> animated_;
};

// The smallest rectangle holding both (an empty one is ignored).
canvas_rect unite(const canvas_rect& a, const canvas_rect& b);

}  // namespace platform::ui
