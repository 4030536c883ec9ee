/*
 * Compiles wording rows from text into trees of segments, parts and values, and runs them against
 * records. The wording_row constructor parses a row's segments, test and declared values, then
 * validates them together, so a faulty row throws before it can be used. At run time applies
 * decides the test and compose builds the text, both evaluating values straight from the record
 * and throwing when a required element is absent. Apart from any record, reads uses the declared
 * values to list the text keys and service calls a row may need.
 */
#include "texts/history/row_language.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <utility>

#include "platform/error.h"
#include "texts/history/row_procedures.h"
#include "texts/history/row_services.h"

namespace history {

namespace {

using services::list_service;
using services::word_service;

// ---- compiled form ----

enum class value_kind { param, optional_param, owner, year, month, length, literal, sum, difference, product, sex,
                        prov, loyalty, love };

// A node of an expression tree that owns its operands. "(p1*2)" becomes a product whose operands
// are parameter 1 and literal 2.
struct value_expr {
    value_kind kind = value_kind::literal;
    int number = 0;                   // parameter number or literal
    std::vector<value_expr> operands;  // sum, difference and product: two; sex, prov, loyalty and love: one
};

using int_set = std::vector<std::pair<int, int>>;  // inclusive ranges

// One stretch of a computed key: the decimal form of value when that is set, otherwise the
// literal, which may be empty.
struct key_piece {
    std::string literal;
    std::optional<value_expr> value;
};

enum class part_kind { date, own_key, key, computed_key, number, title, person_title, rank, word, dynasty,
                       year_text, month_text, fixed_text };

// One item of a text segment; kind decides which of the other fields are filled. The parts of a
// segment are joined into a single string.
struct text_part {
    part_kind kind = part_kind::fixed_text;
    int digit = 0;                  // own_key
    std::string text;               // key and fixed_text
    std::vector<key_piece> key;     // computed_key
    std::vector<value_expr> args;   // number, title, person_title, rank, word, year_text, month_text
    bool tolerant = false;          // title and rank: sex code through dns::sex
    const word_service* word = nullptr;
};

enum class segment_kind { text, link, list, procedure };

// One entry of a row. A text or a link gives one piece of the result, while a list or a procedure
// may give several. The list and proc pointers are borrowed from their lookups and not deleted
// here.
struct segment {
    segment_kind kind = segment_kind::text;
    std::vector<text_part> parts;
    std::vector<value_expr> args;  // link: one; list: the service's arguments
    const list_service* list = nullptr;
    const procedure* proc = nullptr;
};

enum class compare { eq, ne, lt, le, gt, ge, in };

// One comparison of a test: set is used with "in", number with the other operators.
struct clause {
    value_expr value;
    compare op = compare::eq;
    int number = 0;
    int_set set;
};

// The values that one parameter may take, declared so that the key check can run without a record.
struct binding {
    int param = 0;
    int_set set;
};
using alternative = std::vector<binding>;

using conjunction = std::vector<clause>;

}  // namespace

// The parsed row. An empty test holds for any record, whether the row said "always", "else" or
// nothing; chosen keeps these three apart.
struct compiled_row {
    std::vector<segment> segments;
    wording_row::role chosen = wording_row::role::any_other;
    std::vector<conjunction> test;  // any of them, each of its clauses all
    std::vector<alternative> values;
};

namespace {

// ---- parser ----

class parser {
public:
    // Both arguments are held as views, so the row's text and its name must outlive the parser.
    parser(std::string_view text, std::string_view what) : text_(text), what_(what) {}

