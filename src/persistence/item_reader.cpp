#include <charconv>
#include <climits>

#include "persistence/save_set.h"
#include "platform/error.h"
#include "platform/json.h"

// The item lists of the save read by a scan of their text, item by item: a whole JSON tree of a large list costs
// tens of bytes per byte of text, and a list is never nested deeper than its format.
namespace save_set {
namespace {

bool space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

struct scanner {
    std::string_view text;
    const char* what;
    size_t at = 0;

    [[noreturn]] void bad(const char* why) const {
        throw game_error(std::string(what) + ": " + why + " at byte " + std::to_string(at));
    }
    void skip_space() {
        while (at < text.size() && space(text[at])) ++at;
    }
    bool done() {
        skip_space();
        return at == text.size();
    }
    void expect(char c, const char* why) {
        skip_space();
        if (at == text.size() || text[at] != c) bad(why);
        ++at;
    }
    // Between two items: a "," or the end.
    bool more() {
        if (done()) return false;
        expect(',', "items not separated by \",\"");
        return true;
    }
    int integer() {
        skip_space();
        const char* first = text.data() + at;
        const char* last = text.data() + text.size();
        if (first == last || !(*first == '-' || (*first >= '0' && *first <= '9'))) bad("not an int");
        long long v = 0;
        auto [end, ec] = std::from_chars(first, last, v);
        if (ec == std::errc::result_out_of_range) bad("int out of range");
        if (ec != std::errc()) bad("not an int");
        // A fraction or an exponent makes it no int.
        if (end != last && (*end == '.' || *end == 'e' || *end == 'E')) bad("not an int");
        if (v < INT_MIN || v > INT_MAX) bad("int out of range");
        at = static_cast<size_t>(end - text.data());
        return static_cast<int>(v);
    }
    // One int array into out (emptied first).
    void int_array(std::vector<int>& out) {
        out.clear();
        expect('[', "not an int array");
        skip_space();
        if (at < text.size() && text[at] == ']') {
            ++at;
            return;
        }
        for (;;) {
            if (out.size() == max_record_ints) bad("record longer than the game writes");
            out.push_back(integer());
            skip_space();
            if (at == text.size()) bad("int array not closed");
            if (text[at] == ']') {
                ++at;
                return;
            }
            expect(',', "ints not separated by \",\"");
        }
    }
    // One JSON string token of at most max_bytes, decoded by the JSON reader (it knows every escape).
    std::string string_item(size_t max_bytes) {
        skip_space();
        if (at == text.size() || text[at] != '"') bad("not a string");
        size_t end = at + 1;
        for (bool escaped = false; end < text.size(); ++end) {
            if (escaped) escaped = false;
            else if (text[end] == '\\') escaped = true;
            else if (text[end] == '"') break;
        }
        if (end == text.size()) bad("string not closed");
        if (end - at - 1 > max_bytes) bad("item longer than the game writes");
        std::string out;
        if (!plain_decode(text.substr(at + 1, end - at - 1), out))
            out = platform::parse_json(text.substr(at, end + 1 - at), what, 0).get<std::string>();
        at = end + 1;
        return out;
    }
    // The form the game writes, printable ASCII with only quotes and backslashes escaped, decoded in one pass;
    // false for anything else (other escapes, control or non-ASCII bytes), which the JSON reader then decodes
    // or refuses with its own message.
    static bool plain_decode(std::string_view body, std::string& out) {
        out.resize(body.size());
        char* o = out.data();
        for (size_t k = 0; k < body.size(); ++k) {
            char c = body[k];
            if (c < 0x20 || c > 0x7e) return false;
            if (c == '\\') {
                c = body[++k];  // the token scan ends no string on a backslash
                if (c != '"' && c != '\\') return false;
            }
            *o++ = c;
        }
        out.resize(static_cast<size_t>(o - out.data()));
        return true;
    }
};

}  // namespace

namespace {

std::vector<std::string> strings_of(scanner& s, item_bounds bounds) {
    std::vector<std::string> items;
    if (s.done()) return items;
    do {
        if (items.size() == bounds.items) s.bad("more items than the game writes");
        items.push_back(s.string_item(bounds.item_bytes));
    } while (s.more());
    return items;
}

}  // namespace

std::vector<std::string> read_string_items(const std::string& text, const char* what, item_bounds bounds) {
    scanner s{std::string_view(text).substr(0, text.empty() ? 0 : text.size() - 1), what};
    return strings_of(s, bounds);
}

std::vector<std::string> read_wrapped_strings(const std::string& text, const char* what, item_bounds bounds) {
    std::string_view view(text);
    const size_t first = view.find_first_not_of(" \t\r\n");
    const size_t last = view.find_last_not_of(" \t\r\n");
    if (first == std::string_view::npos) throw game_error(std::string(what) + ": empty");
    view = view.substr(first, last + 1 - first);
    scanner head{view, what};
    head.expect('{', "not a list wrapper");
    head.skip_space();
    if (view.substr(head.at, 4) != "\"re\"") head.bad("not a list wrapper");
    head.at += 4;
    head.expect(':', "not a list wrapper");
    head.expect('[', "not a list wrapper");
    // The inside of the brackets, read as an itemlist.
    const size_t close = view.find_last_of(']');
    if (close == std::string_view::npos || close < head.at) head.bad("list not closed");
    scanner tail{view, what, close + 1};
    tail.expect('}', "list wrapper not closed");
    if (!tail.done()) tail.bad("text after the list wrapper");
    scanner s{view.substr(0, close), what, head.at};
    return strings_of(s, bounds);
}

void for_each_int_item(const std::string& text, const char* what, const std::function<void(std::vector<int>&)>& take) {
    // The text without its last character (the "," after the last item), as itemlist_inner, without a copy.
    scanner s{std::string_view(text).substr(0, text.empty() ? 0 : text.size() - 1), what};
    if (s.done()) return;
    std::vector<int> record;
    do {
        s.int_array(record);
        take(record);
    } while (s.more());
}

void for_each_history_record(const std::string& text, const std::function<void(std::vector<int>&)>& take) {
    for_each_int_item(text, "zpersons_log", [&](std::vector<int>& r) {
        if (const std::string_view why = history_record_fault(r.size()); !why.empty())
            throw game_error("zpersons_log: " + std::string(why));
        take(r);
    });
}

size_t records_cost_bound(size_t text_bytes) { return 8 * text_bytes + (size_t{1} << 20); }

namespace {

// The memory the records read so far take: each its own array (the array, its ints, the allocator's share).
struct cost_meter {
    size_t bound;
    size_t spent = 0;
    void add(size_t ints, const scanner& s) {
        spent += sizeof(std::vector<int>) + 16 + ints * sizeof(int);
        if (spent > bound) s.bad("records that cost more memory than the game's");
    }
};

// A bracketed list at the scanner ("[a,b]", "[]"), each item read by item().
template <typename Item>
void bracketed(scanner& s, const char* items, Item item) {
    s.expect('[', "not a list");
    s.skip_space();
    if (s.at < s.text.size() && s.text[s.at] == ']') {
        ++s.at;
        return;
    }
    for (;;) {
        item();
        s.skip_space();
        if (s.at == s.text.size()) s.bad("list not closed");
        if (s.text[s.at] == ']') {
            ++s.at;
            return;
        }
        s.expect(',', (std::string(items) + " not separated by \",\"").c_str());
    }
}

// One bracketed list of int arrays at the scanner, appended to out.
void int_list_of(scanner& s, size_t min_ints, cost_meter& cost, std::vector<std::vector<int>>& out) {
    std::vector<int> record;
    bracketed(s, "records", [&] {
        s.int_array(record);
        if (record.size() < min_ints) s.bad("record shorter than the game writes");
        cost.add(record.size(), s);
        out.emplace_back(record.begin(), record.end());
    });
}

}  // namespace

std::vector<std::vector<int>> read_int_list(std::string_view text, const char* what, size_t min_ints) {
    scanner s{text, what};
    cost_meter cost{records_cost_bound(text.size())};
    std::vector<std::vector<int>> out;
    int_list_of(s, min_ints, cost, out);
    if (!s.done()) s.bad("text after the list");
    return out;
}

std::vector<std::vector<std::vector<int>>> read_int_lists(std::string_view text, const char* what, size_t lists) {
    scanner s{text, what};
    cost_meter cost{records_cost_bound(text.size())};
    std::vector<std::vector<std::vector<int>>> out;
    bracketed(s, "lists", [&] {
        if (out.size() == lists) s.bad(("more than " + std::to_string(lists) + " lists").c_str());
        int_list_of(s, 0, cost, out.emplace_back());
    });
    if (out.size() != lists) s.bad(("not " + std::to_string(lists) + " lists").c_str());
    if (!s.done()) s.bad("text after the list");
    return out;
}

std::vector<int> int_list(const platform::json& value, const char* what) {
    if (!value.is_array()) throw game_error(std::string(what) + ": not a list");
    std::vector<int> out;
    out.reserve(value.size());
    for (const auto& v : value) {
        if (!v.is_number_integer())
            throw game_error(std::string(what) + ": not an int: " + platform::json_brief(v));
        if (v.is_number_unsigned() ? v.get<unsigned long long>() > INT_MAX
                                   : (v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX))
            throw game_error(std::string(what) + ": int out of range");
        out.push_back(static_cast<int>(v.get<long long>()));
    }
    return out;
}

}  // namespace save_set
