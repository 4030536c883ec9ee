#pragma once
// JSON text formed straight into a string, byte for byte as the JSON library's compact dump writes the same
// values (no whitespace; strings escaped the same way, UTF-8 kept as it is), for the save's large texts where a
// tree per record costs more than the writing itself.
#include <algorithm>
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

// A list of ints or bools: "[1,2,3]". Formed in a scratch buffer and appended at once: the save writes millions.
template <typename List>
void append_list(std::string& out, const List& list) {
    using value = typename List::value_type;
    constexpr size_t widest = std::is_same_v<value, bool> ? 6 : 21;  // "false," or a long long and a comma
    thread_local std::string scratch;
    if (scratch.size() < list.size() * widest + 2) scratch.resize(list.size() * widest + 2);
    char* p = scratch.data();
    char* const end = p + scratch.size();
    *p++ = '[';
    bool first = true;
    for (const value v : list) {
        if (!first) *p++ = ',';
        first = false;
        if constexpr (std::is_same_v<value, bool>) {
            const std::string_view word = v ? "true" : "false";
            p = std::copy(word.begin(), word.end(), p);
        } else {
            p = std::to_chars(p, end, static_cast<long long>(v)).ptr;
        }
    }
    *p++ = ']';
    out.append(scratch.data(), static_cast<size_t>(p - scratch.data()));
}

}  // namespace platform::json_text
