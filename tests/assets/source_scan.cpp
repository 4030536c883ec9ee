/*
 * Turns C++ source text into a flat token list and answers lookups on that list by index. The text
 * comes from read_file, the paths from source_files, and tokenize makes the tokens on which the
 * other functions work. read_arguments walks a call forwards, handing each start to read_argument
 * and going on from the end it reports; enclosing_parameter walks backwards from a use to the
 * parameter list around it. Nothing is shared between calls but the token list, which stays
 * unchanged, so indexes into it remain valid throughout a scan.
 */
#include "source_scan.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace source_scan {
namespace {

// The cast matters: std::isalpha and its kin are undefined for a negative char, which a byte of
// 0x80 or above can be.
bool ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

// C++ tokens of a source text, comments dropped. Precise enough for lookups; not a compiler.
std::vector<token> tokenize(const std::string& s) {
    std::vector<token> out;
    int line = 1;
    size_t i = 0;
    const size_t n = s.size();
    // Adds the newlines in [from, to). Needed wherever i jumps over a stretch that may span lines;
    // the character-wise branches count their own.
    auto count_lines = [&](size_t from, size_t to) {
        line += static_cast<int>(std::count(s.begin() + static_cast<long>(from), s.begin() + static_cast<long>(to), '\n'));
    };
    // The order of the branches carries meaning: comments go first, so a quote inside one opens no
    // literal, and strings go before identifiers, so the R of a raw string is not taken for a
    // word.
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
            // A literal that spans lines is reported at the line where it opens.
            const int at = line;
            if (c == 'R') {
                // Raw string R"delim( ... )delim".
                const size_t open = s.find('(', i + 2);
                // With no opening parenthesis left the raw string cannot be delimited, so scanning
                // ends and the tokens found so far are the answer.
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
                // Copies the backslash and lets the next statement copy the character after it, so
                // \" does not end the literal. The text keeps its source spelling, escapes
                // undecoded.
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
            // The value is dropped. The loop above also takes suffixes, hex digits and separators,
            // so 1'000 is one token and its quote opens no character literal.
            out.push_back({token::punct, "0", line});
        } else if ((c == ':' || c == '-') && i + 1 < n && s[i + 1] == (c == ':' ? ':' : '>')) {
            // Joined so that a lone ":" can be read as the colon of ?: and the ">" of "->" does
            // not close a template list in enclosing_parameter.
            out.push_back({token::punct, s.substr(i, 2), line});
            i += 2;
        } else {
            out.push_back({token::punct, std::string(1, c), line});
            ++i;
        }
    }
    return out;
}

// An index past the end answers false, so callers may look ahead unchecked. A literal never
// matches, so the string "(" is no bracket.
bool is(const std::vector<token>& t, size_t k, const char* text) {
    return k < t.size() && t[k].kind != token::literal && t[k].text == text;
}

// Reads the argument that starts at token a. It ends at a comma of its own level, at the bracket
// that closes the surrounding list, or at the end of the tokens; end is the index of that stop,
// not the one after it.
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
        // Whatever stands inside nested brackets belongs to an inner call or list, so its literals
        // are not reported here.
        if (depth > 0) continue;
        if (tok.kind == token::punct && tok.text == ",") break;
        if (tok.kind == token::literal) {
            // Adjacent literals are one literal.
            std::string key = tok.text;
            while (a + 1 < t.size() && t[a + 1].kind == token::literal) key += t[++a].text;
            // A literal counts only as the whole argument or a whole branch of ?:. In cond ? "a" :
            // "b" both are found; in x == "a" ? y : z the token before "a" is "=", so it is passed
            // over. One that starts so but is followed by "+" is recorded as a prefix.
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
        // The name is set for func alone and, marked as a prefix, for func + something;
        // std::move(func) starts with std followed by "::" and yields none.
        const bool alone = first + 1 == a;
        if (alone || is(t, first + 1, "+")) {
            arg.name = t[first].text;
            arg.name_prefix = !alone;
        }
    }
    return arg;
}

bool enclosing_parameter(const std::vector<token>& t, size_t k, const std::string& name, parameter_of& out) {
    // The brace that opens the enclosing body.
    int depth = 0;
    // Only the innermost open brace before k is tried. For a use inside an if block the function
    // found can be "if" itself, which learn_wrappers drops as a keyword.
    size_t b = k;
    while (b-- > 0) {
        if (is(t, b, "}")) ++depth;
        if (is(t, b, "{") && depth-- == 0) break;
    }
    // b-- wraps to the largest size_t when the loop runs out of tokens; the same test guards
    // close, open and capture below.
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
        // The test for capture < 2 keeps capture - 2 in range. A lambda not introduced by NAME =
        // has no name to learn, so the answer is false.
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
        // An empty list thus counts no parameter.
        if (empty) return;
        if (last == name) {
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
        // Angle brackets count as nesting here, so the comma in std::map<int, int> does not split
        // a parameter.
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
    // Required is the total less the defaults: for later(int when, const std::string& func = "")
    // and the name func this gives required 1, total 2, index 1. out is left untouched on each
    // false answer.
    out = {function, count - defaults, count, index};
    return true;
}

// Despite its name, open is the index just after the opening parenthesis; callers pass k + 2 for a
// function name at k.
std::vector<argument> read_arguments(const std::vector<token>& t, size_t open) {
    std::vector<argument> args;
    // A closing parenthesis right at the start means a call without arguments, which gives an
    // empty list instead of one empty argument.
    for (size_t a = open; a < t.size() && !(args.empty() && is(t, a, ")"));) {
        args.push_back(read_argument(t, a));
        a = args.back().end;
        if (!is(t, a, ",")) break;
        ++a;
    }
    return args;
}

std::vector<std::filesystem::path> source_files(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting keeps the order of the scan and its
    // findings stable.
    std::sort(files.begin(), files.end());
    return files;
}

// A file that cannot be opened gives an empty string, the same as an empty file, and so no tokens.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace source_scan