    [[noreturn]] void fail(const std::string& why) const {
        throw game_error("wording row " + std::string(what_) + ": " + why + " at \"" +
                         std::string(text_.substr(pos_)) + "\"");
    }
    // The cast matters for UTF-8 text, whose bytes above 127 may be negative as char, and isspace
    // is undefined for such values.
    void skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    bool done() {
        skip();
        return pos_ >= text_.size();
    }
    bool peek(char c) {
        skip();
        return pos_ < text_.size() && text_[pos_] == c;
    }
    bool take(char c) {
        if (!peek(c)) return false;
        ++pos_;
        return true;
    }
    // Matches a prefix, not a whole word, so where one symbol begins another the longer one has to
    // be tried first.
    bool take(std::string_view word) {
        skip();
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("expected '") + c + "'");
    }
    // Returns an empty string, having passed over blanks alone, when no letter, digit or
    // underscore follows; callers use that to tell a missing name from an unknown one.
    std::string identifier() {
        skip();
        size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }
    // There is no escape: the text ends at the next quote of the same kind, and blanks inside it
    // are kept.
    std::string quoted(char quote) {
        expect(quote);
        size_t end = text_.find(quote, pos_);
        if (end == std::string_view::npos) fail("unclosed quote");
        std::string s(text_.substr(pos_, end - pos_));
        pos_ = end + 1;
        return s;
    }
    int integer() {
        skip();
        bool negative = take('-');
        skip();
        size_t start = pos_;
        long long v = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            v = v * 10 + (text_[pos_] - '0');
            // Checked after each digit, so v cannot overflow however many digits follow, and the
            // result fits an int with either sign.
            if (v > 1000000000) fail("number too large");
            ++pos_;
        }
        if (start == pos_) fail("expected a number");
        return static_cast<int>(negative ? -v : v);
    }
    bool at_number() {
        skip();
        if (pos_ >= text_.size()) return false;
        char c = text_[pos_];
        if (std::isdigit(static_cast<unsigned char>(c))) return true;
        // A minus counts as the start of a number only with a digit right behind it.
        return c == '-' && pos_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_ + 1]));
    }

    // A value: a parameter, a record element, a number, sex(x), prov(x) or arithmetic in parentheses, where
    // products bind before sums and differences.
    value_expr value() {
        if (take('(')) {
            value_expr v = product();
            while (true) {
                value_kind op;
                if (take('+')) op = value_kind::sum;
                else if (take('-')) op = value_kind::difference;
                else break;
                // The tree grows to the left, so "(10-3-2)" is (10-3)-2 = 5. Operands come from
                // product, which makes "(p1+2*p2)" add p1 to the finished product.
                value_expr combined{op, 0, {std::move(v), product()}};
                v = std::move(combined);
            }
            expect(')');
            return v;
        }
        if (at_number()) return {value_kind::literal, integer(), {}};
        std::string name = identifier();
        // Requiring digits after the "p" lets "prov" fall through to the names below.
        if (name.size() > 1 && name[0] == 'p' && std::all_of(name.begin() + 1, name.end(), ::isdigit)) {
            int n = std::stoi(name.substr(1));
            if (n < 1 || n > 100) fail("no such parameter " + name);
            bool optional = take('?');
            // The question mark makes a parameter read as 0 when the record is too short for it,
            // where a plain one throws.
            return {optional ? value_kind::optional_param : value_kind::param, n, {}};
        }
        if (name == "owner") return {value_kind::owner, 0, {}};
        if (name == "year") return {value_kind::year, 0, {}};
        if (name == "month") return {value_kind::month, 0, {}};
        if (name == "len") return {value_kind::length, 0, {}};
        if (name == "sex" || name == "prov" || name == "lo" || name == "love") {
            expect('(');
            // The argument is a full value, so calls can nest and arithmetic can stand inside in
            // its own brackets, as in "sex((p1+1))".
            value_expr inner = value();
            expect(')');
            const value_kind kind = name == "sex"    ? value_kind::sex
                                    : name == "prov" ? value_kind::prov
                                    : name == "lo"   ? value_kind::loyalty
                                                     : value_kind::love;
            return {kind, 0, {std::move(inner)}};
        }
        fail(name.empty() ? "expected a value" : "unknown value " + name);
    }

    value_expr product() {
        value_expr v = value();
        while (take('*')) {
            value_expr combined{value_kind::product, 0, {std::move(v), value()}};
            v = std::move(combined);
        }
        return v;
    }

    // Reads "1..3,7" as the ranges 1 to 3 and 7 to 7. Both ends belong to a range, and one that
    // runs backwards is refused.
    int_set set() {
        int_set s;
        do {
            int a = integer();
            int b = a;
            if (take("..")) b = integer();
            if (b < a) fail("empty range");
            s.emplace_back(a, b);
        } while (take(','));
        return s;
    }

    std::vector<value_expr> arguments() {
        std::vector<value_expr> args;
        expect('(');
        // At least one value is required; empty brackets fail in value.
        do args.push_back(value());
        while (take(','));
        expect(')');
        return args;
    }

    text_part part() {
        text_part p;
        if (peek('"')) {
            p.kind = part_kind::key;
            p.text = quoted('"');
            return p;
        }
        if (peek('\'')) {
            p.kind = part_kind::fixed_text;
            p.text = quoted('\'');
            if (p.text.rfind("name", 0) == 0) fail("a fixed text may not begin with \"name\"");
            return p;
        }
        if (take('#')) {
            p.kind = part_kind::number;
            p.args.push_back(value());
            return p;
        }
        // A service may give several pieces, which could not be joined into the one string a text
        // segment makes.
        if (peek('[')) fail("a service's pieces must be a segment by themselves");
        std::string name = identifier();
        if (name == "D") {
            p.kind = part_kind::date;
        } else if (name.size() == 2 && name[0] == 'k' && std::isdigit(static_cast<unsigned char>(name[1]))) {
            // One digit, so a row can name its own keys k0 to k9.
            p.kind = part_kind::own_key;
            p.digit = name[1] - '0';
        } else if (name == "dname") {
            p.kind = part_kind::dynasty;
        } else if (name == "af") {
            p.kind = part_kind::computed_key;
            expect('(');
            do {
                key_piece piece;
                // A quoted piece is copied and anything else is evaluated: af("x"+p1) with p1 = 7
                // looks up "x7".
                if (peek('"')) piece.literal = quoted('"');
                else piece.value = value();
                p.key.push_back(std::move(piece));
            } while (take('+'));
            expect(')');
        } else if (name == "T" || name == "R") {
            p.kind = name == "T" ? part_kind::title : part_kind::rank;
            expect('(');
            p.args.push_back(value());
            // One argument asks for the title of a person; two give a title code and the person
            // whose sex selects its form. A rank has no short form and needs both.
            if (name == "T" && take(')')) {
                p.kind = part_kind::person_title;
                return p;
            }
            expect(',');
            p.args.push_back(value());
            // This star can mean "tolerant" because value stops before it: products are read
            // inside brackets of their own, so in "T(p2,p1*)" nothing is multiplied.
            p.tolerant = take('*');
            expect(')');
        } else if (name == "Y" || name == "M") {
            p.kind = name == "Y" ? part_kind::year_text : part_kind::month_text;
            p.args = arguments();
            if (p.args.size() != 1) fail(name + " takes one value");
        } else if (name == "L") {
            fail("a link must be a segment by itself");
        } else if (const word_service* w = services::find_word_service(name)) {
            p.kind = part_kind::word;
            p.word = w;
            p.args = arguments();
            if (p.args.size() != 1) fail(name + " takes one value");
        } else {
            fail(name.empty() ? "expected a part" : "unknown part " + name);
        }
        return p;
    }

    segment one_segment() {
        segment s;
        skip();
        // A look ahead: the name is read to see whether it is a link, and the position is put back
        // if not, so that part can read the same name again.
        size_t mark = pos_;
        if (identifier() == "L" && peek('(')) {
            s.kind = segment_kind::link;
            s.args = arguments();
            if (s.args.size() != 1) fail("L takes one value");
            return s;
        }
        pos_ = mark;
        if (take('@')) {
            std::string name = identifier();
            s.kind = segment_kind::procedure;
            s.proc = find_procedure(name);
            if (!s.proc) fail("unknown procedure " + name);
            return s;
        }
        if (take('[')) {
            std::string name = identifier();
            s.kind = segment_kind::list;
            s.list = services::find_list_service(name);
            if (!s.list) fail("unknown service " + name);
            s.args = arguments();
            // Checked while parsing, so compose can hand the evaluated arguments over without
            // counting them.
            if (static_cast<int>(s.args.size()) != s.list->arity)
                fail(name + " takes " + std::to_string(s.list->arity) + " values");
            expect(']');
            return s;
        }
        do s.parts.push_back(part());
        while (take('+'));
        return s;
    }

    std::vector<segment> segments() {
        std::vector<segment> out;
        // A semicolon promises another segment, so one at the end of the text fails with "expected
        // a part".
        do out.push_back(one_segment());
        while (take(';'));
        if (!done()) fail("unexpected text");
        return out;
    }

    // The clauses of a test, "&" within "|"; sets the row's role.
    std::vector<conjunction> test(wording_row::role& chosen) {
        std::vector<conjunction> out;
        chosen = wording_row::role::any_other;
        if (done()) return out;
        const size_t mark = pos_;
        const std::string word = identifier();
        // The two words give a role only when they stand alone; otherwise the position goes back
        // and the text is read as comparisons.
        if ((word == "else" || word == "always") && done()) {
            chosen = word == "else" ? wording_row::role::otherwise : wording_row::role::always;
            return out;
        }
        pos_ = mark;
        chosen = wording_row::role::tested;
        // "&" binds tighter than "|": "p1=1 & p2=2 | p3=3" becomes two conjunctions, the first
        // with two clauses.
        do out.push_back(clauses());
        while (take('|'));
        if (!done()) fail("unexpected text");
        return out;
    }

    conjunction clauses() {
        conjunction out;
        do {
            clause c;
            c.value = value();
            if (take("in")) {
                c.op = compare::in;
                c.set = set();
            } else {
                // The two-character operators go first because take matches prefixes: with "<"
                // tried earlier, "p1<=5" would leave "=5", which is no number.
                if (take("!=")) c.op = compare::ne;
                else if (take("<=")) c.op = compare::le;
                else if (take(">=")) c.op = compare::ge;
                else if (take('<')) c.op = compare::lt;
                else if (take('>')) c.op = compare::gt;
                else if (take('=')) c.op = compare::eq;
                else fail("expected a comparison");
                c.number = integer();
            }
            out.push_back(std::move(c));
        } while (take('&'));
        return out;
    }

    // Reads the declared values, alternatives split by "|" and bindings by ";".
    // "p1:1..3;p2:4|p1:9" says that p1 is 1 to 3 while p2 is 4, or that p1 is 9 with p2 unbound.
    // An empty text declares nothing.
    std::vector<alternative> values() {
        std::vector<alternative> out;
        if (done()) return out;
        do {
            alternative alt;
            do {
                std::string name = identifier();
                if (name.size() < 2 || name[0] != 'p' || !std::all_of(name.begin() + 1, name.end(), ::isdigit))
                    fail("expected a parameter");
                // Accepted and dropped: bindings are matched to parameters by number alone,
                // optional or not.
                take('?');
                expect(':');
                alt.push_back({std::stoi(name.substr(1)), set()});
            } while (take(';'));
            out.push_back(std::move(alt));
        } while (take('|'));
        if (!done()) fail("unexpected text");
        return out;
    }

