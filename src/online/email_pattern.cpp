#include "online/email_pattern.h"

#include <algorithm>
#include <vector>

#include "platform/utf8.h"

namespace online {
namespace {

using text = std::vector<char32_t>;
using iter = text::const_iterator;

bool ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }
bool ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool word_or_hyphen(char32_t c) { return c == '-' || platform::is_word_character(c); }

// n to m characters of a kind, the whole range.
template <typename Kind>
bool run_of(iter begin, iter end, long n, long m, Kind kind) {
    const long length = end - begin;
    return length >= n && length <= m && std::all_of(begin, end, kind);
}

// "[" and three groups of 1 to 3 digits each followed by ".".
bool bracketed(iter begin, iter end) {
    if (begin == end || *begin != '[') return false;
    ++begin;
    for (int group = 0; group < 3; ++group) {
        const iter dot = std::find(begin, end, U'.');
        if (dot == end || !run_of(begin, dot, 1, 3, ascii_digit)) return false;
        begin = dot + 1;
    }
    return begin == end;
}

// One or more labels of word characters and hyphens, each followed by ".".
bool labels(iter begin, iter end) {
    if (begin == end) return false;
    while (begin != end) {
        const iter dot = std::find(begin, end, U'.');
        if (dot == end || !run_of(begin, dot, 1, dot - begin, word_or_hyphen)) return false;
        begin = dot + 1;
    }
    return true;
}

}  // namespace

bool email_matches(std::string_view email) {
    const text t = platform::utf8_decode(email);
    // Neither side of the "@" may hold another.
    const iter at = std::find(t.begin(), t.end(), U'@');
    if (at == t.end() || std::find(at + 1, t.end(), U'@') != t.end()) return false;
    const auto local_kind = [](char32_t c) { return c == '.' || word_or_hyphen(c); };
    if (!run_of(t.begin(), at, 1, at - t.begin(), local_kind)) return false;
    iter end = t.end();
    // The closing "]" is optional and stands alone: the last label holds none.
    if (end != at + 1 && *(end - 1) == ']') --end;
    // The last label holds no ".", and every part before it ends in one: it starts after the last ".".
    const auto last_dot = std::find(std::make_reverse_iterator(end), std::make_reverse_iterator(at + 1), U'.');
    if (last_dot == std::make_reverse_iterator(at + 1)) return false;
    const iter last = last_dot.base();
    if (!run_of(last, end, 2, 4, ascii_letter) && !run_of(last, end, 1, 3, ascii_digit)) return false;
    return bracketed(at + 1, last) || labels(at + 1, last);
}

}  // namespace online
