#include "text_key_scan.h"

#include <algorithm>

#include "source_scan.h"

namespace {

using namespace source_scan;

// The index just past the lookup's opening bracket when token k starts a lookup on af, else 0.
size_t lookup_argument(const std::vector<token>& t, size_t k) {
    if (t[k].kind != token::identifier || t[k].text != "af") return 0;
    if (k > 0 && (is(t, k - 1, ".") || is(t, k - 1, "->"))) return 0;
    if (k > 0 && is(t, k - 1, "::") && !(k > 1 && t[k - 2].kind == token::identifier && t[k - 2].text == "dns"))
        return 0;
    if (is(t, k + 1, "[") || is(t, k + 1, "(")) return k + 2;
    if (is(t, k + 1, ".") && k + 3 < t.size() && is(t, k + 3, "(")) {
        const std::string& method = t[k + 2].text;
        if (method == "at" || method == "find" || method == "get_or" || method == "contains") return k + 4;
    }
    return 0;
}

// A function that passes one of its parameters on as the text key (such as text(key) { return af.at(key); }).
struct wrapper {
    std::string name;
    size_t required, total;  // argument counts a call may have
    size_t index;            // the parameter that is the key
    bool prefix;             // the parameter is only the start of the key
};

// The wrapper whose body holds the lookup at token k, when the lookup's key is one of its parameters.
bool enclosing_wrapper(const std::vector<token>& t, size_t k, const argument& key, wrapper& out) {
    if (key.name.empty()) return false;
    parameter_of p;
    if (!enclosing_parameter(t, k, key.name, p)) return false;
    out = {p.function, p.required, p.total, p.index, key.name_prefix};
    return true;
}

void add_literals(std::vector<text_key_use>& found, const std::vector<literal_use>& literals, bool all_prefix,
                  const std::string& name) {
    for (const auto& l : literals) found.push_back({l.key, l.prefix || all_prefix, name + ":" + std::to_string(l.line)});
}

// Calls visit(k, key argument, prefix) for every lookup of t: an af lookup, or a call of one of the wrappers.
template <typename Visit>
void each_lookup(const std::vector<token>& t, const std::vector<wrapper>& wrappers, Visit&& visit) {
    for (size_t k = 0; k < t.size(); ++k) {
        if (const size_t a = lookup_argument(t, k)) {
            visit(k, read_argument(t, a), false);
            continue;
        }
        if (t[k].kind != token::identifier || !is(t, k + 1, "(")) continue;
        if (k > 0 && (is(t, k - 1, ".") || is(t, k - 1, "->"))) continue;
        std::vector<argument> args;
        bool read = false;
        for (const wrapper& w : wrappers) {
            if (w.name != t[k].text) continue;
            if (!read) {
                read = true;
                args = read_arguments(t, k + 2);
            }
            if (args.size() >= w.required && args.size() <= w.total && w.index < args.size())
                visit(k, args[w.index], w.prefix);
        }
    }
}

// Adds the wrappers defined in t to wrappers; wrappers of wrappers (a lambda over a text function) are found by
// repeating until nothing new turns up. Answers whether any was added.
bool find_wrappers(const std::vector<token>& t, std::vector<wrapper>& wrappers) {
    bool added = false;
    for (bool grew = true; grew;) {
        grew = false;
        std::vector<wrapper> found;
        each_lookup(t, wrappers, [&](size_t k, const argument& key, bool) {
            wrapper w;
            if (enclosing_wrapper(t, k, key, w)) found.push_back(w);
        });
        for (const wrapper& w : found) {
            const bool known = std::any_of(wrappers.begin(), wrappers.end(), [&](const wrapper& o) {
                return o.name == w.name && o.required == w.required && o.total == w.total && o.index == w.index;
            });
            if (known) continue;
            wrappers.push_back(w);
            grew = added = true;
        }
    }
    return added;
}

std::vector<text_key_use> scan_tokens(const std::vector<token>& t, std::vector<wrapper> wrappers,
                                      const std::string& name) {
    find_wrappers(t, wrappers);
    std::vector<text_key_use> found;
    each_lookup(t, wrappers, [&](size_t, const argument& key, bool prefix) {
        add_literals(found, key.literals, prefix, name);
    });
    return found;
}

}  // namespace

std::vector<text_key_use> scan_text_keys(const std::string& source, const std::string& name) {
    return scan_tokens(tokenize(source), {}, name);
}

std::vector<text_key_use> scan_text_keys_in(const std::filesystem::path& folder) {
    const std::vector<std::filesystem::path> files = source_files(folder);
    std::vector<std::vector<token>> tokens;
    for (const auto& file : files) tokens.push_back(tokenize(read_file(file.string())));
    // Wrappers defined in headers serve every file.
    std::vector<wrapper> shared;
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < files.size(); ++i)
            if (files[i].extension() == ".h" && find_wrappers(tokens[i], shared)) grew = true;
    }
    std::vector<text_key_use> found;
    for (size_t i = 0; i < files.size(); ++i) {
        auto keys = scan_tokens(tokens[i], shared, std::filesystem::relative(files[i], folder.parent_path()).string());
        found.insert(found.end(), keys.begin(), keys.end());
    }
    return found;
}