private:
    std::string_view text_;
    std::string_view what_;
    size_t pos_ = 0;
};

// Names a row in error messages by its types and test, for example "12 to 14 (p1=3)".
std::string row_name(const row_source& s) {
    std::string name = std::to_string(s.first_type);
    if (s.last_type != s.first_type) name += " to " + std::to_string(s.last_type);
    if (!s.test.empty()) name += " (" + std::string(s.test) + ")";
    return name;
}

// ---- evaluation ----

int element(historyview record, size_t index) {
    if (index >= record.size())
        throw game_error("wording record of " + std::to_string(record.size()) + " elements has no element " +
                         std::to_string(index));
    return record[index];
}

int evaluate(const value_expr& v, historyview record) {
    switch (v.kind) {
        // Owner, year, month and type fill elements 0 to 3, so p1 is element 4 and pN is element N
        // + 3.
        case value_kind::param: return element(record, static_cast<size_t>(v.number) + 3);
        case value_kind::optional_param:
            return static_cast<size_t>(v.number) + 3 < record.size() ? record[static_cast<size_t>(v.number) + 3]
                                                                      : 0;
        case value_kind::owner: return element(record, 0);
        case value_kind::year: return element(record, 1);
        case value_kind::month: return element(record, 2);
        case value_kind::length: return static_cast<int>(record.size());
        case value_kind::literal: return v.number;
        case value_kind::sum:
        case value_kind::difference:
        case value_kind::product: {
            // Record values are bad data when their arithmetic leaves the int range.
            const long long a = evaluate(v.operands[0], record);
            const long long b = evaluate(v.operands[1], record);
            // Both operands are ints, so even their product fits a long long and the range check
            // sees the true result: 50000 * 50000 = 2500000000 is above INT_MAX and throws instead
            // of wrapping.
            const long long r = v.kind == value_kind::sum ? a + b : v.kind == value_kind::difference ? a - b : a * b;
            if (r < INT_MIN || r > INT_MAX)
                throw game_error("history record value " + std::to_string(r) + " is outside the int range");
            return static_cast<int>(r);
        }
        case value_kind::sex: return services::tolerant_sex(evaluate(v.operands[0], record));
        case value_kind::prov: return services::home_province(evaluate(v.operands[0], record));
        // Feelings are those of element 0 toward the given person; in a gossip record recast to
        // this form, that element is the teller.
        case value_kind::loyalty: return services::loyalty(element(record, 0), evaluate(v.operands[0], record));
        case value_kind::love: return services::love(element(record, 0), evaluate(v.operands[0], record));
    }
    return 0;
}

