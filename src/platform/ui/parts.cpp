/*
 * Keeps the state of the parts a view can carry and turns each change into something visible or
 * into a handler call. Setters store the cleaned value first, then update the owner's children or
 * rectangles, and call a handler last, so a handler sees the finished state. Scroll positions are
 * not stored: they are worked out from the canvas rectangles of owner and content on each request.
 * Animation time moves only through advance, which samples the current state's tracks and writes
 * the results into the target views. Handlers are copied before they are called, since one that
 * rebinds its own slot would otherwise destroy the function being run.
 */
#include "platform/ui/parts.h"

#include <algorithm>
#include <cmath>

#include "platform/error.h"
#include "platform/log.h"
#include "platform/ui/layout.h"
#include "platform/ui/view.h"

namespace platform::ui {

// --- text label --------------------------------------------------------------------------------------------------

void text_label::set_text(std::string_view text) {
    // Equal text leaves the revision alone, so a backend keeps what it has cached for this label.
    if (text == text_) return;
    text_ = std::string(text);
    ++revision_;
}

float text_label::preferred_width() const { return preferred_text_width(text_, style_); }
// The wrapped height depends on the owner's present width, so a new width has to be in place
// before this is asked.
float text_label::preferred_height() const { return preferred_text_height(text_, style_, owner().width()); }
float text_label::preferred_height_for(float width) const { return preferred_text_height(text_, style_, width); }
text_block text_label::layout() const { return layout_text(text_, style_, owner().width(), owner().size()); }

// --- image -------------------------------------------------------------------------------------------------------

float material::param(std::string_view key, float fallback) const {
    // A missing key gives the fallback and is not added to the map.
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

// --- raw image ---------------------------------------------------------------------------------------------------

void raw_image::set_pixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // The sign test comes first because a negative int would turn into a huge size_t, and widening
    // both factors keeps the product out of int range. An image of 2 x 3 needs 24 bytes; 0 x 0
    // with no bytes passes, which clear_pixels relies on. Nothing is stored before the check, so a
    // throw leaves the old image in place.
    if (width < 0 || height < 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        throw game_error("raw image of " + std::to_string(width) + " x " + std::to_string(height) + " given " +
                         std::to_string(rgba.size()) + " bytes");
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++revision_;
}

// --- button ------------------------------------------------------------------------------------------------------

void button::bind_click(handler fn) {
    clicks_.clear();
    // An empty handler is not stored, because click calls each entry without testing it. Binding
    // nullptr therefore just leaves the button without click handlers.
    if (fn) clicks_.push_back(std::move(fn));
}

void button::add_click(handler fn) {
    if (fn) clicks_.push_back(std::move(fn));
}

void button::bind_press(handler fn) { press_ = std::move(fn); }
void button::bind_release(handler fn) { release_ = std::move(fn); }

void button::set_interactable(bool on) {
    interactable_ = on;
    // Disabling drops the held state without running the release handler.
    if (!on) held_ = false;
}

void button::click() {
    // A copy: a handler may rebind this very button (a dialog opened again from its own answer).
    const auto handlers = clicks_;
    for (const auto& h : handlers) h();
}

void button::press() {
    // Set before the handler runs, so held() is already true inside it.
    held_ = true;
    if (press_) {
        auto h = press_;
        h();
    }
}

void button::release() {
    held_ = false;
    if (release_) {
        auto h = release_;
        h();
    }
}

// --- input field -------------------------------------------------------------------------------------------------

namespace {
std::string cut_to(std::string_view text, int limit) {
    return limit > 0 ? utf8_prefix(text, static_cast<size_t>(limit)) : std::string(text);
}
}  // namespace

void input_field::set_text(std::string_view text) {
    // The cut text is a new string built before the assignment; set_character_limit depends on
    // this, as it passes text_ itself.
    text_ = cut_to(text, character_limit_);
    show_text();
}

void input_field::type(std::string_view utf8) {
    if (utf8.empty()) return;
    const std::string before = text_;
    // With a limit of 5, typing "xy" after "abcd" leaves "abcdx". A field that is already full
    // ends up unchanged, and the handler is then not called.
    text_ = cut_to(text_ + std::string(utf8), character_limit_);
    show_text();
    if (text_ != before && changed_) {
        auto h = changed_;
        h(text_);
    }
}

void input_field::backspace() {
    if (text_.empty()) return;
    // Works on code points, so a character of several bytes goes as a whole and no broken UTF-8 is
    // left behind.
    std::u32string cps = utf8_decode(text_);
    cps.pop_back();
    text_ = utf8_encode(cps);
    show_text();
    if (changed_) {
        auto h = changed_;
        h(text_);
    }
}

void input_field::submit() {
    if (end_edit_) {
        auto h = end_edit_;
        h(text_);
    }
}

void input_field::set_character_limit(int limit) {
    character_limit_ = std::max(limit, 0);
    set_text(text_);
}

void input_field::set_masked(bool on) {
    masked_ = on;
    show_text();
}

// Both children are optional and looked up on each call. The placeholder follows the real text,
// not the dots, so masking does not affect it.
void input_field::show_text() {
    if (view* label = owner().child_named("Text"); label && label->text()) {
        std::string dots;
        if (masked_)
            for (size_t n = utf8_decode(text_).size(); n > 0; --n) dots += "\u2022";
        label->text()->set_text(masked_ ? dots : text_);
    }
    if (view* placeholder = owner().child_named("Placeholder")) placeholder->set_active(text_.empty());
}

// --- slider ------------------------------------------------------------------------------------------------------

float slider::clamp_value(float v) const {
    // NaN would pass through std::clamp and then differ from itself in set_value, so it becomes
    // the minimum. The clamp needs min_ <= max_, which set_range ensures by swapping.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    return whole_numbers ? std::round(v) : v;
}

void slider::set_value(float v) {
    const float before = value_;
    set_value_silently(v);
    // Compares the value after clamping: with a maximum of 1 and the slider already there,
    // set_value(5) calls no handler.
    if (value_ != before && changed_) {
        auto h = changed_;
        h(value_);
    }
}

void slider::set_value_silently(float v) {
    value_ = clamp_value(v);
    place_children();
}

// An empty range gives 0 instead of dividing by zero. In a range of 10 to 20, the value 15 gives
// 0.5.
float slider::normalized_value() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void slider::set_normalized_value(float n) { set_value(min_ + std::clamp(n, 0.0f, 1.0f) * (max_ - min_)); }

void slider::set_range(float min, float max) {
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    // Fits the old value into the new range and moves the children, without the change handler: 8
    // becomes 5 in a range of 0 to 5.
    set_value_silently(value_);
}

// Moves only the horizontal anchors, as fractions of the parent's width. Fill and handle are first
// sought inside their area views, then as direct children.
void slider::place_children() {
    const float n = normalized_value();
    view& v = owner();
    view* fill = v.find("Fill Area/Fill");
    if (!fill) fill = v.child_named("Fill");
    if (fill) {
        fill->rect.anchor_min.x = 0.0f;
        fill->rect.anchor_max.x = n;
    }
    view* handle = v.find("Handle Slide Area/Handle");
    if (!handle) handle = v.child_named("Handle");
    if (handle) handle->rect.anchor_min.x = handle->rect.anchor_max.x = n;
}

// --- scroll view -------------------------------------------------------------------------------------------------

view* scroll_view::content() const { return owner().find(content_path_); }

namespace {
// Normalised position on one axis from the canvas edges of viewport and content (start = left/top edge, y down).
float normalized_on_axis(float view_start, float view_len, float content_start, float content_len, bool y_axis) {
    // The length that does not fit in the view. With a view from 0 to 100 and content from -50 to
    // 250, hidden is 200, so y reads (250 - 100) / 200 = 0.75 and the same numbers on x read 50 /
    // 200 = 0.25. Content that fits has nothing to divide by and reads as 0 or 1.
    const float hidden = content_len - view_len;
    if (y_axis) {
        const float view_end = view_start + view_len;
        const float content_end = content_start + content_len;
        if (hidden <= 0.0f) return content_end > view_end ? 1.0f : 0.0f;
        return (content_end - view_end) / hidden;
    }
    if (hidden <= 0.0f) return view_start > content_start ? 1.0f : 0.0f;
    return (view_start - content_start) / hidden;
}
}  // namespace

vec2 scroll_view::normalized_position() const {
    view* c = content();
    if (!c) return {};
    const canvas_rect vr = absolute_rect(owner());
    const canvas_rect cr = absolute_rect(*c);
    return {normalized_on_axis(vr.x, vr.w, cr.x, cr.w, false), normalized_on_axis(vr.y, vr.h, cr.y, cr.h, true)};
}

namespace {
// Moves the content so the given axis reads p; canvas deltas are turned into the content's local units.
void move_to(view& viewport, view& content, float p, bool y_axis) {
    const canvas_rect vr = absolute_rect(viewport);
    const canvas_rect cr = absolute_rect(content);
    // The content's position is in its parent's units, so the parent's scale is used and the
    // content's own is left out.
    const vec2 k = content.parent() ? canvas_scale(*content.parent()) : vec2{1.0f, 1.0f};
    if (y_axis) {
        const float hidden = cr.h - vr.h;
        if (hidden <= 0.0f || k.y == 0.0f) return;
        const float want_end = vr.y + vr.h + p * hidden;  // content's bottom edge, canvas y down
        // The inverse of normalized_on_axis, subtracted because local y points up. For p = 0.75, a
        // view from 0 to 100 and hidden 200, the bottom edge should be at 250; if it is at 300 and
        // k.y is 2, position.y grows by 25.
        content.rect.position.y -= (want_end - (cr.y + cr.h)) / k.y;
    } else {
        const float hidden = cr.w - vr.w;
        if (hidden <= 0.0f || k.x == 0.0f) return;
        const float want_start = vr.x - p * hidden;
        content.rect.position.x += (want_start - cr.x) / k.x;
    }
}
}  // namespace

void scroll_view::set_normalized_position(vec2 p) {
    view* c = content();
    if (!c) return;
    move_to(owner(), *c, p.x, false);
    move_to(owner(), *c, p.y, true);
    notify();
}

// Passes the other axis its current reading, so one call moves both axes and notifies once.
void scroll_view::set_vertical_position(float y) { set_normalized_position({horizontal_position(), y}); }
void scroll_view::set_horizontal_position(float x) { set_normalized_position({x, vertical_position()}); }

void scroll_view::scroll_by(vec2 canvas_delta) {
    view* c = content();
    if (!c) return;
    const vec2 k = c->parent() ? canvas_scale(*c->parent()) : vec2{1.0f, 1.0f};
    // A pointer moving down 30 canvas units at scale 2 lowers position.y by 15. Elastic content
    // may pass its ends here until settle is called.
    if (vertical && k.y != 0.0f) c->rect.position.y -= canvas_delta.y / k.y;
    if (horizontal && k.x != 0.0f) c->rect.position.x += canvas_delta.x / k.x;
    if (movement == scroll_movement::clamped) settle();
    notify();
}

// Calls no handler itself; scroll_by notifies after it, so its handler gets the corrected
// position.
void scroll_view::settle() {
    view* c = content();
    if (!c || movement == scroll_movement::unrestricted) return;
    const canvas_rect vr = absolute_rect(owner());
    const canvas_rect cr = absolute_rect(*c);
    const vec2 p = normalized_position();
    // Content smaller than the view rests at the top (and left); larger content is kept between its ends.
    if (vertical) {
        if (cr.h <= vr.h) {
            const vec2 k = c->parent() ? canvas_scale(*c->parent()) : vec2{1.0f, 1.0f};
            if (k.y != 0.0f) c->rect.position.y += (cr.y - vr.y) / k.y;
        } else if (p.y < 0.0f || p.y > 1.0f) {
            move_to(owner(), *c, std::clamp(p.y, 0.0f, 1.0f), true);
        }
    }
    if (horizontal) {
        if (cr.w <= vr.w) {
            const vec2 k = c->parent() ? canvas_scale(*c->parent()) : vec2{1.0f, 1.0f};
            if (k.x != 0.0f) c->rect.position.x -= (cr.x - vr.x) / k.x;
        } else if (p.x < 0.0f || p.x > 1.0f) {
            move_to(owner(), *c, std::clamp(p.x, 0.0f, 1.0f), false);
        }
    }
}

void scroll_view::notify() {
    if (changed_) {
        auto h = changed_;
        h(normalized_position());
    }
}

// --- animation player --------------------------------------------------------------------------------------------

void animation_player::add_state(std::string name, animation_state state) {
    // sample walks the keys in order of time and takes the first and last as the ends.
    for (auto& t : state.tracks)
        std::sort(t.keys.begin(), t.keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    state.length = std::max(state.length, 0.0f);
    states_.insert_or_assign(std::move(name), std::move(state));
}

bool animation_player::has_state(std::string_view name) const { return states_.find(name) != states_.end(); }

bool animation_player::play(std::string_view name) {
    if (!has_state(name)) {
        log("ui", "no animation state \"" + std::string(name) + "\" on " + owner().path());
        return false;
    }
    // Marks the player as started, so a state played before the first advance is not replaced by
    // default_state.
    started_ = true;
    current_ = std::string(name);
    time_ = 0.0f;
    playing_ = true;
    // Shows the first pose at once instead of waiting for the next advance.
    apply_tracks();
    return true;
}

// Time and views stay as they are, and the end handler is not called.
void animation_player::stop() { playing_ = false; }

void animation_player::advance(float dt) {
    if (!started_) {
        started_ = true;
        if (!default_state.empty()) play(default_state);
        // The first call only starts the default state; its dt is not counted, so the state begins
        // at time 0.
        return;
    }
    if (!playing_) return;
    // The lookup finds an entry, because play sets playing_ only for a known name and add_state
    // adds or replaces but does not remove.
    const animation_state& s = states_.find(current_)->second;
    time_ += std::max(dt, 0.0f);
    if (s.loop) {
        // Keeps the overshoot: with length 2, a time of 2.2 continues at 0.2. Length 0 is left out
        // because fmod by zero gives NaN.
        if (s.length > 0.0f) time_ = std::fmod(time_, s.length);
        apply_tracks();
        return;
    }
    if (time_ >= s.length) {
        // Stops exactly at the end, so a long frame still leaves the views in the final pose.
        time_ = s.length;
        apply_tracks();
        // Cleared before the handler, so a handler that plays the next state is not stopped again.
        // The name is copied because such a play overwrites current_.
        playing_ = false;
        if (on_end_) {
            auto h = on_end_;
            const std::string ended = current_;
            h(ended);
        }
        return;
    }
    apply_tracks();
}

namespace {
// Holds the first value before the first key and the last value after the last. Between keys (0,
// 0) and (2, 10), t = 0.5 gives 2.5.
float sample(const std::vector<animation_key>& keys, float t) {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            const float span = b.time - a.time;
            return span > 0.0f ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}
}  // namespace

void animation_player::apply_tracks() {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    for (const auto& track : it->second.tracks) {
        view* target = owner().find(track.path);
        // A track without keys is skipped, so sample's 0 for an empty list does not overwrite the
        // property. A path that finds no view leaves the other tracks running.
        if (!target || track.keys.empty()) continue;
        const float v = sample(track.keys, time_);
        switch (track.property) {
            case animated_property::alpha: target->alpha = v; break;
            case animated_property::x: target->rect.position.x = v; break;
            case animated_property::y: target->rect.position.y = v; break;
            case animated_property::scale: target->rect.scale = {v, v}; break;
            case animated_property::width: target->set_width(v); break;
            case animated_property::height: target->set_height(v); break;
        }
    }
}

}  // namespace platform::ui
