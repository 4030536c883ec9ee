#include "text_key_scan.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

struct token {
    enum kind_t { identifier, literal, punct } kind;
    std::string text;  // identifier name, literal content (escapes kept as written), or punctuation
    int line;
};

bool ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// C++ tokens of a source text, comments dropped. Precise enough for lookups; not a compiler.
std::vector<token> tokenize(const std::string& s) {
    std::vector<token> out;
    int line = 1;
    size_t i = 0;
    const size_t n = s.size();
    auto count_lines = [&](size_t from, size_t to) {
        line += static_cast<int>(std::count(s.begin() + static_cast<long>(from), s.begin() + static_cast<long>(to), '\n'));
    };
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const size_t end = s.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? n : end + 2;
            count_lines(i, stop);
            i = stop;
        } else if (c == '"' || (c == 'R' && i + 1 < n && s[i + 1] == '"')) {
            const int at = line;
            if (c == 'R') {
                // Raw string R"delim( ... )delim".
                const size_t open = s.find('(', i + 2);
                if (open == std::string::npos) break;
                const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
                const size_t end = s.find(close, open + 1);
                const size_t stop = end == std::string::npos ? n : end + close.size();
                out.push_back({token::literal, s.substr(open + 1, (end == std::string::npos ? n : end) - open - 1), at});
                count_lines(i, stop);
                i = stop;
                continue;
            }
            std::string text;
            for (++i; i < n && s[i] != '"' && s[i] != '\n'; ++i) {
                if (s[i] == '\\' && i + 1 < n) text += s[i++];
                text += s[i];
            }
            ++i;
            out.push_back({token::literal, text, at});
        } else if (c == '\'') {
            // Character literal; a quote inside a number (1'000) is handled with the number below.
            for (++i; i < n && s[i] != '\'' && s[i] != '\n'; ++i)
                if (s[i] == '\\') ++i;
            ++i;
            out.push_back({token::punct, "'c'", line});
        } else if (ident_start(c)) {
            const size_t start = i;
            while (i < n && ident_char(s[i])) ++i;
            std::string word = s.substr(start, i - start);
            // Encoding prefixes of string literals (u8"x", L"x", u8R"(x)") belong to the literal.
            if (i < n && (s[i] == '"' || (s[i] == 'R' && i + 1 < n && s[i + 1] == '"')) &&
                (word == "u8" || word == "u" || word == "U" || word == "L"))
                continue;
            if (i < n && s[i] == '"' && (word == "u8R" || word == "uR" || word == "UR" || word == "LR")) {
                i -= 1;  // leave the R for the raw-string branch
                continue;
            }
            out.push_back({token::identifier, word, line});
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            while (i < n && (ident_char(s[i]) || s[i] == '.' || s[i] == '\'')) ++i;
            out.push_back({token::punct, "0", line});
        } else if ((c == ':' || c == '-') && i + 1 < n && s[i + 1] == (c == ':' ? ':' : '>')) {
            out.push_back({token::punct, s.substr(i, 2), line});
            i += 2;
        } else {
            out.push_back({token::punct, std::string(1, c), line});
            ++i;
        }
    }
    return out;
}

bool is(const std::vector<token>& t, size_t k, const char* text) {
    return k < t.size() && t[k].kind != token::literal && t[k].text == text;
}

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

struct literal_use {
    std::string key;
    bool prefix;
    int line;
};

// One argument starting at token a: the literals read as keys (see text_key_scan.h), and where it ends (the ','
// or closing bracket after it). A leading identifier is kept in `name` with whether `+` follows it, for wrappers.
struct argument {
    std::vector<literal_use> literals;
    size_t end = 0;
    std::string name;  // the argument is exactly this identifier (or starts with it and a '+' follows)
    bool name_prefix = false;
};