bool in_set(int x, const int_set& set) {
    for (auto [a, b] : set)
        if (x >= a && x <= b) return true;
    return false;
}

bool holds(const clause& c, historyview record) {
    int x = evaluate(c.value, record);
    switch (c.op) {
        case compare::eq: return x == c.number;
        case compare::ne: return x != c.number;
        case compare::lt: return x < c.number;
        case compare::le: return x <= c.number;
        case compare::gt: return x > c.number;
        case compare::ge: return x >= c.number;
        case compare::in: return in_set(x, c.set);
    }
    return false;
}

// The digit comes last: type 12 with k3 gives "eventt123".
std::string own_key(int type, int digit) { return "eventt" + std::to_string(type) + std::to_string(digit); }

// Titles and ranks keep the code in their first argument and the person in the second; the star in
// the row picks which of the two sex lookups is used.
int sex_for(const text_part& p, historyview record) {
    int id = evaluate(p.args[1], record);
    return p.tolerant ? services::tolerant_sex(id) : services::strict_sex(id);
}

std::string part_text(const text_part& p, historyview record) {
    switch (p.kind) {
        case part_kind::date:
            return services::year_text(element(record, 1)) + services::month_text(element(record, 2));
        // The type is taken from the record and not from the row, so a row covering several types
        // reads the keys of the type at hand.
        case part_kind::own_key: return services::text(own_key(element(record, 3), p.digit));
        case part_kind::key: return services::text(p.text);
        case part_kind::computed_key: {
            std::string key;
            for (const key_piece& piece : p.key)
                key += piece.value ? std::to_string(evaluate(*piece.value, record)) : piece.literal;
            return services::text(key);
        }
        case part_kind::number: return std::to_string(evaluate(p.args[0], record));
        case part_kind::title: {
            int code = evaluate(p.args[0], record);
            return services::title(code, sex_for(p, record));
        }
        case part_kind::person_title: return services::person_title(evaluate(p.args[0], record));
        case part_kind::rank: {
            int code = evaluate(p.args[0], record);
            return services::rank(code, sex_for(p, record));
        }
        case part_kind::word: return p.word->text(evaluate(p.args[0], record));
        case part_kind::dynasty: return services::dynasty_name();
        case part_kind::year_text: return services::year_text(evaluate(p.args[0], record));
        case part_kind::month_text: return services::month_text(evaluate(p.args[0], record));
        case part_kind::fixed_text: return p.text;
    }
    return {};
}

