#include "platform/json.h"

#include <algorithm>

#include "platform/error.h"

namespace platform {

int json_nesting(std::string_view text) {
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
    if (json_nesting(text) > max_depth)
        throw game_error(std::string(what) + ": nested deeper than " + std::to_string(max_depth));
    try {
        return json::parse(text);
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
    return std::string("a ") + value.type_name() + " of " + std::to_string(value.size());
}

std::string dump_json(const json& value) {
    try {
        return value.dump();
    } catch (const json::exception& e) {
        throw game_error(std::string("cannot write JSON: ") + e.what());
    }
}

}  // namespace platform
