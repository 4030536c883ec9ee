/*
 * Turns JSON view templates into view trees and hands out clones of them. A template is parsed
 * once into a stored prototype; build clones it, and instantiate puts the clone under a parent.
 * Parsing walks the document recursively with a reader for each kind of part, and a template named
 * inside a node is built through the same library. Readers report a bad entry by throwing its JSON
 * path, which parse turns into a game_error that names the file. The stack of names being loaded
 * is shared by nested parses and stops templates that include themselves.
 */
#include "platform/ui/templates.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/error.h"

namespace platform::ui {

namespace fs = std::filesystem;
using nlohmann::json;

std::string default_views_folder() {
    // A variable that is set but empty counts as unset; otherwise the folder would become "/views"
    // at the file system root.
    if (const char* assets = std::getenv("VYR_ASSETS"); assets && *assets) return std::string(assets) + "/views";
    return std::string(VYR_SOURCE_DIR) + "/assets/views";
}

namespace {

// A malformed entry: the message says where (JSON pointer into the file) and what.
struct view_file_fault {
    std::string path;
    std::string what;
};

// Being noreturn, it lets a function such as choice end in a fault without a return value.
[[noreturn]] void fault(const std::string& path, const std::string& what) { throw view_file_fault{path, what}; }

// Names come from code and data; they never reach outside the views folder.
void check_template_name(std::string_view name) {
    // A leading "/" is refused because std::filesystem drops the left side when the right side of
    // a join is absolute. A "/" further in is fine and picks a subfolder.
    if (name.empty() || name.find("..") != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.front() == '/')
        throw game_error("bad view template name \"" + std::string(name) + "\"");
}

// --- reading values ----------------------------------------------------------------------------------------------

void expect_keys(const json& obj, const std::string& path, std::initializer_list<std::string_view> allowed) {
    // A misspelled key stops the load with its own path instead of being ignored and leaving a
    // default in place.
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            fault(path + "/" + it.key(), "unknown key");
}

const json& object_at(const json& obj, const std::string& key, const std::string& path) {
    // at() throws a json exception when the key is absent, so callers test contains() first, and
    // the fault here is only about the type.
    const json& v = obj.at(key);
    if (!v.is_object()) fault(path + "/" + key, "expected an object");
    return v;
}

// A number beyond the float range has no float value (converting it is undefined).
float number(const json& v, const std::string& path) {
    if (!v.is_number()) fault(path, "expected a number");
    const double d = v.get<double>();
    // 1e39 is a valid double but lies above the largest float, about 3.4e38, so it is refused
    // here. The negated comparison would also refuse a NaN.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) fault(path, "expected a number in the float range");
    return static_cast<float>(d);
}

int integer(const json& v, const std::string& path) {
    if (!v.is_number_integer()) fault(path, "expected a whole number");
    // The parser stores whole numbers without a minus sign as unsigned. Reading
    // 18446744073709551615 as int64 would give -1 and pass the range test, so unsigned values are
    // compared as unsigned. A number written as 2.0 is stored as floating point and has already
    // been refused above.
    const bool in_range = v.is_number_unsigned()
                              ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                              : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
    if (!in_range) fault(path, "expected a whole number in the int range");
    return static_cast<int>(v.get<std::int64_t>());
}

bool boolean(const json& v, const std::string& path) {
    if (!v.is_boolean()) fault(path, "expected true or false");
    return v.get<bool>();
}

std::string str(const json& v, const std::string& path) {
    if (!v.is_string()) fault(path, "expected a string");
    return v.get<std::string>();
}

vec2 pair(const json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 2) fault(path, "expected [x, y]");
    return {number(v[0], path + "/0"), number(v[1], path + "/1")};
}

edges four(const json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 4) fault(path, "expected [left, right, top, bottom]");
    return {number(v[0], path + "/0"), number(v[1], path + "/1"), number(v[2], path + "/2"), number(v[3], path + "/3")};
}

color colour(const json& v, const std::string& path) {
    color c;
    // The type is tested first, since get<std::string>() on another type would throw a json
    // exception without the path.
    if (!v.is_string() || !parse_color(v.get<std::string>(), c)) fault(path, "expected a colour \"#rrggbb[aa]\"");
    return c;
}