// ---- the key check: the values a row's key parts can take ----

// Values of v under one declared alternative: bound parameters take their declared values, an unbound
// optional parameter reads 0, sex codes are 3 and 4, home provinces 0 to 9.
std::vector<int> possible(const value_expr& v, const alternative& alt, const std::string& row) {
    switch (v.kind) {
        case value_kind::param:
        case value_kind::optional_param: {
            for (const binding& b : alt)
                if (b.param == v.number) {
                    std::vector<int> out;
                    for (auto [a, z] : b.set)
                        for (int x = a; x <= z; ++x) out.push_back(x);
                    return out;
                }
            // The same 0 that evaluate gives for a missing optional parameter. Once an alternative
            // binds the parameter, its declared values alone count, and 0 has to be declared too
            // if it can occur.
            if (v.kind == value_kind::optional_param) return {0};
            throw game_error("wording row " + row + ": no values declared for p" + std::to_string(v.number));
        }
        case value_kind::literal: return {v.number};
        case value_kind::sum:
        case value_kind::difference:
        case value_kind::product: {
            // Pairs each value of one side with each of the other, repeats included: with p1 and
            // p2 both 1 to 2, "(p1+p2)" gives 2, 3, 3, 4.
            std::vector<int> out;
            for (int a : possible(v.operands[0], alt, row))
                for (int b : possible(v.operands[1], alt, row))
                    out.push_back(v.kind == value_kind::sum ? a + b : v.kind == value_kind::difference ? a - b : a * b);
            return out;
        }
        case value_kind::sex: return {3, 4};
        case value_kind::prov: return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        default:
            // A second guard: validate refuses such values in keys when the row is built.
            throw game_error("wording row " + row + ": a key may not depend on the owner, date, length or feelings");
    }
}

