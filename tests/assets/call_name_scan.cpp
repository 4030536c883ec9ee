#include "call_name_scan.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "source_scan.h"

namespace {

using namespace source_scan;

// A function one of whose parameters is a called name.
struct taker {
    std::string function;
    size_t required, total;  // argument counts a call may have
    size_t index;            // the parameter that is the name
    auto key() const { return std::tie(function, required, total, index); }
    bool operator<(const taker& o) const { return key() < o.key(); }
};

bool names_a_call(const std::string& identifier) { return identifier.find("func") != std::string::npos; }

bool is_keyword(const std::string& word) {
    static const std::set<std::string> words{"if", "for", "while", "switch", "return", "sizeof", "catch",
                                             "decltype", "static_assert", "alignof"};
    return words.count(word) != 0;
}

// Adds what the bracket list after token k says when it is a parameter list: each parameter (a type and a name,
// at the list's own level) whose name (its last identifier before any default) names a call makes the function
// at k a taker of that place. A call's plain argument (std::move(func)) teaches nothing.
void learn(const std::vector<token>& t, size_t k, std::set<taker>& takers) {
    size_t count = 0, defaults = 0;
    std::vector<size_t> places;
    bool in_default = false, empty = true;
    std::string last;
    int words = 0;  // identifiers before the default: a parameter has its type's and its own
    auto end_item = [&] {
        if (empty) return;
        if (words >= 2 && names_a_call(last)) places.push_back(count);
        ++count;
        last.clear();
        words = 0;
        in_default = false;
        empty = true;
    };
    int depth = 0;
    size_t p = k + 2;
    for (; p < t.size(); ++p) {
        if (is(t, p, "(") || is(t, p, "[") || is(t, p, "{")) ++depth;
        if (is(t, p, ")") || is(t, p, "]") || is(t, p, "}")) {
            if (depth-- == 0) break;
        }
        if (depth == 0 && is(t, p, ",")) {
            end_item();
            continue;
        }
        empty = false;
        if (depth == 0 && is(t, p, "=")) {
            in_default = true;
            ++defaults;
        }
        if (depth == 0 && !in_default && t[p].kind == token::identifier) {
            last = t[p].text;
            ++words;
        }
        if (depth == 0 && !in_default && (t[p].kind == token::literal || is(t, p, ".") || is(t, p, "->")))
            words = -100;  // an expression, not a parameter
    }
    end_item();
    for (size_t place : places) takers.insert({t[k].text, count - defaults, count, place});
}

bool call_at(const std::vector<token>& t, size_t k) {
    return t[k].kind == token::identifier && is(t, k + 1, "(") && !is_keyword(t[k].text) &&
           !(k > 0 && (is(t, k - 1, ".") || is(t, k - 1, "->")));
}

void learn_all(const std::vector<token>& t, std::set<taker>& takers) {
    for (size_t k = 0; k < t.size(); ++k)
        if (call_at(t, k)) learn(t, k, takers);
}

// Calls visit(argument) for every argument of t at a taker's place.
template <typename Visit>
void each_place(const std::vector<token>& t, const std::set<taker>& takers, Visit&& visit) {
    for (size_t k = 0; k < t.size(); ++k) {
        if (!call_at(t, k)) continue;
        const auto first = takers.lower_bound({t[k].text, 0, 0, 0});
        if (first == takers.end() || first->function != t[k].text) continue;
        const std::vector<argument> args = read_arguments(t, k + 2);
        std::set<size_t> places;  // a place learnt from a declaration and from a call counts once
        for (auto it = first; it != takers.end() && it->function == t[k].text; ++it)
            if (args.size() >= it->required && args.size() <= it->total && it->index < args.size())
                places.insert(it->index);
        for (size_t place : places) visit(k, args[place]);
    }
}

// A function that hands one of its own parameters to a taker's place takes a name there too, whatever the
// parameter is called (call_if_bound(name) { namedcall(name); }). Answers whether any was added.
bool learn_wrappers(const std::vector<token>& t, std::set<taker>& takers) {
    std::vector<taker> found;
    each_place(t, takers, [&](size_t k, const argument& arg) {
        parameter_of p;
        if (!arg.name.empty() && !arg.name_prefix && enclosing_parameter(t, k, arg.name, p) &&
            !is_keyword(p.function))
            found.push_back({p.function, p.required, p.total, p.index});
    });
    bool added = false;
    for (const taker& w : found) added = takers.insert(w).second || added;
    return added;
}

void collect(const std::vector<token>& t, const std::set<taker>& takers, const std::string& file,
             std::vector<call_name_use>& found) {
    each_place(t, takers, [&](size_t, const argument& arg) {
        for (const literal_use& l : arg.literals)
            if (!l.prefix && !l.key.empty()) found.push_back({l.key, file + ":" + std::to_string(l.line)});
    });
}

std::set<taker> seed() { return {{"namedcall", 1, 2, 0}}; }

}  // namespace

std::vector<call_name_use> scan_call_names(const std::string& source, const std::string& file) {
    const auto t = tokenize(source);
    std::set<taker> takers = seed();
    learn_all(t, takers);
    while (learn_wrappers(t, takers)) {
    }
    std::vector<call_name_use> found;
    collect(t, takers, file, found);
    return found;
}

std::vector<call_name_use> scan_call_names_in(const std::filesystem::path& folder) {
    const std::vector<std::filesystem::path> files = source_files(folder);
    std::vector<std::vector<token>> tokens;
    std::set<taker> takers = seed();
    for (const auto& file : files) {
        tokens.push_back(tokenize(read_file(file.string())));
        learn_all(tokens.back(), takers);
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& t : tokens) grew = learn_wrappers(t, takers) || grew;
    }
    std::vector<call_name_use> found;
    for (size_t i = 0; i < files.size(); ++i)
        collect(tokens[i], takers, std::filesystem::relative(files[i], folder.parent_path()).string(), found);
    return found;
}
