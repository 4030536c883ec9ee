#pragma once
// JSON text formed straight into a string, byte for byte as the JSON library's compact dump writes the same
// values (no whitespace; strings escaped the same way, UTF-8 kept as it is), for the save's large texts where a
// tree per record costs more than the writing itself.
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform::json_text {

// s as a JSON string. Text that is not valid UTF-8 is a game_error, as the library's dump refuses it.
void append_string(std::string& out, std::string_view s);

inline void append_int(std::string& out, long long v) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

inline void append_bool(std::string& out, bool b) { out += b ? "true" : "false"; }

// A list of ints or bools: "[1,2,3]".
template <typename List>
void append_list(std::string& out, const List& list) {
    out += '[';
    using value = typename List::value_type;
    bool first = true;
    for (const value v : list) {
        if (!first) out += ',';
        first = false;
        if constexpr (std::is_same_v<value, bool>)
            append_bool(out, v);
        else
            append_int(out, v);
    }
    out += ']';
}

}  // namespace platform::json_text