// Calls f with every combination of the values of the expressions chosen by mask (the others read -1).
template <typename F>
void each_combination(const std::vector<value_expr>& exprs, unsigned mask, const alternative& alt,
                      const std::string& row, F&& f) {
    // An argument outside the mask gets the single choice -1, so it does not multiply the
    // combinations. With mask 1, p1 declared as 5 to 6 and a second argument, f sees (5,-1) and
    // (6,-1).
    std::vector<std::vector<int>> choices;
    for (size_t i = 0; i < exprs.size(); ++i)
        choices.push_back((mask >> i) & 1u ? possible(exprs[i], alt, row) : std::vector<int>{-1});
    std::vector<int> current(exprs.size());
    // The lambda receives itself as an argument because it cannot name itself. Depth i fixes
    // argument i, and f is called once all are fixed.
    auto walk = [&](auto&& self, size_t i) -> void {
        if (i == exprs.size()) {
            f(current);
            return;
        }
        for (int x : choices[i]) {
            current[i] = x;
            self(self, i + 1);
        }
    };
    walk(walk, 0);
}

// Writes a call as it appears in probe names and errors, such as "repjob(7,3)".
std::string call_text(std::string_view name, const std::vector<int>& args) {
    std::string s(name);
    s += '(';
    for (size_t i = 0; i < args.size(); ++i) s += (i ? "," : "") + std::to_string(args[i]);
    return s + ')';
}

void add_date_keys(row_reads& out) {
    for (std::string_view k : services::date_keys()) out.keys.emplace(k);
}

// Adds what one part can read under one alternative. Keys known by name go into a set, while calls
// whose keys depend on their value become probes, which are recorded here and run by whoever holds
// them.
void collect_part(const text_part& p, int type, const alternative& alt, const std::string& row, row_reads& out) {
    switch (p.kind) {
        case part_kind::date:
        case part_kind::year_text:
        case part_kind::month_text: add_date_keys(out); break;
        case part_kind::own_key: out.keys.insert(own_key(type, p.digit)); break;
        case part_kind::key: out.keys.insert(p.text); break;
        case part_kind::computed_key: {
            // Starts from one empty key so that the first piece has something to extend. "x"
            // followed by p1 declared as 1 to 2 goes from "" to "x", then to "x1" and "x2".
            std::vector<std::string> keys{""};
            for (const key_piece& piece : p.key) {
                std::vector<std::string> next;
                for (const std::string& k : keys) {
                    if (!piece.value) next.push_back(k + piece.literal);
                    else
                        for (int x : possible(*piece.value, alt, row)) next.push_back(k + std::to_string(x));
                }
                keys = std::move(next);
            }
            out.keys.insert(keys.begin(), keys.end());
            break;
        }
        case part_kind::rank:
            // The person is unknown without a record, so each possible code is probed with both
            // sex codes.
            for (int code : possible(p.args[0], alt, row))
                for (int sex : {3, 4})
                    out.probes.push_back({call_text("repjob", {code, sex}), [code, sex] { services::rank(code, sex); }});
            break;
        case part_kind::word:
            for (std::string_view k : p.word->keys) out.keys.emplace(k);
            // The fixed keys of a word are listed in any case; a word whose keys depend on its
            // argument also gets one probe per possible value.
            if (p.word->keys_follow_value)
                for (int x : possible(p.args[0], alt, row)) {
                    // The probe captures copies of the function and the value, so it does not
                    // depend on this part or loop still being there when it runs.
                    auto fn = p.word->text;
                    out.probes.push_back({call_text(p.word->name, {x}), [fn, x] { fn(x); }});
                }
            break;
        default: break;  // titles never fail; numbers, names and fixed texts read no key
    }
}

