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

// what names the text in the error ("persons_value1", "prefs.json").
json parse_json(std::string_view text, std::string_view what);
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
