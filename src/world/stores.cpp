#include "world/stores.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/json.h"
#include "platform/json_text.h"

namespace re_json {
namespace {

using json = nlohmann::json;

// The "re" array of a saved wrapper: any JSON object; a missing "re" is an empty list. Anything else fails.
std::optional<json> re_array(const std::string& text) {
    // The wrapper holds a flat list; a text nested deeper was not written by the game.
    if (platform::json_nesting(text) > 2) return std::nullopt;
    json doc;
    try {
        doc = platform::parse_json(text, "list", 2);  // held to what a tree may hold while it is read
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!doc.is_object()) return std::nullopt;
    auto it = doc.find("re");
    if (it == doc.end()) return json::array();
    if (!it->is_array()) return std::nullopt;
    return std::move(*it);
}

template <typename T, typename Convert>
std::optional<std::vector<T>> read_list(const std::string& text, Convert convert) {
    auto arr = re_array(text);
    if (!arr) return std::nullopt;
    std::vector<T> out;
    out.reserve(arr->size());
    for (const auto& element : *arr) {
        std::optional<T> value = convert(element);
        if (!value) return std::nullopt;
        out.push_back(std::move(*value));
    }
    return out;
}

template <typename T>
std::string write_list(const std::vector<T>& list) {
    std::string out = "{\"re\":";
    platform::json_text::append_list(out, list);
    out += '}';
    return out;
}

}  // namespace

std::string write(const std::vector<int>& list) { return write_list(list); }
std::string write(const std::vector<bool>& list) { return write_list(list); }
std::string write(const std::vector<std::string>& list) {
    size_t size = 9;
    for (const auto& s : list) size += s.size() + 3;
    std::string out;
    out.reserve(size + size / 8);
    out += "{\"re\":[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        platform::json_text::append_string(out, list[i]);
    }
    out += "]}";
    return out;
}

// Floats are written in their shortest form that reads back as the same float. JSON has no place for a
// non-finite number, so one is written as 0 rather than making the whole text unreadable.
std::string write(const std::vector<float>& list) {
    std::string out = "{\"re\":[";
    char buf[32];
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        const float f = std::isfinite(list[i]) ? list[i] : 0.0f;
        if (f == 0.0f && std::signbit(f)) {
            out += "-0.0";  // "-0" would read back as the integer 0
            continue;
        }
        auto res = std::to_chars(buf, buf + sizeof buf, f);
        out.append(buf, res.ptr);
    }
    out += "]}";
    return out;
}

std::optional<std::vector<int>> read_ints(const std::string& text) {
    return read_list<int>(text, [](const json& e) -> std::optional<int> {
        if (e.is_number_unsigned()) {
            const auto v = e.get<unsigned long long>();
            if (v > static_cast<unsigned long long>(INT_MAX)) return std::nullopt;
            return static_cast<int>(v);
        }
        if (e.is_number_integer()) {
            const auto v = e.get<long long>();
            if (v < INT_MIN || v > INT_MAX) return std::nullopt;
            return static_cast<int>(v);
        }
        return std::nullopt;
    });
}

std::optional<std::vector<float>> read_floats(const std::string& text) {
    return read_list<float>(text, [](const json& e) -> std::optional<float> {
        if (!e.is_number()) return std::nullopt;
        if (e.is_number_float()) {
            // Parse the float from the number's own digits: rounding through a double first could land on a
            // neighbouring float.
            const std::string digits = e.dump();
            float f = 0.0f;
            auto res = std::from_chars(digits.data(), digits.data() + digits.size(), f);
            if (res.ec == std::errc()) return f;
        }
        // A number beyond the float range is no float (and converting it would be undefined).
        const double d = e.get<double>();
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
        return static_cast<float>(d);
    });
}

std::optional<std::vector<bool>> read_bools(const std::string& text) {
    return read_list<bool>(text, [](const json& e) -> std::optional<bool> {
        if (!e.is_boolean()) return std::nullopt;
        return e.get<bool>();
    });
}

std::optional<std::vector<std::string>> read_strings(const std::string& text) {
    return read_list<std::string>(text, [](const json& e) -> std::optional<std::string> {
        if (!e.is_string()) return std::nullopt;
        return e.get<std::string>();
    });
}

}  // namespace re_json