template <typename E, size_t N>
E choice(const json& v, const std::string& path, const std::array<std::pair<std::string_view, E>, N>& table) {
    const std::string s = str(v, path);
    for (const auto& [name, value] : table)
        if (s == name) return value;
    // Reached only when no name matched exactly; the message then lists the accepted names, so the
    // file can be corrected without looking into the code.
    std::string options;
    for (const auto& [name, value] : table) options += (options.empty() ? "" : ", ") + std::string(name);
    fault(path, "expected one of " + options);
}

constexpr std::array<std::pair<std::string_view, text_align>, 9> alignments{{
    {"upper_left", text_align::upper_left},     {"upper_center", text_align::upper_center},
    {"upper_right", text_align::upper_right},   {"middle_left", text_align::middle_left},
    {"middle_center", text_align::middle_center}, {"middle_right", text_align::middle_right},
    {"lower_left", text_align::lower_left},     {"lower_center", text_align::lower_center},
    {"lower_right", text_align::lower_right},
}};

// Anchor points are fractions of the parent with y growing upwards: "top" has y 1 and "bottom" y
// 0. An axis on which min and max differ is stretched, as x is in "top_stretch", which runs from 0
// to 1.
struct anchor_preset {
    vec2 min, max, pivot;
};

// Each pivot lies on its anchor point, or halfway along a stretched axis. An entry that breaks
// this would shift the views that rely on the preset without giving a pivot of their own.
constexpr std::array<std::pair<std::string_view, anchor_preset>, 16> anchor_presets{{
    {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}},
    {"top_left", {{0, 1}, {0, 1}, {0, 1}}},
    {"top", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}}},
    {"top_right", {{1, 1}, {1, 1}, {1, 1}}},
    {"left", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}},
    {"right", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}}},
    {"bottom_left", {{0, 0}, {0, 0}, {0, 0}}},
    {"bottom", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}},
    {"bottom_right", {{1, 0}, {1, 0}, {1, 0}}},
    {"stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}}},
    {"top_stretch", {{0, 1}, {1, 1}, {0.5f, 1}}},
    {"middle_stretch", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}}},
    {"bottom_stretch", {{0, 0}, {1, 0}, {0.5f, 0}}},
    {"left_stretch", {{0, 0}, {0, 1}, {0, 0.5f}}},
    {"center_stretch", {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}}},
    {"right_stretch", {{1, 0}, {1, 1}, {1, 0.5f}}},
}};

// --- parts -------------------------------------------------------------------------------------------------------

void read_text(const json& o, const std::string& path, text_label& t) {
    // Each key is optional, and an absent one leaves the label's present value alone. That matters
    // when the view came from a nested template and the file overrides only a few settings. The
    // other part readers follow the same pattern.
    expect_keys(o, path, {"text", "font", "size", "color", "align", "wrap", "bold", "line_spacing", "raycast"});
    if (o.contains("text")) t.set_text(str(o["text"], path + "/text"));
    text_style& s = t.edit_style();
    if (o.contains("font")) s.font = str(o["font"], path + "/font");
    if (o.contains("size")) {
        s.font_size = integer(o["size"], path + "/size");
        // The style already holds the bad size at this point, but the fault unwinds the parse and
        // the half-built tree is thrown away with it.
        if (s.font_size <= 0) fault(path + "/size", "expected a size above 0");
    }
    if (o.contains("color")) s.tint = colour(o["color"], path + "/color");
    if (o.contains("align")) s.align = choice(o["align"], path + "/align", alignments);
    if (o.contains("wrap")) s.wrap = boolean(o["wrap"], path + "/wrap");
    if (o.contains("bold")) s.bold = boolean(o["bold"], path + "/bold");
    if (o.contains("line_spacing")) s.line_spacing = number(o["line_spacing"], path + "/line_spacing");
    if (o.contains("raycast")) t.raycast_target = boolean(o["raycast"], path + "/raycast");
}

