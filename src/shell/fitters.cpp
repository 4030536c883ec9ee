/*
 * Per-frame sizers that fit a view to its layout's preferred size, two of them also tied to the
 * parent's scroll view or position. Sizes are written only when they differ.
 */
#include "shell/fitters.h"

#include <algorithm>

#include "shell/root_requests.h"

namespace {
using platform::ui::view;

// Without a layout group the view's own height is returned, so fit_height then changes nothing.
float content_height(const view& v) { return v.layout_group() ? v.layout_group()->preferred_height() : v.height(); }

// Sets the height to the content's when it differs; true when it changed.
bool fit_height(view& v) {
    const float h = content_height(v);
    if (h == v.height()) return false;
    v.set_height(h);
    return true;
}

platform::ui::scroll_view* parent_scroll(const view& v) { return v.parent() ? v.parent()->scroll_view() : nullptr; }
}  // namespace

void resizec::update(view& v, double) { fit_height(v); }

void resizec2::update(view& v, double) { fit_height(v); }

void resizew::update(view& v, double) {
    if (!v.layout_group()) return;
    const float w = v.layout_group()->preferred_width();
    if (w != v.width()) v.set_width(w);
}

void resizec0::start(view& v) {
    if (auto* s = parent_scroll(v)) s->set_vertical_position(0.0f);
}

void resizec0::update(view& v, double) {
    // The parent's height is the minimum: content of 200 in a parent of 600 gives 600. Without a
    // parent the view can only grow.
    const float parent_height = v.parent() ? v.parent()->height() : v.height();
    const float target = std::max(content_height(v), parent_height);
    if (target == v.height()) return;
    auto* scroll = parent_scroll(v);
    // Read before the resize, since the test below asks where the reader was beforehand.
    const float before = scroll ? scroll->vertical_position() : 0.0f;
    v.set_height(target);
    if (!scroll) return;
    // The first overflow jumps to the newest line wherever the reader was; fl makes this happen
    // once.
    if (target > parent_height && !fl) {
        fl = true;
        scroll->set_vertical_position(0.0f);
    } else if (before <= 0.1f) {
        // The reader was at (or near) the newest line: follow it. Someone reading older lines stays put.
        scroll->set_vertical_position(0.0f);
    }
}

void resizec3::update(view& v, double) {
    // A frame that changed the height is skipped, so the position is tested only against a settled
    // height.
    if (fit_height(v) || !onset || !v.parent()) return;
    const float y = v.position().y;
    const float e = v.height() - v.parent()->height();
    // With a height of 900 in a parent of 600, e is 300 and history is asked for from y = 301 on.
    if (e > 0 && y - 1 >= e) root::show10history();
}
