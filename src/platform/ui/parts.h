#pragma once
// The optional parts a view can carry. Each part knows the view that owns it; a view has at most one of each.
//
// Handlers are replaceable: `bind_*` drops every earlier handler of that kind and keeps the new one (how a screen
// reopens a panel with new answers); `add_*` keeps the earlier ones. Handlers run on the game thread, may rebind,
// show, hide or destroy views (destruction waits for the end of the frame), and see the handler list as it was
// when the event started.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/text_layout.h"

namespace platform::ui {

class view;

// Base of every part: the view it sits on.
class part {
public:
    view& owner() const { return *owner_; }

protected:
    part() = default;
    part(const part&) = default;
    part& operator=(const part&) = default;
    ~part() = default;

private:
    friend class view;
    view* owner_ = nullptr;
};

// --- text label ---------------------------------------------------------------------------------------------

class text_label : public part {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string_view text);
    // Changes whenever the text or the style may have changed (backends cache rendered text by it).
    std::uint64_t revision() const { return revision_; }

    const text_style& style() const { return style_; }
    text_style& edit_style() { ++revision_; return style_; }
    int font_size() const { return style_.font_size; }
    void set_font_size(int size) { edit_style().font_size = size; }
    void set_color(const color& c) { edit_style().tint = c; }
    void set_alignment(text_align a) { edit_style().align = a; }

    // Preferred sizes as a layout sees them: the width of the unwrapped text; the height of the text wrapped at the
    // view's current width (or at `width`).
    float preferred_width() const;
    float preferred_height() const;
    float preferred_height_for(float width) const;
    // Lines placed in the view's current rectangle (what a backend draws).
    text_block layout() const;

    bool raycast_target = false;

private:
    std::string text_;
    text_style style_;
    std::uint64_t revision_ = 0;
};

// --- image --------------------------------------------------------------------------------------------------

// A sprite by name: an atlas resource and a sprite in it ("body/c1", "c1_3"), or a plain image resource alone
// ("bg/bg3", ""). Empty resource = no sprite (a backend draws its plain default look).
struct sprite_ref {
    std::string resource;
    std::string name;
    bool empty() const { return resource.empty(); }
    friend bool operator==(const sprite_ref&, const sprite_ref&) = default;
};

// A material with named float parameters ("_Hue", "_Sat", "_Val" for the hue/saturation/value material).
struct material {
    std::string name;  // "" = the plain sprite material
    std::map<std::string, float, std::less<>> params;
    float param(std::string_view key, float fallback = 0.0f) const;
    void set(std::string_view key, float value) { params.insert_or_assign(std::string(key), value); }
    friend bool operator==(const material&, const material&) = default;
};

class image : public part {
public:
    void set_sprite(std::string_view resource, std::string_view name = {}) { sprite = {std::string(resource), std::string(name)}; }
    void set_color(const color& c) { tint = c; }
    void set_alpha(float a) { tint.a = a; }

    sprite_ref sprite;
    color tint{};
    ui::material material;
    edges slice_border{};       // non-zero: drawn nine-sliced with these borders (in sprite pixels)
    float fill_amount = 1.0f;   // fraction drawn from the left (bars)
    bool preserve_aspect = false;
    bool raycast_target = true;
};

// --- raw image ----------------------------------------------------------------------------------------------

// An RGBA pixel buffer (8 bits per channel, rows from the top), e.g. a rendered face.
class raw_image : public part {
public:
    void set_pixels(int width, int height, std::vector<std::uint8_t> rgba);  // game_error on a size mismatch
    void clear_pixels() { set_pixels(0, 0, {}); }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint64_t revision() const { return revision_; }

    std::string name;  // what the pixels are ("faceimage" for a drawn face)
    color tint{};
    bool raycast_target = true;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 0;
};

// --- button -------------------------------------------------------------------------------------------------

class button : public part {
public:
    using handler = std::function<void()>;

    void bind_click(handler fn);   // replaces every earlier click handler
    void add_click(handler fn);
    void clear_clicks() { clicks_.clear(); }
    size_t click_handler_count() const { return clicks_.size(); }
    const std::vector<handler>& click_handlers() const { return clicks_; }
    void bind_press(handler fn);   // replaces the press handler (nullptr: none)
    void bind_release(handler fn); // replaces the release handler (nullptr: none)

    bool interactable() const { return interactable_; }
    void set_interactable(bool on);

    // A programmatic click: runs the click handlers whatever the pointer does (as a held button's repeat does).
    void click();
    // The pointer went down on / came up from the button (the router calls these; a tap is press, release, click).
    void press();
    void release();
    bool held() const { return held_; }

private:
    friend class view;
    std::vector<handler> clicks_;
    handler press_;
    handler release_;
    bool interactable_ = true;
    bool held_ = false;
};

// --- input field --------------------------------------------------------------------------------------------

// Editable text. When the view has a child "Text" with a label, that label shows the text; a child
// "Placeholder" is shown only while the text is empty.
class input_field : public part {
public:
    using change_handler = std::function<void(const std::string&)>;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the character limit) without calling the handlers.
    void set_text(std::string_view text);
    // A player's edits: append (cut at the limit), remove the last character, finish editing.
    void type(std::string_view utf8);
    void backspace();
    void submit();

    int character_limit() const { return character_limit_; }  // in characters; 0 = none
    void set_character_limit(int limit);

    void bind_changed(change_handler fn) { changed_ = std::move(fn); }
    void bind_end_edit(change_handler fn) { end_edit_ = std::move(fn); }

    bool interactable = true;
    bool focused() const { return focused_; }
    // A password field: its label shows one dot per character, never the text.
    bool masked() const { return masked_; }
    void set_masked(bool on);