void collect_segment(const segment& s, int type, const alternative& alt, const std::string& row, row_reads& out) {
    if (s.kind == segment_kind::text) {
        for (const text_part& p : s.parts) collect_part(p, type, alt, row, out);
    } else if (s.kind == segment_kind::procedure) {
        for (std::string_view k : s.proc->keys) out.keys.emplace(k);
    } else if (s.kind == segment_kind::list) {
        const list_service* service = s.list;
        each_combination(s.args, service->key_args, alt, row, [&](const std::vector<int>& args) {
            // The arguments are captured by value because each_combination reuses one vector for
            // all its calls. A missing result throws, as it would in compose.
            out.probes.push_back({call_text(service->name, args), [service, args] {
                                      if (!service->pieces(args))
                                          throw game_error(std::string(service->name) + " gives no pieces");
                                  }});
        });
    }
}

// The parameters whose values choose keys, to check them against the declared values.
void key_params(const value_expr& v, std::set<int>& params, bool& unenumerable) {
    switch (v.kind) {
        case value_kind::param: params.insert(v.number); break;
        // The minus sign marks the parameter as optional within the same set, so p3 and "p3?" are
        // kept as 3 and -3 and can both be present.
        case value_kind::optional_param: params.insert(-v.number); break;  // optional: may stay unbound
        case value_kind::owner:
        case value_kind::year:
        case value_kind::month:
        case value_kind::length:
        case value_kind::loyalty:
        case value_kind::love: unenumerable = true; break;
        // The search stops here, so a parameter used in a key only through sex(p1) or prov(p1)
        // needs no declared values, and declaring some is refused as unread.
        case value_kind::sex:
        case value_kind::prov: break;  // sex codes and home provinces are known without declared values
        default:
            // Arithmetic passes the search on to its operands; a literal has none and adds
            // nothing.
            for (const value_expr& o : v.operands) key_params(o, params, unenumerable);
    }
}

// Checks what parsing one text alone cannot show: the type range, the shape of the result, and
// that the declared values and the parameters read by keys match in both directions.
void validate(const compiled_row& row, const row_source& source, const std::string& name) {
    if (source.first_type < 0 || source.last_type > 914 || source.first_type > source.last_type)
        throw game_error("wording row " + name + ": types outside 0 to 914");
    if (row.segments.size() == 1 && row.segments[0].kind == segment_kind::link)
        throw game_error("wording row " + name + ": a single piece must be a text");
    std::set<int> params;
    bool unenumerable = false;
    for (const segment& s : row.segments) {
        if (s.kind == segment_kind::list) {
            // Bit i of key_args tells whether argument i influences which keys the service reads;
            // the other arguments need no declared values.
            for (size_t i = 0; i < s.args.size(); ++i)
                if ((s.list->key_args >> i) & 1u) key_params(s.args[i], params, unenumerable);
        }
        for (const text_part& p : s.parts) {
            if (p.kind == part_kind::computed_key)
                for (const key_piece& piece : p.key)
                    if (piece.value) key_params(*piece.value, params, unenumerable);
            // The first argument alone is followed, as the second merely supplies a sex code, and
            // both codes are probed anyway.
            if (p.kind == part_kind::rank) key_params(p.args[0], params, unenumerable);
            if (p.kind == part_kind::word && p.word->keys_follow_value) key_params(p.args[0], params, unenumerable);
        }
    }
    if (unenumerable)
        throw game_error("wording row " + name + ": a key may not depend on the owner, date, length or feelings");
    // No declared values count as one alternative that binds nothing, so the loop still runs once
    // and catches a required parameter left undeclared.
    std::vector<alternative> alts = row.values.empty() ? std::vector<alternative>{{}} : row.values;
    for (const alternative& alt : alts) {
        for (int p : params) {
            // An optional parameter may stay unbound, since it then reads as 0.
            if (p < 0) continue;
            bool bound = false;
            for (const binding& b : alt) bound = bound || b.param == p;
            if (!bound)
                throw game_error("wording row " + name + ": no values declared for p" + std::to_string(p) +
                                 ", which a key reads");
        }
        // The reverse check: a binding no key reads is refused, which catches a wrong parameter
        // number in the declaration.
        for (const binding& b : alt)
            if (!params.count(b.param) && !params.count(-b.param))
                throw game_error("wording row " + name + ": values declared for p" + std::to_string(b.param) +
                                 ", which no key reads");
    }
}

}  // namespace