void read_image(const json& o, const std::string& path, image& img) {
    expect_keys(o, path, {"sprite", "color", "material", "slice", "fill", "preserve_aspect", "raycast"});
    if (o.contains("sprite")) {
        const json& s = o["sprite"];
        const std::string p = path + "/sprite";
        // A plain string names a resource of its own, while a pair names an atlas and a sprite in
        // it. An array of any other length is a fault.
        if (s.is_string()) {
            img.set_sprite(s.get<std::string>());
        } else if (s.is_array() && s.size() == 2) {
            img.set_sprite(str(s[0], p + "/0"), str(s[1], p + "/1"));
        } else {
            fault(p, "expected \"resource\" or [\"atlas\", \"sprite\"]");
        }
    }
    if (o.contains("color")) img.tint = colour(o["color"], path + "/color");
    if (o.contains("material")) {
        const std::string p = path + "/material";
        const json& m = object_at(o, "material", path);
        expect_keys(m, p, {"name", "params"});
        if (m.contains("name")) img.material.name = str(m["name"], p + "/name");
        if (m.contains("params")) {
            const json& params = object_at(m, "params", p);
            // Parameter names are free, so expect_keys is not applied here; only the values are
            // checked, and each must be a number in the float range.
            for (auto it = params.begin(); it != params.end(); ++it)
                img.material.set(it.key(), number(it.value(), p + "/params/" + it.key()));
        }
    }
    if (o.contains("slice")) img.slice_border = four(o["slice"], path + "/slice");
    if (o.contains("fill")) img.fill_amount = number(o["fill"], path + "/fill");
    if (o.contains("preserve_aspect")) img.preserve_aspect = boolean(o["preserve_aspect"], path + "/preserve_aspect");
    if (o.contains("raycast")) img.raycast_target = boolean(o["raycast"], path + "/raycast");
}

void read_raw_image(const json& o, const std::string& path, raw_image& raw) {
    expect_keys(o, path, {"color", "raycast"});
    if (o.contains("color")) raw.tint = colour(o["color"], path + "/color");
    if (o.contains("raycast")) raw.raycast_target = boolean(o["raycast"], path + "/raycast");
}

void read_button(const json& o, const std::string& path, button& b) {
    expect_keys(o, path, {"interactable"});
    if (o.contains("interactable")) b.set_interactable(boolean(o["interactable"], path + "/interactable"));
}

void read_input(const json& o, const std::string& path, input_field& in) {
    expect_keys(o, path, {"text", "limit", "interactable", "masked"});
    if (o.contains("masked")) in.set_masked(boolean(o["masked"], path + "/masked"));
    if (o.contains("limit")) {
        // Masking and the limit are applied before the text, so set_text runs with the file's
        // settings in place rather than the field's defaults. Keep this order when adding keys
        // that affect how text is taken in.
        const int limit = integer(o["limit"], path + "/limit");
        if (limit < 0) fault(path + "/limit", "expected 0 (no limit) or more");
        in.set_character_limit(limit);
    }
    if (o.contains("text")) in.set_text(str(o["text"], path + "/text"));
    if (o.contains("interactable")) in.interactable = boolean(o["interactable"], path + "/interactable");
}

void read_slider(const json& o, const std::string& path, slider& s) {
    expect_keys(o, path, {"min", "max", "value", "whole", "interactable"});
    if (o.contains("whole")) s.whole_numbers = boolean(o["whole"], path + "/whole");
    // An end missing from the file keeps the slider's present one, so a file that gives only "max"
    // is still checked against the current min. Equal ends are accepted.
    const float lo = o.contains("min") ? number(o["min"], path + "/min") : s.min();
    const float hi = o.contains("max") ? number(o["max"], path + "/max") : s.max();
    if (lo > hi) fault(path, "min is above max");
    s.set_range(lo, hi);
    // Comes after "whole" and the range, so the value is set under the limits from the file and
    // not under the old ones.
    if (o.contains("value")) s.set_value_silently(number(o["value"], path + "/value"));
    if (o.contains("interactable")) s.interactable = boolean(o["interactable"], path + "/interactable");
}

constexpr std::array<std::pair<std::string_view, scroll_movement>, 3> movements{{
    {"unrestricted", scroll_movement::unrestricted},
    {"elastic", scroll_movement::elastic},
    {"clamped", scroll_movement::clamped},
}};

