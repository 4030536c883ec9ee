#pragma once
// The retained view tree: named views with an active flag, a rectangle, owned children and optional parts.
//
// How a backend walks and draws the tree (once per frame, after frame_loop::run_frame):
//   draw(v, frame, inherited_alpha, clip):       // start with frame_of(stage.canvas())
//     if !v.active() or v.destroyed(): stop (the whole subtree is hidden)
//     r = frame.rect                              // layout.h: canvas units, top-left origin, y down
//     a = inherited_alpha * v.alpha
//     draw v's parts in this order: image (sprite, tint, material, slice, fill) or raw_image (pixels, tint),
//       then text (text_label::layout(): lines of runs, each with its own tint; offsets from r's top-left in
//       the view's local units, times frame.scale on the canvas; font size times frame.scale.y)
//     if v.clip_children: clip = intersect(clip, r)  // scroll views clip their content
//     for each child c in v.children() order: draw(c, child_frame(frame, c), a, clip)  // later ones on top
//   Scale the 1920 x 1080 canvas to the window; stage::canvas() is the top of the tree. Input goes the other way:
//   convert the pointer to canvas units and hand it to stage::pointer() (input.h), which finds the topmost
//   active interactable target, runs press/release/click, drags scroll views and sliders and focuses inputs.
//
// Ownership: a view owns its children (unique_ptr); parts and components belong to their view. `destroy()` only
// marks a view; it leaves the tree at the end of the frame (view.cpp keeps the queue, the stage flushes it).
// Hold a `view_ref` across frames: it reads nullptr once the view is gone.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/parts.h"
#include "platform/ui/view_ref.h"

namespace platform::ui {

class view;

// Screen code attaches behaviour to a view (a live label, a list fitter) as a component: `start` runs before its
// first update, `update` every frame while the view is shown.
class view_component {
public:
    virtual ~view_component() = default;
    virtual void start(view&) {}
    virtual void update(view&, double /*dt*/) {}
    // Copy for instantiating a view that carries it; nullptr = not copied.
    virtual std::unique_ptr<view_component> clone() const { return nullptr; }

private:
    friend class stage;
    friend class view;
    bool started_ = false;
};

class view {
public:
    explicit view(std::string name = {});
    ~view();
    view(const view&) = delete;
    view& operator=(const view&) = delete;

    // --- name and tree ---
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    view* parent() const { return parent_; }
    const std::vector<std::unique_ptr<view>>& children() const { return children_; }
    size_t child_count() const { return children_.size(); }
    view& child(size_t index) const;          // game_error when out of range
    view* child_named(std::string_view name) const;  // first direct child of that name (destroyed ones skipped)

    view& add_child(std::string name);        // a new empty view at the end
    view& adopt(std::unique_ptr<view> child, int index = -1);  // -1 = at the end
    // Moves this view under another parent (its local rectangle is kept). game_error for the top of a tree or a
    // move under its own subtree.
    void set_parent(view& new_parent, int index = -1);
    std::unique_ptr<view> detach();           // takes this view out of its parent (nullptr when it has none)
    int sibling_index() const;                // -1 without a parent
    void set_sibling_index(int index);        // clamped to the siblings
    void set_as_first_sibling() { set_sibling_index(0); }
    void set_as_last_sibling();

    // A path of names below this view ("bg1/input0/InputField"); the first child of each name wins, inactive ones
    // included, destroyed ones skipped. "" is this view. nullptr when any step is missing.
    view* find(std::string_view path) const;
    // As find, but a missing view is a game_error naming the path.
    view& at(std::string_view path) const;
    // Names from the top of the tree down to this view, joined by "/".
    std::string path() const;

    // --- showing ---
    bool active() const { return active_; }   // this view's own flag
    void set_active(bool on) { active_ = on; }
    void show() { active_ = true; }
    void hide() { active_ = false; }
    bool shown() const;                       // this view and every ancestor active, and not destroyed
    float alpha = 1.0f;                       // multiplies the alpha of the whole subtree
    bool clip_children = false;               // children are drawn and hit only inside this rectangle