private:
    friend class pointer_router;
    friend class view;
    void set_focused(bool on) { focused_ = on; }
    void show_text();
    std::string text_;
    int character_limit_ = 0;
    change_handler changed_;
    change_handler end_edit_;
    bool focused_ = false;
    bool masked_ = false;
};

// --- slider -------------------------------------------------------------------------------------------------

// A horizontal value bar (left = min). Children "Fill" (stretched up to the value) and "Handle" (at the value)
// are placed to match when present.
class slider : public part {
public:
    using change_handler = std::function<void(float)>;

    float value() const { return value_; }
    // Clamps (and rounds when whole_numbers); calls the change handler when the value changed.
    void set_value(float v);
    void set_value_silently(float v);
    float normalized_value() const;  // 0..1; 0 when min == max
    void set_normalized_value(float n);
    float min() const { return min_; }
    float max() const { return max_; }
    void set_range(float min, float max);  // swaps reversed bounds; keeps the value inside

    void bind_changed(change_handler fn) { changed_ = std::move(fn); }

    bool whole_numbers = false;
    bool interactable = true;

private:
    float clamp_value(float v) const;
    void place_children();
    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    change_handler changed_;
};

// --- scroll view --------------------------------------------------------------------------------------------

enum class scroll_movement { unrestricted, elastic, clamped };

// Scrolls a content view (a descendant, by relative path) inside the owner's rectangle, which clips.
// Normalised position: x 0 = left edge shown, 1 = right; y 0 = bottom shown, 1 = top shown.
class scroll_view : public part {
public:
    using change_handler = std::function<void(vec2)>;

    void set_content_path(std::string path) { content_path_ = std::move(path); }
    const std::string& content_path() const { return content_path_; }
    view* content() const;  // nullptr when the path resolves to nothing

    vec2 normalized_position() const;
    void set_normalized_position(vec2 p);
    float vertical_position() const { return normalized_position().y; }
    void set_vertical_position(float y);
    float horizontal_position() const { return normalized_position().x; }
    void set_horizontal_position(float x);

    // Moves the content by a pointer delta in canvas units (y downwards), within the movement rule.
    void scroll_by(vec2 canvas_delta);
    // Pulls an elastic content back inside (the router calls it when a drag ends).
    void settle();

    void bind_changed(change_handler fn) { changed_ = std::move(fn); }

    bool horizontal = false;
    bool vertical = true;
    scroll_movement movement = scroll_movement::elastic;
    float wheel_step = 60.0f;  // canvas units per wheel notch

private:
    void notify();
    std::string content_path_ = "content";
    change_handler changed_;
};

// --- layout groups ------------------------------------------------------------------------------------------

enum class layout_kind { vertical, horizontal, grid };

// Places the owner's shown children: one under the other, side by side, or in a grid of fixed cells, from the
// top-left corner (children get top-left anchors). Runs once a frame after the updates (or on demand).
class layout_group : public part {
public:
    layout_kind kind = layout_kind::vertical;
    edges padding{};
    float spacing = 0.0f;                // between children of a list
    text_align child_alignment = text_align::upper_left;
    bool control_child_width = false;    // lists: give each child its preferred width (or the full width when expanded)
    bool control_child_height = false;
    bool expand_child_width = false;
    bool expand_child_height = false;
    // grid
    vec2 cell_size{100.0f, 100.0f};
    vec2 cell_spacing{};
    int columns = 0;                     // 0 = as many as fit the width

    float preferred_width() const;
    float preferred_height() const;
    void apply();                        // places the children now
};

// Overrides what a layout group takes as a child's preferred size; a negative value means "not set".
class layout_element : public part {
public:
    float preferred_width = -1.0f;
    float preferred_height = -1.0f;
    bool ignore_layout = false;
};

// --- animation player ---------------------------------------------------------------------------------------

enum class animated_property { alpha, x, y, scale, width, height };

struct animation_key {
    float time = 0.0f;
    float value = 0.0f;
};

// One property of one view (a path below the player's view; "" = the view itself), linear between keys.
struct animation_track {
    std::string path;
    animated_property property = animated_property::alpha;
    std::vector<animation_key> keys;
};

struct animation_state {
    float length = 0.0f;  // seconds; a state of length 0 ends in the frame after it starts
    bool loop = false;
    std::vector<animation_track> tracks;
};

// Plays named states. A state that is not looped ends after its length: the end handler runs once with its name.
class animation_player : public part {
public:
    using end_handler = std::function<void(const std::string& state)>;

    void add_state(std::string name, animation_state state);
    bool has_state(std::string_view name) const;
    // (Re)starts a state from its beginning; an unknown state writes a log line and changes nothing.
    bool play(std::string_view name);
    void stop();
    const std::string& current_state() const { return current_; }
    bool playing() const { return playing_; }
    float state_time() const { return time_; }
    void bind_end(end_handler fn) { on_end_ = std::move(fn); }

    std::string default_state;  // played when the view first runs
    // Moves time on and applies the tracks; the stage calls it every frame for shown views.
    void advance(float dt);

private:
    void apply_tracks();
    std::map<std::string, animation_state, std::less<>> states_;
    std::string current_;
    float time_ = 0.0f;
    bool playing_ = false;
    bool started_ = false;
    end_handler on_end_;
    friend class stage;
};

}  // namespace platform::ui