void read_scroll(const json& o, const std::string& path, scroll_view& s) {
    expect_keys(o, path, {"content", "horizontal", "vertical", "movement", "wheel_step"});
    // Only the path is stored here, because the node's children have not been read yet.
    // check_references looks it up once the whole tree stands.
    if (o.contains("content")) s.set_content_path(str(o["content"], path + "/content"));
    if (o.contains("horizontal")) s.horizontal = boolean(o["horizontal"], path + "/horizontal");
    if (o.contains("vertical")) s.vertical = boolean(o["vertical"], path + "/vertical");
    if (o.contains("movement")) s.movement = choice(o["movement"], path + "/movement", movements);
    if (o.contains("wheel_step")) s.wheel_step = number(o["wheel_step"], path + "/wheel_step");
}

constexpr std::array<std::pair<std::string_view, layout_kind>, 3> layout_kinds{{
    {"vertical", layout_kind::vertical},
    {"horizontal", layout_kind::horizontal},
    {"grid", layout_kind::grid},
}};

void read_layout(const json& o, const std::string& path, view& v) {
    expect_keys(o, path, {"kind", "padding", "spacing", "align", "control_width", "control_height", "expand_width",
                          "expand_height", "cell", "cell_spacing", "columns"});
    // "kind" may be left out only when the view already has a layout group, as one from a nested
    // template can. The existing kind is then passed on, and the other keys adjust that group.
    if (!o.contains("kind") && !v.layout_group()) fault(path, "missing \"kind\"");
    layout_group& g = v.add_layout_group(o.contains("kind") ? choice(o["kind"], path + "/kind", layout_kinds)
                                                            : v.layout_group()->kind);
    if (o.contains("padding")) g.padding = four(o["padding"], path + "/padding");
    if (o.contains("spacing")) g.spacing = number(o["spacing"], path + "/spacing");
    if (o.contains("align")) g.child_alignment = choice(o["align"], path + "/align", alignments);
    if (o.contains("control_width")) g.control_child_width = boolean(o["control_width"], path + "/control_width");
    if (o.contains("control_height")) g.control_child_height = boolean(o["control_height"], path + "/control_height");
    if (o.contains("expand_width")) g.expand_child_width = boolean(o["expand_width"], path + "/expand_width");
    if (o.contains("expand_height")) g.expand_child_height = boolean(o["expand_height"], path + "/expand_height");
    if (o.contains("cell")) g.cell_size = pair(o["cell"], path + "/cell");
    if (o.contains("cell_spacing")) g.cell_spacing = pair(o["cell_spacing"], path + "/cell_spacing");
    if (o.contains("columns")) {
        g.columns = integer(o["columns"], path + "/columns");
        if (g.columns < 0) fault(path + "/columns", "expected 0 (as many as fit) or more");
    }
}

void read_layout_element(const json& o, const std::string& path, layout_element& e) {
    expect_keys(o, path, {"width", "height", "ignore"});
    if (o.contains("width")) e.preferred_width = number(o["width"], path + "/width");
    if (o.contains("height")) e.preferred_height = number(o["height"], path + "/height");
    if (o.contains("ignore")) e.ignore_layout = boolean(o["ignore"], path + "/ignore");
}

constexpr std::array<std::pair<std::string_view, animated_property>, 6> properties{{
    {"alpha", animated_property::alpha}, {"x", animated_property::x},         {"y", animated_property::y},
    {"scale", animated_property::scale}, {"width", animated_property::width}, {"height", animated_property::height},
}};

