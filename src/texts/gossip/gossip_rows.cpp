/*
 * Parses gossip rows into comparisons and pieces, then evaluates them against a record and its
 * teller. The table parses its source rows first and indexes them by type afterwards. A caller
 * walks the rows of one type in order and composes the first that applies; the order matters
 * because an "else" row, like an "always" row, answers true without looking at anything. A faulty
 * row throws while the table is being built, a short record when the missing element is read.
 */
#include "texts/gossip/gossip_rows.h"

#include <string>

#include "platform/error.h"
#include "texts/history/row_services.h"
#include "world/dns.h"
#include "world/names.h"
#include "world/person.h"

namespace gossip_rows {

namespace {

constexpr int last_type = 162;

// Record element of person X (A, B, C); a record too short for it fails.
int person_of(const std::vector<int>& record, int element) {
    // The letters stand for elements 2, 3 and 4, so a record of four elements serves A and B but
    // fails as soon as C is read.
    if (static_cast<size_t>(element) >= record.size())
        throw game_error("gossip record of " + std::to_string(record.size()) + " elements lacks element " +
                         std::to_string(element));
    return record[static_cast<size_t>(element)];
}

enum class piece_kind { key, literal, title, word, stype };

// One compiled item of a text segment. The kind decides which other fields count: text for keys
// and literals, element for the kinds that name a person, word for kin words alone.
struct piece {
    piece_kind kind;
    std::string text;  // the key or the literal
    int element = 0;   // the person's record element
    const history::services::word_service* word = nullptr;
};

// Either a link, with its element set and no pieces, or a text made by joining the pieces without
// a space between them.
struct segment {
    bool link = false;
    int element = 0;  // the linked person
    std::vector<piece> pieces;
};

struct comparison {
    bool love = false;  // love(X), else lo(X)
    int element = 2;
    std::string op;
    int value = 0;
};

}  // namespace

struct compiled_row {
    enum class test_kind { always, otherwise, compare } kind = test_kind::always;
    // Read for comparisons alone: true when one of them is enough, false when all must hold.
    bool join_or = true;
    std::vector<comparison> tests;
    std::vector<segment> segments;
};

namespace {

[[noreturn]] void fault(const row_source& s, const std::string& what) {
    throw game_error("gossip wording of type " + std::to_string(s.type) + ": " + what);
}

// Strips plain spaces, not tabs or line breaks.
std::string trim(std::string_view text) {
    size_t a = 0, b = text.size();
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    return std::string(text.substr(a, b - a));
}

// Cuts at each separator, even one inside quotes, so a literal can hold neither "+" nor "·". Empty
// parts are kept: "a++b" gives "a", "" and "b", and the empty one is later refused as an
// unreadable piece.
std::vector<std::string> split(std::string_view text, std::string_view by) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = text.find(by, start)) != std::string_view::npos; start = at + by.size())
        out.push_back(trim(text.substr(start, at - start)));
    out.push_back(trim(text.substr(start)));
    return out;
}

int element_of(const row_source& s, std::string_view name) {
    if (name == "A") return 2;
    if (name == "B") return 3;
    if (name == "C") return 4;
    fault(s, "unknown person \"" + std::string(name) + "\"");
}

// "name(X)" -> the element of X, when text has that form.
bool call_of(const row_source& s, const std::string& text, std::string_view name, int& element) {
    // The three extra characters are the two brackets and a one-letter person, so "T(A)" has
    // length 1 + 3. A text of another shape gives false, while the right shape with an unknown
    // letter is a fault.
    if (text.size() != name.size() + 3 || text.compare(0, name.size(), name) != 0 || text[name.size()] != '(' ||
        text.back() != ')')
        return false;
    element = element_of(s, std::string_view(text).substr(name.size() + 1, 1));
    return true;
}

