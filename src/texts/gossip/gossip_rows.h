#pragma once
// The gossip wordings as data rows, and the one small interpreter that reads them.
//
// A row lists its segments in order, separated by " · "; the pieces of one segment are joined by "+":
//   gt120, he, ...   a key of the text table        "，"         a fixed text, not looked up
//   T(X)             X's title                      link(X)      a link to X, alone in its segment
//   ta(X) nver(X) erxi(X) qizi(X) weihunqi(X) renamel(X)        kin words and the family name of X
//   stype(X)         the key "stype" + X's sex code
// X is A, B or C: elements 2, 3 and 4 of the record. A row's test is "always" (a type's one row), "else" (its
// last row), or comparisons of the teller's lo(X) or love(X) with a number, joined by "or" or "and" and read
// left to right until decided. Rows are parsed and validated once, when the table is first used.
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "texts/textsegments.h"

class person;

namespace gossip_rows {

struct row_source {
    int type;
    std::string_view test;
    std::string_view segments;
};

struct compiled_row;  // parsed form, private to the interpreter

// A parsed, validated row. Parsing raises game_error naming the row and the fault.
class wording_row {
public:
    explicit wording_row(const row_source& source);
    ~wording_row();
    wording_row(wording_row&&) noexcept;
    wording_row& operator=(wording_row&&) noexcept;

    const row_source& source() const { return source_; }
    bool has_test() const;
    size_t length() const;
    // Whether the row's test holds for the teller; reads only the persons it needs.
    bool applies(person& teller, const std::vector<int>& record) const;
    // The segments for the record; raises game_error on any failure the composer must report.
    textsegments compose(const std::vector<int>& record) const;
    // Every key the row can read, over both sex codes.
    std::set<std::string> keys() const;

private:
    row_source source_;
    std::unique_ptr<compiled_row> row_;
};

std::span<const row_source> rows_0_80();
std::span<const row_source> rows_81_162();

class row_table {
public:
    // Parses and validates the rows; raises game_error on a faulty row, or on a type whose rows are not tests
    // followed by one "else" row, or one "always" row alone.
    explicit row_table(std::span<const std::span<const row_source>> files);
    // The rows of type in order; empty for a type without a wording.
    std::span<const wording_row* const> rows_of(int type) const;
    std::vector<int> types() const;

private:
    std::vector<wording_row> rows_;
    std::vector<std::vector<const wording_row*>> by_type_;
};

// The game's table, built on first use.
const row_table& wording_table();

}  // namespace gossip_rows