// The name is built first because the three parsers view it for their messages. Validation comes
// last, as it compares the segments with the declared values.
wording_row::wording_row(const row_source& source) : source_(source), row_(std::make_unique<compiled_row>()) {
    std::string name = row_name(source);
    row_->segments = parser(source.segments, name).segments();
    row_->test = parser(source.test, name).test(row_->chosen);
    row_->values = parser(source.values, name).values();
    validate(*row_, source, name);
}

// These members are defined where compiled_row is complete, which the unique_ptr needs in order to
// delete it.
wording_row::~wording_row() = default;
wording_row::wording_row(wording_row&&) noexcept = default;
wording_row& wording_row::operator=(wording_row&&) noexcept = default;

wording_row::role wording_row::chosen() const { return row_->chosen; }

bool wording_row::applies(historyview record) const {
    // Rows without comparisons accept any record, so an "else" row has to be asked after the
    // tested rows of its type.
    if (row_->test.empty()) return true;
    for (const conjunction& all : row_->test) {
        bool held = true;
        // Clause order can guard a read: in "len>6 & p3=1" a record of five elements fails the
        // first clause, so p3, element 6, is not asked for and does not throw.
        for (const clause& c : all)
            if (!holds(c, record)) {
                held = false;  // its later clauses are not read
                break;
            }
        if (held) return true;
    }
    return false;
}

// Builds the pieces in row order. The result can be longer than the list of segments, because
// lists and procedures may add several pieces. An exception on the way discards what was built so
// far.
textsegments wording_row::compose(historyview record) const {
    textsegments out;
    for (const segment& s : row_->segments) {
        switch (s.kind) {
            case segment_kind::text: {
                std::string piece;
                for (const text_part& p : s.parts) piece += part_text(p, record);
                // Pushed even when the string is empty, so a text segment keeps its place among
                // the pieces.
                out.push_back(std::move(piece));
                break;
            }
            case segment_kind::link: out.push_back(link_piece(evaluate(s.args[0], record))); break;
            case segment_kind::list: {
                std::vector<int> args;
                args.reserve(s.args.size());
                for (const value_expr& v : s.args) args.push_back(evaluate(v, record));
                std::optional<textsegments> pieces = s.list->pieces(args);
                // A service without a result fails the whole row; leaving its pieces out would
                // give a text with a gap.
                if (!pieces) throw game_error(call_text(s.list->name, args) + " gives no pieces");
                for (std::string& piece : *pieces) out.push_back(std::move(piece));
                break;
            }
            // A procedure gets the record itself and the pieces built so far, and writes to that
            // same vector.
            case segment_kind::procedure: s.proc->run(record, out); break;
        }
    }
    return out;
}

// Gathers the reads of one type over all alternatives. The type is passed in because a row may
// cover a range and its own keys differ from type to type.
row_reads wording_row::reads(int type) const {
    row_reads out;
    std::string name = row_name(source_);
    std::vector<alternative> alts = row_->values.empty() ? std::vector<alternative>{{}} : row_->values;
    for (const alternative& alt : alts)
        for (const segment& s : row_->segments) collect_segment(s, type, alt, name, out);
    return out;
}

}  // namespace history
