/*
 * Keeps a tree of views in which a parent owns its children and a child points back to its parent.
 * A view moves by leaving one child list as an owning pointer and entering another, through detach
 * and adopt. destroy only marks and queues a view; it stays in the tree, passed over by name
 * lookups and not shown, until flush_destroyed_views removes it. Sizes are derived from the parent
 * and the rectangle, parts are created on demand, and clone copies a whole subtree.
 */
#include "platform/ui/view.h"

#include <algorithm>

#include "platform/error.h"

namespace platform::ui {

namespace {
// Views destroyed during the frame, removed by flush_destroyed_views at its end.
std::vector<view_ref>& destroy_queue() {
    static std::vector<view_ref> queue;
    return queue;
}
}  // namespace

// cell_ holds the view's address and is cleared in the destructor, so whoever shares it can tell
// that the view is gone. Moving in the tree never changes that address.
view::view(std::string name) : name_(std::move(name)), cell_(std::make_shared<view*>(this)) {}

view::~view() {
    *cell_ = nullptr;
    // Children first, while this view still looks whole to anything they reach in their destructors.
    children_.clear();
}

// --- tree --------------------------------------------------------------------------------------------------------

view& view::child(size_t index) const {
    return *checked_at(children_, static_cast<long long>(index), "child of a view");
}

// The first match wins among duplicate names. Destroyed children are skipped, so a new child can
// take over a name before the flush.
view* view::child_named(std::string_view name) const {
    for (const auto& c : children_)
        if (!c->destroyed_ && c->name_ == name) return c.get();
    return nullptr;
}

view& view::add_child(std::string name) { return adopt(std::make_unique<view>(std::move(name))); }

view& view::adopt(std::unique_ptr<view> child, int index) {
    if (!child) throw game_error("adopting an empty view under " + path());
    view& out = *child;
    child->parent_ = this;
    // A negative index, or one at or past the end, appends.
    if (index < 0 || static_cast<size_t>(index) >= children_.size())
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    return out;
}

// Ownership passes to the caller: dropping the result deletes this view and its subtree. The top
// of a tree has no owner here and gives null.
std::unique_ptr<view> view::detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<view> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void view::set_parent(view& new_parent, int index) {
    if (!parent_) throw game_error("the top of a view tree cannot move: " + path());
    // The walk starts at new_parent itself, so moving a view into itself is refused too. Both
    // checks come before detach, so a refused move leaves the tree as it was.
    for (const view* v = &new_parent; v; v = v->parent_)
        if (v == this) throw game_error("a view cannot move under itself: " + path());
    // The index applies after removal: within one parent, moving A to 1 among A, B, C gives B, A,
    // C.
    new_parent.adopt(detach(), index);
}

int view::sibling_index() const {
    if (!parent_) return -1;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void view::set_sibling_index(int index) {
    if (!parent_) return;
    view* p = parent_;
    auto self = detach();
    // Counted without this view: for A in A, B, C, index 5 clamps to 2 and gives B, C, A. A
    // negative index means first here, but last in adopt.
    const int last = static_cast<int>(p->children_.size());
    p->adopt(std::move(self), std::clamp(index, 0, last));
}

void view::set_as_last_sibling() {
    if (parent_) set_sibling_index(static_cast<int>(parent_->children_.size()) - 1);
}

view* view::find(std::string_view path) const {
    const view* v = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // A leading or doubled "/" finds nothing, while an entirely empty path skips the loop and
        // returns this view.
        if (name.empty()) return nullptr;
        v = v->child_named(name);
        if (!v) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        if (path.empty()) return nullptr;  // a trailing "/"
    }
    return const_cast<view*>(v);
}

view& view::at(std::string_view path) const {
    view* v = find(path);
    if (!v) throw game_error("no view \"" + std::string(path) + "\" below " + this->path());
    return *v;
}

std::string view::path() const {
    std::string out = name_;
    for (const view* v = parent_; v; v = v->parent_) out = v->name_ + "/" + out;
    return out;
}

bool view::shown() const {
    for (const view* v = this; v; v = v->parent_)
        if (!v->active_ || v->destroyed_) return false;
    return true;
}

// --- rectangle ---------------------------------------------------------------------------------------------------

namespace {
vec2 size_of_parent(const view* parent) {
    return parent ? parent->size() : vec2{canvas_width, canvas_height};
}
}  // namespace

float view::width() const {
    // With a parent 800 wide, anchors 0 and 1 and a size_delta.x of -20, the width is 780. With
    // equal anchors it is size_delta.x, whatever the parent.
    return size_of_parent(parent_).x * (rect.anchor_max.x - rect.anchor_min.x) + rect.size_delta.x;
}

float view::height() const {
    return size_of_parent(parent_).y * (rect.anchor_max.y - rect.anchor_min.y) + rect.size_delta.y;
}

void view::set_width(float w) {
    rect.size_delta.x = w - size_of_parent(parent_).x * (rect.anchor_max.x - rect.anchor_min.x);
}

void view::set_height(float h) {
    rect.size_delta.y = h - size_of_parent(parent_).y * (rect.anchor_max.y - rect.anchor_min.y);
}

void view::anchor_top_left() {
    // The size must be read before the anchors change, because width and height depend on them.
    // Once the anchors coincide, size_delta is the size itself.
    const vec2 s = size();
    rect.anchor_min = rect.anchor_max = rect.pivot = {0.0f, 1.0f};
    rect.size_delta = s;
}

void view::stretch_to_parent() {
    rect.anchor_min = {0.0f, 0.0f};
    rect.anchor_max = {1.0f, 1.0f};
    rect.size_delta = {0.0f, 0.0f};
    rect.position = {0.0f, 0.0f};
}

// --- parts -------------------------------------------------------------------------------------------------------

template <typename P>
P& view::attach(std::unique_ptr<P>& slot) {
    if (!slot) {
        slot = std::make_unique<P>();
        slot->owner_ = this;
    }
    return *slot;
}

text_label& view::add_text() { return attach(text_); }
image& view::add_image() { return attach(image_); }
raw_image& view::add_raw_image() { return attach(raw_); }
button& view::add_button() { return attach(button_); }
input_field& view::add_input_field() { return attach(input_); }
slider& view::add_slider() { return attach(slider_); }
scroll_view& view::add_scroll_view() { return attach(scroll_); }
layout_element& view::add_layout_element() { return attach(element_); }
animation_player& view::add_animation_player() { return attach(animator_); }

layout_group& view::add_layout_group(layout_kind kind) {
    auto& g = attach(layout_);
    g.kind = kind;
    return g;
}

const std::string& view::text_value() const {
    static const std::string none;
    if (text_) return text_->text();
    return input_ ? input_->text() : none;
}

void view::set_text(std::string_view text) {
    if (text_)
        text_->set_text(text);
    else if (input_)
        input_->set_text(text);
    else
        throw game_error("view has no text label: " + path());
}

// --- lifetime ----------------------------------------------------------------------------------------------------

void view::destroy() {
    if (!parent_) throw game_error("the top of a view tree cannot be destroyed: " + path());
    if (destroyed_) return;
    destroyed_ = true;
    destroy_queue().push_back(ref());
}

void view::destroy_children() {
    // destroy leaves children_ unchanged, so the loop's iterators stay valid.
    for (auto& c : children_) c->destroy();
}

void flush_destroyed_views() {
    auto& queue = destroy_queue();
    // Destructors may destroy further views; take them in the same flush.
    while (!queue.empty()) {
        std::vector<view_ref> batch;
        // Swapping keeps the loop off the vector that destructors may push to.
        batch.swap(queue);
        for (auto& r : batch) {
            view* v = r.get();
            // A null view already went with an ancestor earlier in the flush. One detached since
            // destroy has no parent and is left to its owner.
            if (v && v->parent()) v->detach();  // the returned owner goes out of scope here
        }
    }
}

namespace {
template <typename P>
void copy_part(const std::unique_ptr<P>& from, std::unique_ptr<P>& to) {
    if (from) to = std::make_unique<P>(*from);
}
}  // namespace

std::unique_ptr<view> view::clone() const {
    auto out = std::make_unique<view>(name_);
    out->active_ = active_;
    out->alpha = alpha;
    out->clip_children = clip_children;
    out->rect = rect;
    copy_part(text_, out->text_);
    copy_part(image_, out->image_);
    copy_part(raw_, out->raw_);
    copy_part(button_, out->button_);
    copy_part(input_, out->input_);
    copy_part(slider_, out->slider_);
    copy_part(scroll_, out->scroll_);
    copy_part(layout_, out->layout_);
    copy_part(element_, out->element_);
    copy_part(animator_, out->animator_);
    // A copy is never held down or being typed into.
    if (out->button_) out->button_->held_ = false;
    if (out->input_) out->input_->focused_ = false;
    // Each copied part must name the new view as its owner, or it would act on the view it was
    // copied from.
    view* o = out.get();
    for (part* p : std::initializer_list<part*>{out->text_.get(), out->image_.get(), out->raw_.get(),
                                                out->button_.get(), out->input_.get(), out->slider_.get(),
                                                out->scroll_.get(), out->layout_.get(), out->element_.get(),
                                                out->animator_.get()})
        if (p) p->owner_ = o;
    // A component whose clone gives null is left out of the copy. The others begin as not started.
    for (const auto& c : components_)
        if (auto copy = c->clone()) {
            copy->started_ = false;
            out->components_.push_back(std::move(copy));
        }
    // Children marked as destroyed are not copied, so the new tree holds no views waiting for the
    // flush.
    for (const auto& c : children_)
        if (!c->destroyed_) out->adopt(c->clone());
    return out;
}

}  // namespace platform::ui