    // --- rectangle (see rect_transform) ---
    rect_transform rect;
    vec2 position() const { return rect.position; }
    void set_position(vec2 p) { rect.position = p; }
    void set_position(float x, float y) { rect.position = {x, y}; }
    float width() const;                      // actual size in its parent
    float height() const;
    vec2 size() const { return {width(), height()}; }
    void set_width(float w);                  // changes size_delta so the actual size becomes w (anchors kept)
    void set_height(float h);
    void set_size(float w, float h) { set_width(w); set_height(h); }
    void set_scale(float s) { rect.scale = {s, s}; }
    // Anchors and pivot at one corner or edge of the parent, keeping the current size.
    void anchor_top_left();
    // Fills the parent (anchors 0..1, no offsets).
    void stretch_to_parent();

    // --- parts (nullptr when absent; add_* returns the existing part when there is one) ---
    ui::text_label* text() const { return text_.get(); }
    ui::image* image() const { return image_.get(); }
    ui::raw_image* raw_image() const { return raw_.get(); }
    ui::button* button() const { return button_.get(); }
    ui::input_field* input_field() const { return input_.get(); }
    ui::slider* slider() const { return slider_.get(); }
    ui::scroll_view* scroll_view() const { return scroll_.get(); }
    ui::layout_group* layout_group() const { return layout_.get(); }
    ui::layout_element* layout_element() const { return element_.get(); }
    ui::animation_player* animation_player() const { return animator_.get(); }

    ui::text_label& add_text();
    ui::image& add_image();
    ui::raw_image& add_raw_image();
    ui::button& add_button();
    ui::input_field& add_input_field();
    ui::slider& add_slider();
    ui::scroll_view& add_scroll_view();
    ui::layout_group& add_layout_group(layout_kind kind);
    ui::layout_element& add_layout_element();
    ui::animation_player& add_animation_player();

    // Shortcuts screens use all the time: the label's text, or an input field's text when the view has no label
    // ("" with neither); setting it the same way (game_error with neither).
    const std::string& text_value() const;
    void set_text(std::string_view text);

    // --- components ---
    template <typename T, typename... Args>
    T& add_component(Args&&... args) {
        static_assert(std::is_base_of_v<view_component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& out = *c;
        components_.push_back(std::move(c));
        return out;
    }
    // Removes the first component of type T (false when there is none). Safe from inside a component's update.
    template <typename T>
    bool remove_component() {
        for (auto it = components_.begin(); it != components_.end(); ++it)
            if (dynamic_cast<T*>(it->get())) {
                retired_.push_back(std::move(*it));
                components_.erase(it);
                return true;
            }
        return false;
    }
    template <typename T>
    T* component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<view_component>>& components() const { return components_; }

    // --- lifetime ---
    // Marks this view (and so its subtree) for removal at the end of the frame. game_error for the top of a tree.
    void destroy();
    bool destroyed() const { return destroyed_; }
    void destroy_children();                  // every child, in one call
    view_ref ref() const { return view_ref(cell_); }

    // A deep copy: rectangle, flags, parts (handlers included) and copyable components, named as this view.
    std::unique_ptr<view> clone() const;

    // Calls fn(view&) for this view and every descendant, parents first, in child order.
    template <typename F>
    void walk(F&& fn) {
        fn(*this);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->walk(fn);
    }

private:
    template <typename P>
    P& attach(std::unique_ptr<P>& slot);

    std::string name_;
    view* parent_ = nullptr;
    std::vector<std::unique_ptr<view>> children_;
    bool active_ = true;
    bool destroyed_ = false;
    std::shared_ptr<view*> cell_;

    std::unique_ptr<ui::text_label> text_;
    std::unique_ptr<ui::image> image_;
    std::unique_ptr<ui::raw_image> raw_;
    std::unique_ptr<ui::button> button_;
    std::unique_ptr<ui::input_field> input_;
    std::unique_ptr<ui::slider> slider_;
    std::unique_ptr<ui::scroll_view> scroll_;
    std::unique_ptr<ui::layout_group> layout_;
    std::unique_ptr<ui::layout_element> element_;
    std::unique_ptr<ui::animation_player> animator_;
    std::vector<std::unique_ptr<view_component>> components_;
    std::vector<std::unique_ptr<view_component>> retired_;  // removed during an update; freed after it
    friend class stage;
};

// Removes every view destroyed so far from its tree (the stage calls it at the end of each frame).
void flush_destroyed_views();

}  // namespace platform::ui
