/*
 * Turns text into a JSON tree under limits, and a tree back into text, with the library's
 * exceptions rethrown as game_error. Reading has two stages: a flat scan refuses deep nesting
 * before the parser runs, then a callback counts values and measures strings while the tree grows.
 */
#include "platform/json.h"

#include <algorithm>

#include "platform/error.h"

namespace platform {

int json_nesting(std::string_view text) {
    // [{"a":"]"}] gives 2, as the quoted bracket is skipped. A stray closer at depth 0 is ignored,
    // so the count never goes negative.
    int depth = 0, deepest = 0;
    bool in_string = false, escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') in_string = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if ((c == ']' || c == '}') && depth > 0) --depth;
    }
    return deepest;
}

json parse_json(std::string_view text, std::string_view what, int max_depth) {
    json_limits limits;
    limits.depth = max_depth;
    return parse_json(text, what, limits);
}

json parse_json(std::string_view text, std::string_view what, const json_limits& limits) {
    if (json_nesting(text) > limits.depth)
        throw game_error(std::string(what) + ": nested deeper than " + std::to_string(limits.depth));
    size_t values = 0;
    auto bounded = [&](int, json::parse_event_t event, json& parsed) {
        using event_t = json::parse_event_t;
        // A container was counted at its start event, so its end is not: {"a":[1]} counts 4, for
        // object, key, array and number.
        if (event == event_t::object_end || event == event_t::array_end) return true;
        if (++values > limits.values) throw game_error(std::string(what) + ": more values than its kind holds");
        if (parsed.is_string() && parsed.get_ref<const std::string&>().size() > limits.string_bytes)
            throw game_error(std::string(what) + ": a text longer than its kind holds");
        return true;
    };
    try {
        return json::parse(text, bounded);
    } catch (const json::exception& e) {
        throw game_error(std::string(what) + ": " + e.what());
    }
}

std::string json_brief(const json& value) {
    constexpr size_t shown = 24;
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        return s.size() <= shown ? "\"" + s + "\"" : "\"" + s.substr(0, shown) + "...\"";
    }
    if (value.is_number() || value.is_boolean() || value.is_null()) return value.dump();
    // Only the size is taken, without walking the elements: [1,2,3] gives "a array of 3".
    return std::string("a ") + value.type_name() + " of " + std::to_string(value.size());
}

std::string dump_json(const json& value) {
    // The library's dump throws when a string is not valid UTF-8.
    try {
        return value.dump();
    } catch (const json::exception& e) {
        throw game_error(std::string("cannot write JSON: ") + e.what());
    }
}

}  // namespace platform