argument read_argument(const std::vector<token>& t, size_t a) {
    argument arg;
    const size_t first = a;
    int depth = 0;
    size_t before = 0;  // previous token at the argument's level; 0 while at the argument's start
    for (; a < t.size(); ++a) {
        const token& tok = t[a];
        if (tok.kind == token::punct && (tok.text == "(" || tok.text == "[" || tok.text == "{")) {
            ++depth;
            continue;
        }
        if (tok.kind == token::punct && (tok.text == ")" || tok.text == "]" || tok.text == "}")) {
            if (depth-- == 0) break;
            continue;
        }
        if (depth > 0) continue;
        if (tok.kind == token::punct && tok.text == ",") break;
        if (tok.kind == token::literal) {
            // Adjacent literals are one literal.
            std::string key = tok.text;
            while (a + 1 < t.size() && t[a + 1].kind == token::literal) key += t[++a].text;
            const bool starts = before == 0 || is(t, before, "?") || is(t, before, ":");
            const bool ends = a + 1 >= t.size() || is(t, a + 1, ")") || is(t, a + 1, "]") || is(t, a + 1, ",") ||
                              is(t, a + 1, ":");
            if (starts && ends) arg.literals.push_back({key, false, tok.line});
            if (starts && is(t, a + 1, "+")) arg.literals.push_back({key, true, tok.line});
        }
        before = a;
    }
    arg.end = a;
    if (first < t.size() && t[first].kind == token::identifier) {
        const bool alone = first + 1 == a;
        if (alone || is(t, first + 1, "+")) {
            arg.name = t[first].text;
            arg.name_prefix = !alone;
        }
    }
    return arg;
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
    // The brace that opens the enclosing body.
    int depth = 0;
    size_t b = k;
    while (b-- > 0) {
        if (is(t, b, "}")) ++depth;
        if (is(t, b, "{") && depth-- == 0) break;
    }
    if (b == static_cast<size_t>(-1)) return false;
    size_t close = b;
    while (close-- > 0 && t[close].kind == token::identifier &&
           (t[close].text == "const" || t[close].text == "noexcept" || t[close].text == "override")) {
    }
    if (close == static_cast<size_t>(-1) || !is(t, close, ")")) return false;
    size_t open = close;
    for (int d = 0; open-- > 0;) {
        if (is(t, open, ")")) ++d;
        if (is(t, open, "(") && d-- == 0) break;
    }
    if (open == 0 || open == static_cast<size_t>(-1)) return false;
    std::string function;
    if (t[open - 1].kind == token::identifier) {
        function = t[open - 1].text;
    } else if (is(t, open - 1, "]")) {
        // A named lambda: auto NAME = [captures](parameters) { ... }
        size_t capture = open - 1;
        while (capture-- > 0 && !is(t, capture, "[")) {
        }
        if (capture < 2 || capture == static_cast<size_t>(-1) || !is(t, capture - 1, "=") ||
            t[capture - 2].kind != token::identifier)
            return false;
        function = t[capture - 2].text;
    } else {
        return false;
    }
    // Parameters: split at the commas of the list's own level; a parameter's name is its last identifier
    // before any default.
    size_t count = 0, defaults = 0, index = 0;
    bool found = false, in_default = false, empty = true;
    std::string last;
    auto end_parameter = [&] {
        if (empty) return;
        if (last == key.name) {
            index = count;
            found = true;
        }
        ++count;
        last.clear();
        in_default = false;
        empty = true;
    };
    int d = 0;
    for (size_t p = open + 1; p < close; ++p) {
        if (is(t, p, "(") || is(t, p, "<") || is(t, p, "[") || is(t, p, "{")) ++d;
        if (is(t, p, ")") || is(t, p, ">") || is(t, p, "]") || is(t, p, "}")) --d;
        if (d == 0 && is(t, p, ",")) {
            end_parameter();
            continue;
        }
        empty = false;
        if (d == 0 && is(t, p, "=")) {
            in_default = true;
            ++defaults;
        }
        if (!in_default && t[p].kind == token::identifier) last = t[p].text;
    }
    end_parameter();
    if (!found) return false;
    out = {function, count - defaults, count, index, key.name_prefix};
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
                for (size_t a = k + 2; a < t.size() && !(args.empty() && is(t, a, ")"));) {
                    args.push_back(read_argument(t, a));
                    a = args.back().end;
                    if (!is(t, a, ",")) break;
                    ++a;
                }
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

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<text_key_use> scan_text_keys(const std::string& source, const std::string& name) {
    return scan_tokens(tokenize(source), {}, name);
}

std::vector<text_key_use> scan_text_keys_in(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::vector<token>> tokens;
    for (const auto& file : files) tokens.push_back(tokenize(read_file(file)));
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