bool is_key(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// The kin words the history wordings share, and the one only gossip uses.
const history::services::word_service* find_word(std::string_view name) {
    static const history::services::word_service erxi{"erxi", dns::erxi, {"srela70", "srela71"}, false};
    return name == erxi.name ? &erxi : history::services::find_word_service(name);
}

piece parse_piece(const row_source& s, const std::string& text) {
    piece p{piece_kind::key, {}};
    // The length test keeps a lone quote mark from being taken as both the opening and the closing
    // one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        p.kind = piece_kind::literal;
        p.text = text.substr(1, text.size() - 2);
        return p;
    }
    if (call_of(s, text, "T", p.element)) {
        p.kind = piece_kind::title;
        return p;
    }
    if (call_of(s, text, "stype", p.element)) {
        p.kind = piece_kind::stype;
        return p;
    }
    for (std::string_view name : {"ta", "nver", "erxi", "qizi", "weihunqi", "renamel"})
        if (call_of(s, text, name, p.element)) {
            p.kind = piece_kind::word;
            p.word = find_word(name);
            if (!p.word) fault(s, "no word service " + std::string(name));
            return p;
        }
    // What is left must be a bare key of lowercase letters and digits, so a misspelt call such as
    // "tt(A)" fails here and is not looked up as a key.
    if (!is_key(text)) fault(s, "unreadable piece \"" + text + "\"");
    p.text = text;
    return p;
}

comparison parse_comparison(const row_source& s, const std::string& text) {
    comparison c;
    size_t open = text.find('(');
    // In "lo(A)>=-5" the bracket is at 2 and its partner must be at 4. The rest, ">=-5", has its
    // first digit or minus at 2, which leaves ">=" as operator and -5 as value. Spaces around the
    // operator make it unknown and are refused.
    if (open == std::string::npos || open + 3 > text.size() || text[open + 2] != ')') fault(s, "bad test " + text);
    std::string what = text.substr(0, open);
    if (what == "love") c.love = true;
    else if (what != "lo") fault(s, "bad test " + text);
    c.element = element_of(s, std::string_view(text).substr(open + 1, 1));
    std::string rest = text.substr(open + 3);
    size_t digits = rest.find_first_of("-0123456789");
    if (digits == std::string::npos) fault(s, "bad test " + text);
    c.op = rest.substr(0, digits);
    if (c.op != "<" && c.op != "<=" && c.op != ">=" && c.op != ">") fault(s, "bad comparison in " + text);
    try {
        size_t used = 0;
        c.value = std::stoi(rest.substr(digits), &used);
        // The number must reach the end of the text, so "<5x" is refused instead of being read as
        // 5.
        if (digits + used != rest.size()) fault(s, "bad number in " + text);
    } catch (const std::logic_error&) {
        fault(s, "bad number in " + text);
    }
    return c;
}

bool holds(const comparison& c, int value) {
    if (c.op == "<") return value < c.value;
    if (c.op == "<=") return value <= c.value;
    if (c.op == ">=") return value >= c.value;
    // The parser admits four operators, so ">" is what remains.
    return value > c.value;
}

std::string text_of(const piece& p, const std::vector<int>& record) {
    switch (p.kind) {
        case piece_kind::key: return history::services::text(p.text);
        case piece_kind::literal: return p.text;
        case piece_kind::title: return dns::person_at(person_of(record, p.element)).rejobints(false);
        case piece_kind::stype:
            return history::services::text("stype" +
                                           std::to_string(dns::person_at(person_of(record, p.element)).sex()));
        case piece_kind::word: return p.word->text(person_of(record, p.element));
    }
    return {};
}

}  // namespace

wording_row::wording_row(const row_source& source) : source_(source), row_(std::make_unique<compiled_row>()) {
    const std::string test = trim(source.test);
    if (test == "always") {
        row_->kind = compiled_row::test_kind::always;
    } else if (test == "else") {
        row_->kind = compiled_row::test_kind::otherwise;
    } else {
        row_->kind = compiled_row::test_kind::compare;
        std::vector<std::string> parts = split(test, " or ");
        // A lone comparison also comes this way: with join_or false it must simply hold. The two
        // joiners cannot be mixed, because after the cut at " or " a part such as "lo(B)>3 and
        // love(A)>1" fails as a bad number.
        if (parts.size() == 1) {
            parts = split(test, " and ");
            row_->join_or = false;
        }
        for (const std::string& part : parts) row_->tests.push_back(parse_comparison(source, part));
    }
    for (const std::string& text : split(source.segments, "·")) {
        segment seg;
        int element = 0;
        if (call_of(source, text, "link", element)) {
            seg.link = true;
            seg.element = element;
        } else {
            for (const std::string& part : split(text, "+")) {
                // A link takes up a whole segment of the result, so it cannot be joined to text
                // with "+".
                if (part.find("link(") != std::string::npos) fault(source, "a link stands alone in its segment");
                seg.pieces.push_back(parse_piece(source, part));
            }
        }
        row_->segments.push_back(std::move(seg));
    }
}