void read_animation(const json& o, const std::string& path, animation_player& a) {
    expect_keys(o, path, {"default", "states"});
    if (o.contains("states")) {
        const json& states = object_at(o, "states", path);
        for (auto it = states.begin(); it != states.end(); ++it) {
            const std::string sp = path + "/states/" + it.key();
            if (!it.value().is_object()) fault(sp, "expected an object");
            const json& so = it.value();
            expect_keys(so, sp, {"length", "loop", "tracks"});
            animation_state st;
            if (so.contains("length")) st.length = number(so["length"], sp + "/length");
            // Tested even when the file gives no length, so the state's own default has to pass as
            // well.
            if (st.length < 0.0f) fault(sp + "/length", "expected a length of 0 or more");
            if (so.contains("loop")) st.loop = boolean(so["loop"], sp + "/loop");
            if (so.contains("tracks")) {
                const json& tracks = so["tracks"];
                if (!tracks.is_array()) fault(sp + "/tracks", "expected a list");
                for (size_t i = 0; i < tracks.size(); ++i) {
                    const std::string tp = sp + "/tracks/" + std::to_string(i);
                    const json& to = tracks[i];
                    if (!to.is_object()) fault(tp, "expected an object");
                    expect_keys(to, tp, {"path", "property", "keys"});
                    animation_track tr;
                    if (to.contains("path")) tr.path = str(to["path"], tp + "/path");
                    // A track must say which property it drives and have at least one key, while
                    // "path" is optional. The path is not resolved here; check_animation_paths
                    // does that later on the finished tree.
                    if (!to.contains("property")) fault(tp, "missing \"property\"");
                    tr.property = choice(to["property"], tp + "/property", properties);
                    if (!to.contains("keys") || !to["keys"].is_array() || to["keys"].empty())
                        fault(tp + "/keys", "expected a list of [time, value]");
                    for (size_t k = 0; k < to["keys"].size(); ++k) {
                        const vec2 kv = pair(to["keys"][k], tp + "/keys/" + std::to_string(k));
                        // The pair reader is reused for keys: [0.5, 1] becomes x 0.5, the time,
                        // and y 1, the value.
                        tr.keys.push_back({kv.x, kv.y});
                    }
                    st.tracks.push_back(std::move(tr));
                }
            }
            // The state's name is the key in the file, so the names within one "states" object
            // differ from each other.
            a.add_state(it.key(), std::move(st));
        }
    }
    if (o.contains("default")) {
        a.default_state = str(o["default"], path + "/default");
        // Checked after the states are added, so the default may name a state from this object or
        // one that the player already had.
        if (!a.has_state(a.default_state)) fault(path + "/default", "no state \"" + a.default_state + "\"");
    }
}

// --- nodes -------------------------------------------------------------------------------------------------------

using nested_builder = std::function<std::unique_ptr<view>(const std::string& name, const std::string& path)>;

// fresh is true for a view made from scratch and false for a clone of a nested template, which
// keeps its own size unless the file gives one. A fresh view without "size" gets 100 on each axis
// that is not stretched: with "top_stretch" the size delta is {0, 100}.
void read_rect(const json& o, const std::string& path, view& v, bool fresh) {
    rect_transform& r = v.rect;
    if (o.contains("anchor")) {
        const anchor_preset a = choice(o["anchor"], path + "/anchor", anchor_presets);
        r.anchor_min = a.min;
        r.anchor_max = a.max;
        r.pivot = a.pivot;
    }
    // Explicit values come after the preset and win over it: "anchor": "top" with "pivot": [0, 1]
    // keeps the preset's anchors and changes only the pivot.
    if (o.contains("anchor_min")) r.anchor_min = pair(o["anchor_min"], path + "/anchor_min");
    if (o.contains("anchor_max")) r.anchor_max = pair(o["anchor_max"], path + "/anchor_max");
    if (o.contains("pivot")) r.pivot = pair(o["pivot"], path + "/pivot");
    if (o.contains("pos")) r.position = pair(o["pos"], path + "/pos");
    if (o.contains("size")) {
        r.size_delta = pair(o["size"], path + "/size");
    } else if (fresh) {
        // Stretched axes fill their anchors unless a size says otherwise.
        r.size_delta = {r.anchor_min.x != r.anchor_max.x ? 0.0f : 100.0f,
                        r.anchor_min.y != r.anchor_max.y ? 0.0f : 100.0f};
    }
    if (o.contains("scale")) {
        const json& s = o["scale"];
        // A single number scales both axes alike: 2 gives {2, 2}, the same as [2, 2].
        if (s.is_number()) {
            const float k = number(s, path + "/scale");
            r.scale = {k, k};
        } else {
            r.scale = pair(s, path + "/scale");
        }
    }
}

