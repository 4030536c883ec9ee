/*
 * Finds the view under a point and turns pointer and key events into clicks, drags and text edits.
 * A press hit-tests once and remembers the button, slider or scroll view it found; moves act on
 * the remembered slider or scroll view even after the pointer has left it, and the release
 * hit-tests again to decide on a click. Moves and releases without a press do nothing. Text entry
 * depends only on the focused field, which a press may change.
 */
#include "platform/ui/input.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/layout.h"

namespace platform::ui {

namespace {

// A view with none of these parts, such as a plain container, lets the pointer through to whatever
// lies behind it.
bool takes_pointer(const view& v) {
    return (v.image() && v.image()->raycast_target) || (v.raw_image() && v.raw_image()->raycast_target) ||
           (v.text() && v.text()->raycast_target) || v.button() || v.input_field() || v.slider() || v.scroll_view();
}

// Searches the last child first and the view itself after its children, so the first match is the
// topmost. The frame is handed down so that each level needs only its parent's, not a walk to the
// root.
view* hit_below(view& v, const canvas_frame& frame, canvas_point p, const canvas_rect& clip) {
    if (!v.active() || v.destroyed()) return nullptr;
    const canvas_rect& r = frame.rect;
    canvas_rect child_clip = clip;
    bool children_reachable = true;
    // Clipping narrows the area for the children only; the view itself is tested against the clip
    // it was given. Without clipping, a child outside its parent's rectangle can still be hit, so
    // a miss on the parent must not end the search.
    if (v.clip_children) {
        child_clip = intersect(clip, r);
        children_reachable = child_clip.contains(p.x, p.y);
    }
    if (children_reachable) {
        const auto& children = v.children();
        for (size_t i = children.size(); i-- > 0;)
            if (view* hit = hit_below(*children[i], child_frame(frame, *children[i]), p, child_clip)) return hit;
    }
    if (takes_pointer(v) && r.contains(p.x, p.y) && clip.contains(p.x, p.y)) return &v;
    return nullptr;
}

template <typename Has>
view* owner_up(view* hit, Has has) {
    for (view* v = hit; v; v = v->parent())
        if (has(*v)) return v;
    return nullptr;
}

}  // namespace

view* hit_test(view& top, canvas_point p) {
    // The starting clip is large enough to cut off nothing on the canvas. Clipping by ancestors of
    // top is not considered.
    return hit_below(top, frame_of(top), p, canvas_rect{-1e9f, -1e9f, 2e9f, 2e9f});
}

view* button_owner(view* hit) { return owner_up(hit, [](const view& v) { return v.button() != nullptr; }); }
view* slider_owner(view* hit) { return owner_up(hit, [](const view& v) { return v.slider() != nullptr; }); }
view* scroll_owner(view* hit) { return owner_up(hit, [](const view& v) { return v.scroll_view() != nullptr; }); }
view* input_owner(view* hit) { return owner_up(hit, [](const view& v) { return v.input_field() != nullptr; }); }

view* button_under(view& top, canvas_point p) {
    view* b = button_owner(hit_test(top, p));
    // The nearest button decides alone: when it is disabled, an enabled one further up is not
    // tried.
    return b && b->button()->interactable() ? b : nullptr;
}

void set_slider_from_point(view& slider_view, canvas_point p) {
    slider* s = slider_view.slider();
    if (!s) return;
    const canvas_rect r = absolute_rect(slider_view);
    // A slider at x 200 with width 400 and a pointer at x 300 gives 0.25. A zero width gives 0
    // instead of dividing by zero.
    s->set_normalized_value(r.w > 0.0f ? (p.x - r.x) / r.w : 0.0f);
}

// --- pointer router ----------------------------------------------------------------------------------------------

void pointer_router::press(canvas_point p) {
    // A second press without a release ends the first without a click, so its button is not left
    // pressed.
    if (pressed_) cancel();
    pressed_ = true;
    dragging_ = false;
    press_point_ = last_point_ = p;
    // pressed_ is already set, so the matching release still runs but finds no remembered button.
    // The focus is left as it was.
    if (on_press && on_press(p)) return;
    view* hit = hit_test(*top_, p);

    view* input = input_owner(hit);
    // Pressing anywhere but on an interactable input ends the current edit, before any button or
    // slider reacts.
    focus(input && input->input_field()->interactable ? input : nullptr);

    if (view* s = slider_owner(hit); s && s->slider()->interactable) {
        drag_slider_ = s->ref();
        set_slider_from_point(*s, p);
        // The slider takes the press alone, so a scroll view around it does not move during the
        // drag.
        return;
    }
    if (view* b = button_owner(hit); b && b->button()->interactable()) {
        pressed_button_ = b->ref();
        b->button()->press();
    }
    // A button and the scroll view around it may both be remembered, since the press can still
    // become a tap or a drag.
    if (view* sv = scroll_owner(hit)) drag_scroll_ = sv->ref();
}

void pointer_router::move(canvas_point p) {
    if (!pressed_) return;
    if (view* s = drag_slider_.get()) {
        set_slider_from_point(*s, p);
    } else if (view* sv = drag_scroll_.get()) {
        // With a threshold of 10, a move of (6, 8) is exactly 10 and still a tap, while (6, 9) is
        // about 10.8 and starts a drag. Only a scroll view gets here, so elsewhere the distance
        // alone does not drop a click.
        if (!dragging_ && std::hypot(p.x - press_point_.x, p.y - press_point_.y) > drag_threshold) {
            dragging_ = true;
            // The drag started from the press point: the content follows the pointer from there.
            sv->scroll_view()->scroll_by({p.x - press_point_.x, p.y - press_point_.y});
        } else if (dragging_) {
            sv->scroll_view()->scroll_by({p.x - last_point_.x, p.y - last_point_.y});
        }
    }
    last_point_ = p;
}

void pointer_router::release(canvas_point p) {
    if (!pressed_) return;
    // Applies the last stretch of movement first, since it may still turn the press into a drag.
    move(p);
    pressed_ = false;
    view* b = pressed_button_.get();
    pressed_button_ = {};
    last_clicked_ = {};
    if (b) {
        b->button()->release();
        // A tap: released over the same button, still shown and interactable, and not turned into a drag.
        if (!dragging_ && b->shown() && b->button()->interactable() && button_owner(hit_test(*top_, p)) == b) {
            // Recorded before the handler runs, because the handler may change the view tree.
            last_clicked_ = b->ref();
            b->button()->click();
        }
    }
    end_drag();
}

void pointer_router::cancel() {
    if (!pressed_) return;
    pressed_ = false;
    if (view* b = pressed_button_.get()) b->button()->release();
    pressed_button_ = {};
    end_drag();
}

void pointer_router::end_drag() {
    // A press that stayed within the threshold has not scrolled anything, so there is nothing to
    // settle.
    if (view* sv = drag_scroll_.get(); sv && dragging_) sv->scroll_view()->settle();
    drag_scroll_ = {};
    drag_slider_ = {};
    dragging_ = false;
}

void pointer_router::wheel(canvas_point p, float notches) {
    view* sv = scroll_owner(hit_test(*top_, p));
    if (!sv) return;
    auto* s = sv->scroll_view();
    s->scroll_by({0.0f, notches * s->wheel_step});
    s->settle();
}

void pointer_router::type_text(std::string_view utf8) {
    if (view* f = focused_.get(); f && f->input_field()) f->input_field()->type(utf8);
}

void pointer_router::backspace() {
    if (view* f = focused_.get(); f && f->input_field()) f->input_field()->backspace();
}

void pointer_router::submit() { focus(nullptr); }

void pointer_router::focus(view* input_view) {
    if (input_view && !input_view->input_field()) input_view = nullptr;
    view* old = focused_.get();
    if (old == input_view) return;
    // The new focus is in place before the old field submits, so a submit handler that asks for
    // focused() sees the new field, and dropping the focus again does not submit twice.
    focused_ = input_view ? input_view->ref() : view_ref{};
    if (old) {
        old->input_field()->set_focused(false);
        old->input_field()->submit();
    }
    if (input_view) input_view->input_field()->set_focused(true);
    if (on_focus_changed) on_focus_changed(input_view);
}

}  // namespace platform::ui
