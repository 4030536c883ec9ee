#pragma once
// Pointer and keyboard input in canvas units: hit testing, press/release/click, drags of scroll views and
// sliders, focus and text entry of input fields. Backends convert their events and call the router; tests call it
// directly (or through the headless helpers).
#include <functional>
#include <string_view>

#include "platform/ui/geometry.h"
#include "platform/ui/view.h"

namespace platform::ui {

// The topmost shown view under the point that takes the pointer: an image, raw image or label marked as a
// raycast target, or a button, input field, slider or scroll view. Later children are on top of earlier ones and
// of their parent; clipping ancestors cut off what lies outside them. nullptr when nothing is hit.
view* hit_test(view& top, canvas_point p);

// From a hit view up to the top, the first view carrying a part of that kind (nullptr when none).
view* button_owner(view* hit);
view* slider_owner(view* hit);
view* scroll_owner(view* hit);
view* input_owner(view* hit);

// The button a tap at p would click: the nearest button above the topmost hit, when it is interactable.
// A panel's image above a button blocks it, like on screen.
view* button_under(view& top, canvas_point p);

class pointer_router {
public:
    explicit pointer_router(view& top) : top_(&top) {}

    // Moves the pointer further than this (canvas units) and a press becomes a drag: the click is dropped.
    float drag_threshold = 10.0f;

    void press(canvas_point p);
    void move(canvas_point p);
    void release(canvas_point p);
    void cancel();  // pointer lost (window left): releases without clicking
    void wheel(canvas_point p, float notches);  // positive = towards the top

    // Text entry goes to the focused input field.
    void type_text(std::string_view utf8);
    void backspace();
    void submit();  // enter: ends the edit and drops the focus
    void focus(view* input_view);  // nullptr drops the focus (ending the edit)
    view* focused() const { return focused_.get(); }
    // Called when the focus moves (a backend starts or stops its text entry).
    std::function<void(view* focused)> on_focus_changed;
    // Sees every press first; when it returns true the press is taken: it reaches no view, and its release
    // clicks nothing.
    std::function<bool(canvas_point)> on_press;

    bool is_pressed() const { return pressed_; }
    canvas_point position() const { return last_point_; }  // where the pointer was last pressed or moved
    view* pressed_button() const { return pressed_button_.get(); }
    // The button the last release clicked (nullptr when it clicked none).
    view* last_clicked() const { return last_clicked_.get(); }

private:
    void end_drag();
    view* top_;
    bool pressed_ = false;
    bool dragging_ = false;
    canvas_point press_point_{};
    canvas_point last_point_{};
    view_ref pressed_button_;
    view_ref drag_scroll_;
    view_ref drag_slider_;
    view_ref focused_;
    view_ref last_clicked_;
};

// Sets a slider from a point on it (the router's drag does this).
void set_slider_from_point(view& slider_view, canvas_point p);

}  // namespace platform::ui
