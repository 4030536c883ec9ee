#pragma once
// JSON through nlohmann-json, with its failures raised as our game_error so the step boundaries catch them.
// Texts are compact, with characters outside ASCII written as they are and only quote, backslash and
// control characters escaped.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "platform/error.h"

namespace platform {

using json = nlohmann::json;

// The deepest nesting of arrays and objects in a JSON text (brackets inside strings do not count). A linear scan
// without recursion, so a reader can refuse a hostile text before a tree of it is built.
int json_nesting(std::string_view text);

// Nesting a text of outside data may have when its reader does not say (a reader of a known format passes the
// depth of its format). Far below what would strain the stack of a recursive walk of the tree.
inline constexpr int default_json_depth = 64;

// What a tree may hold, checked while it is built (a value past them is refused before more is taken in): a
// hostile text of a few MB would otherwise grow a tree of tens of bytes a value.
struct json_limits {
    int depth = default_json_depth;
    size_t values = 4000000;             // values, keys, arrays and objects
    size_t string_bytes = size_t{16} << 20;  // one string or key
};

// what names the text in the error ("persons_value1", "prefs.json"). A text nested deeper than max_depth, or
// past the other limits, is refused like any other bad text.
json parse_json(std::string_view text, std::string_view what, int max_depth = default_json_depth);
json parse_json(std::string_view text, std::string_view what, const json_limits& limits);

// A short, flat description of a value for an error message: its type, or a number or string cut to a few
// characters; never the whole value (an untrusted value may be huge or nested deep).
std::string json_brief(const json& value);
std::string dump_json(const json& value);

// The value's type as read (a number where a string was wanted, ...) is a game_error naming what.
template <typename T>
T json_as(const json& value, std::string_view what) {
    try {
        return value.get<T>();
    } catch (const json::exception& e) {
        throw game_error(std::string(what) + ": " + e.what());
    }
}

}  // namespace platform