// Far deeper than any panel; a file nested beyond it is damaged, and reading it on would exhaust the stack.
constexpr int max_view_depth = 64;

// Builds one view with its subtree. With "template" the node starts as a clone of that template
// and the other keys are applied on top; without it the node starts as a new view. Callers get the
// finished tree or an exception, and the unique_ptrs free what was built before a fault.
std::unique_ptr<view> read_node(const json& o, const std::string& path, const nested_builder& nested, int depth) {
    // The root has depth 0, so depth 64 is still read and 65 is a fault. The count starts again at
    // 0 inside a nested template, because that one is parsed as a document of its own.
    if (depth > max_view_depth) fault(path, "views nested deeper than " + std::to_string(max_view_depth));
    if (!o.is_object()) fault(path, "expected an object (a view)");
    expect_keys(o, path, {"name", "template", "active", "anchor", "anchor_min", "anchor_max", "pivot", "pos", "size",
                          "scale", "alpha", "clip", "text", "image", "raw_image", "button", "input", "slider",
                          "scroll", "layout", "layout_element", "animation", "children"});
    std::unique_ptr<view> v;
    const bool fresh = !o.contains("template");
    if (fresh) {
        v = std::make_unique<view>();
    } else {
        // The path of the "template" entry goes along, so a failure inside the nested template is
        // reported at the node that asked for it.
        v = nested(str(o["template"], path + "/template"), path + "/template");
    }
    if (o.contains("name")) {
        v->set_name(str(o["name"], path + "/name"));
        if (v->name().empty() || v->name().find('/') != std::string::npos)
            fault(path + "/name", "a name is not empty and has no \"/\"");
    }
    if (o.contains("active")) v->set_active(boolean(o["active"], path + "/active"));
    read_rect(o, path, *v, fresh);
    if (o.contains("alpha")) v->alpha = number(o["alpha"], path + "/alpha");
    if (o.contains("clip")) v->clip_children = boolean(o["clip"], path + "/clip");

    if (o.contains("text")) read_text(object_at(o, "text", path), path + "/text", v->add_text());
    if (o.contains("image")) read_image(object_at(o, "image", path), path + "/image", v->add_image());
    if (o.contains("raw_image"))
        read_raw_image(object_at(o, "raw_image", path), path + "/raw_image", v->add_raw_image());
    if (o.contains("button")) read_button(object_at(o, "button", path), path + "/button", v->add_button());
    if (o.contains("input")) read_input(object_at(o, "input", path), path + "/input", v->add_input_field());
    if (o.contains("slider")) read_slider(object_at(o, "slider", path), path + "/slider", v->add_slider());
    if (o.contains("scroll")) read_scroll(object_at(o, "scroll", path), path + "/scroll", v->add_scroll_view());
    if (o.contains("layout")) read_layout(object_at(o, "layout", path), path + "/layout", *v);
    if (o.contains("layout_element"))
        read_layout_element(object_at(o, "layout_element", path), path + "/layout_element", v->add_layout_element());

    if (o.contains("children")) {
        const json& children = o["children"];
        if (!children.is_array()) fault(path + "/children", "expected a list of views");
        for (size_t i = 0; i < children.size(); ++i) {
            const std::string cp = path + "/children/" + std::to_string(i);
            auto child = read_node(children[i], cp, nested, depth + 1);
            // Asked only after the child is read, because a child made from a template already
            // brings a name. The root is exempt: parse names it after the template.
            if (child->name().empty()) fault(cp, "missing \"name\"");
            // The file's children are adopted in file order, after those a nested template brought
            // along. check_animation_paths relies on this when it matches JSON entries to views.
            v->adopt(std::move(child));
        }
    }
    // Animations and scroll views name views below them: read once the children are there.
    if (o.contains("animation")) {
        read_animation(object_at(o, "animation", path), path + "/animation", v->add_animation_player());
    }
    return v;
}