// Defined here, where compiled_row is complete, because the unique_ptr must be able to delete it;
// the header only declares that type.
wording_row::~wording_row() = default;
wording_row::wording_row(wording_row&&) noexcept = default;
wording_row& wording_row::operator=(wording_row&&) noexcept = default;

bool wording_row::has_test() const { return row_->kind == compiled_row::test_kind::compare; }
size_t wording_row::length() const { return row_->segments.size(); }

bool wording_row::applies(person& teller, const std::vector<int>& record) const {
    if (!has_test()) return true;
    for (const comparison& c : row_->tests) {
        const int id = person_of(record, c.element);
        const bool ok = holds(c, c.love ? teller.getlove(id) : teller.getloyalty(id));
        // With "or" the first true comparison settles the row as true, with "and" the first false
        // one settles it as false; both cases are ok equal to join_or.
        if (ok == row_->join_or) return ok;  // decided: a later person is not read
    }
    // Nothing settled it: under "or" all comparisons failed, under "and" all held.
    return !row_->join_or;
}

textsegments wording_row::compose(const std::vector<int>& record) const {
    textsegments out(row_->segments.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const segment& seg = row_->segments[i];
        if (seg.link) {
            out[i] = link_piece(person_of(record, seg.element));
            continue;
        }
        for (const piece& p : seg.pieces) out[i] += text_of(p, record);
    }
    return out;
}

std::set<std::string> wording_row::keys() const {
    std::set<std::string> out;
    for (const segment& seg : row_->segments)
        for (const piece& p : seg.pieces) {
            // Titles and literals add nothing here. The sex of the person is unknown without a
            // record, so both codes are listed.
            if (p.kind == piece_kind::key) out.insert(p.text);
            if (p.kind == piece_kind::stype) out.insert({"stype3", "stype4"});
            if (p.kind == piece_kind::word)
                for (std::string_view k : p.word->keys) out.insert(std::string(k));
        }
    return out;
}

row_table::row_table(std::span<const std::span<const row_source>> files) : by_type_(last_type + 1) {
    for (auto file : files)
        for (const row_source& s : file) {
            if (s.type < 0 || s.type > last_type) fault(s, "type out of range");
            rows_.emplace_back(s);
        }
    // The pointers are taken after the last emplace_back, since a growing vector moves its rows
    // and would leave earlier pointers dangling. Walking rows_ in order also keeps the source
    // order within a type, which decides which row is asked first.
    for (const wording_row& row : rows_) by_type_[static_cast<size_t>(row.source().type)].push_back(&row);
    for (const auto& list : by_type_)
        for (size_t i = 0; i < list.size(); ++i) {
            const row_source& s = list[i]->source();
            const std::string test = trim(s.test);
            const bool last = i + 1 == list.size();
            // The first half demands "always" of a single row and forbids it among several; the
            // second demands "else" of the last of several and forbids it elsewhere. A type that
            // has rows therefore ends in one that applies to any record.
            if ((test == "always") != (list.size() == 1) || (test == "else") != (last && list.size() > 1))
                fault(s, "a type has one \"always\" row, or tests followed by one \"else\" row");
        }
}

std::span<const wording_row* const> row_table::rows_of(int type) const {
    if (type < 0 || type > last_type) return {};
    return by_type_[static_cast<size_t>(type)];
}

std::vector<int> row_table::types() const {
    std::vector<int> out;
    for (int t = 0; t <= last_type; ++t)
        if (!by_type_[static_cast<size_t>(t)].empty()) out.push_back(t);
    return out;
}

const row_table& wording_table() {
    static const std::span<const row_source> files[] = {rows_0_80(), rows_81_162()};
    // If a faulty row throws here, the static stays unbuilt and the next call tries again.
    static const row_table table(files);
    return table;
}

}  // namespace gossip_rows