// Checks that the paths a tree names inside itself resolve.
void check_references(view& v, const std::string& path) {
    // Visits the whole tree, including what nested templates brought in, because the file may have
    // renamed or changed views that a content path depends on.
    if (auto* s = v.scroll_view(); s && !s->content())
        fault(path + "/scroll/content", "no view \"" + s->content_path() + "\" below " + v.name());
    size_t i = 0;
    for (const auto& c : v.children()) check_references(*c, path + "/children/" + std::to_string(i++));
}

void check_animation_paths(view& v, const json& o, const std::string& path) {
    // Walks the JSON beside the tree, so it checks just the tracks this file declares; those of a
    // nested template were checked when that template was parsed. The shapes need no test here,
    // since read_node has already accepted the same document.
    if (o.contains("animation") && o["animation"].contains("states")) {
        for (const auto& [state, so] : o["animation"]["states"].items()) {
            if (!so.contains("tracks")) continue;
            for (size_t i = 0; i < so["tracks"].size(); ++i) {
                const json& t = so["tracks"][i];
                const std::string tp = t.value("path", "");
                if (!v.find(tp))
                    fault(path + "/animation/states/" + state + "/tracks/" + std::to_string(i) + "/path",
                          "no view \"" + tp + "\" below " + v.name());
            }
        }
    }
    if (!o.contains("children")) return;
    // Children of a nested template come first; the file's own children follow them.
    const size_t own = o["children"].size();
    // With 3 children from the template and 2 in the file, the tree has 5, so first is 5 - 2 = 3
    // and the file's child 0 is the tree's child 3. The subtraction cannot go below zero, because
    // read_node adopted each child of the file.
    const size_t first = v.child_count() - own;
    for (size_t i = 0; i < own; ++i)
        check_animation_paths(v.child(first + i), o["children"][i], path + "/children/" + std::to_string(i));
}

}  // namespace

// --- library -----------------------------------------------------------------------------------------------------

template_library::template_library(std::string folder) : folder_(std::move(folder)) {}

// Lists the templates found on disk, not those that exist only through add(). A folder that cannot
// be opened gives an empty list, and an error during the walk ends it with the names found so far,
// without throwing.
std::vector<std::string> template_library::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    // Templates may sit in subfolders: "personedit/feelbt" is personedit/feelbt.json.
    for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        fs::path rel = fs::relative(it->path(), folder_, ec);
        if (ec) break;
        rel.replace_extension();
        // generic_string writes "/" on each platform, so the names match those used in code and in
        // template files.
        out.push_back(rel.generic_string());
    }
    // Directory iteration has no fixed order; sorting gives callers, check_all among them, the
    // same order each time.
    std::sort(out.begin(), out.end());
    return out;
}

// True for a template that is loaded or added, or whose file exists. The file is not parsed, so a
// true result does not promise that prototype() will succeed. A bad name gives false here, where
// prototype() would throw.
bool template_library::has(std::string_view name) const {
    if (loaded_.find(name) != loaded_.end()) return true;
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(folder_) / (std::string(name) + ".json"), ec);
}

// Returns a checked tree but does not store it; prototype and add do that. The file argument only
// labels messages: it is the path on disk, or the name with " (added)" for text handed in from
// code.
std::unique_ptr<view> template_library::parse(std::string_view name, std::string_view json_text,
                                             const std::string& file) {
    json doc;
    try {
        doc = json::parse(json_text);
    } catch (const json::exception& e) {
        // Not only syntax: a number too large for a double (1e309) fails the parse as out_of_range.
        throw game_error(file + ": (document): not valid JSON: " + e.what());
    }
    // Pushed only once the text has parsed as JSON, so the throw above leaves the stack as it was.
    // From here on each way out must pop the name again; otherwise a later template that includes
    // this one would be refused as including itself.
    loading_.emplace_back(name);
    try {
        nested_builder nested = [this, &file](const std::string& inner, const std::string& path) {
            // If a includes b and b includes a, the stack holds a and b when a is asked for again,
            // and the load stops here. The test must come before build, because a template still
            // being parsed is not in loaded_ and its file would be opened again without end.
            if (std::find(loading_.begin(), loading_.end(), inner) != loading_.end())
                fault(path, "template \"" + inner + "\" includes itself");
            try {
                check_template_name(inner);
                return build(inner);
            } catch (const game_error& e) {
                // Turned into a fault at this node, so the final message leads from the outer file
                // and entry to the inner file and its cause.
                fault(path, std::string("template \"") + inner + "\" fails: " + e.what());
            }
        };
        auto tree = read_node(doc, "", nested, 0);
        // "personedit/feelbt" gives "feelbt". Without a "/" rfind returns npos, and adding 1 wraps
        // to 0, so the whole name is kept. The name is set before the two checks because their
        // messages mention it.
        if (tree->name().empty()) tree->set_name(std::string(name.substr(name.rfind('/') + 1)));
        check_references(*tree, "");
        check_animation_paths(*tree, doc, "");
        loading_.pop_back();
        return tree;
    } catch (const view_file_fault& f) {
        loading_.pop_back();
        // An empty path means the document itself and is shown as "/".
        throw game_error(file + ": " + (f.path.empty() ? "/" : f.path) + ": " + f.what);
    } catch (const json::exception& e) {
        loading_.pop_back();
        throw game_error(file + ": " + e.what());
    } catch (...) {
        // Covers whatever the handlers above do not, such as a failed allocation; the exception
        // goes on unchanged once the stack is restored.
        loading_.pop_back();
        throw;
    }
}

// Loads on first use and returns the stored tree afterwards, so a file edited later is not read
// again. The reference is to the library's own tree, which add() with the same name replaces; do
// not hold it across such a call.
const view& template_library::prototype(std::string_view name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return *it->second;
    // Names found in loaded_ skip this check, since they passed it when they were stored.
    check_template_name(name);
    const std::string file = (fs::path(folder_) / (std::string(name) + ".json")).string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw game_error("no view template \"" + std::string(name) + "\" (" + file + ")");
    std::stringstream text;
    text << in.rdbuf();
    auto tree = parse(name, text.str(), file);
    // Stored only after a successful parse, so a template that fails is read from disk again on
    // the next request. Templates nested in it may have been stored by then, even if this one
    // fails.
    return *loaded_.emplace(std::string(name), std::move(tree)).first->second;
}

// The caller owns the clone and may change it freely, while the prototype stays as parsed for the
// next call.
std::unique_ptr<view> template_library::build(std::string_view name) { return prototype(name).clone(); }

view& template_library::instantiate(std::string_view name, view& parent) {
    auto copy = build(name);
    // Replaces a root scale set in the template file. A template nested in another file goes
    // through build alone and keeps its scale.
    copy->rect.scale = {1.0f, 1.0f};
    return parent.adopt(std::move(copy));
}

view& template_library::instantiate(std::string_view name, view& parent, vec2 position) {
    view& v = instantiate(name, parent);
    // Set after the clone has joined its parent, and replaces the "pos" from the template's root.
    v.rect.position = position;
    return v;
}

void template_library::add(std::string_view name, std::string_view json_text) {
    check_template_name(name);
    // Parsed before the map is touched, so text that fails leaves an earlier template of that name
    // in place. Templates already loaded that include the name keep the clone they were built
    // with.
    auto tree = parse(name, json_text, std::string(name) + " (added)");
    loaded_.insert_or_assign(std::string(name), std::move(tree));
}

std::vector<std::string> template_library::check_all() {
    std::vector<std::string> faults;
    for (const auto& name : names()) {
        try {
            // Loading is the check: each good template ends up stored, and one already stored is
            // not read again. A faulty template that another includes is reported twice, once by
            // itself and once through the template that includes it.
            prototype(name);
        } catch (const game_error& e) {
            faults.emplace_back(e.what());
        }
    }
    return faults;
}

std::vector<std::string> template_library::missing_paths(std::string_view name,
                                                          std::initializer_list<std::string_view> paths) {
    // Throws game_error when the template itself cannot be loaded, so an empty result means that
    // each path was found. Missing paths come back in the order given, and a path passed twice is
    // listed twice.
    const view& top = prototype(name);
    std::vector<std::string> out;
    for (auto p : paths)
        if (!top.find(p)) out.emplace_back(p);
    return out;
}

}  // namespace platform::ui
