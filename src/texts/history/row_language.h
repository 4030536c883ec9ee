#pragma once
// The wording rows of history records as data, and the one small interpreter that reads them.
//
// A row is written in the wording notation: segments separated by ";", parts of one segment joined by "+".
//   D              the record's date            k0..k9     the type's own keys "eventt" + type + digit
//   "key"          a literal key                af("stem" + p3 + "_1")  a computed key; (p10 + 2) is arithmetic
//   #x             decimal text of x            'text'     a fixed text, not looked up
//   L(x)           a link piece, alone          [service(a, b, ...)]    a service's pieces, alone
//   T(x,y) T(x,y*) title x for y's sex code     R(x,y) R(x,y*)          palace rank x for y's sex code
//                  (y strict, y* tolerant)      Y(x) M(x)  year and month texts of a value
//   T(x)           person x's own title
//   repos(x) reposs(x) renamel(x) keqi(x) and the kin words zi(x), qizi(x), ...   dname  the dynasty name
//   @name          a procedure's pieces, alone (row_procedures.h), for wordings no fixed row can say
// Values: p1, p2, ... (p4? reads 0 when the record is shorter), owner, year, month, len, integers,
// sex(x), prov(x), the owner's loyalty lo(x) and love love(x) toward x, and sums, differences and products
// in parentheses ((10 * p1 + 85)).
//
// A row may carry a test ("p1 = 26", "p1 in 3..6", "len >= 8 & sex(p2) = 3", "lo(p1) < 0 | lo(p2) < 0";
// "&" binds before "|", read left to right until decided, so a person a decided test does not need is not
// read). The row with no test serves any other case; it may say so: "else" after tests, "always" for a
// type's only row. A row also lists the values its keys can take ("p3: 0..3 | p3: 4..5; p4?: 0..1"), which
// the key check walks. Rows are parsed and validated once, when the table is first used.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "world/history_log.h"
#include "world/textsegments.h"

namespace history {

// One row as written in a row table file.
struct row_source {
    int first_type;                 // the types the row serves; a range shares the row, each with its own keys
    int last_type;
    std::string_view test;          // the branch test; empty for "any other"
    std::string_view segments;      // the wording
    std::string_view values = {};   // values the row's key-building parameters can take, for the key check
};

struct compiled_row;  // parsed form, private to the interpreter

// A service a row can run for the key check, with the arguments it would run it with.
struct service_probe {
    std::string call;            // "reapplys2(0,16,-1,...)" for the message of a failed check
    std::function<void()> run;   // throws game_error when a key the service reads is missing
};

// Everything one row can read from the text table, for one type it serves.
struct row_reads {
    std::set<std::string> keys;
    std::vector<service_probe> probes;
};

// A parsed, validated row. Parsing raises game_error naming the row and the fault.
class wording_row {
public:
    explicit wording_row(const row_source& source);
    ~wording_row();
    wording_row(wording_row&&) noexcept;
    wording_row& operator=(wording_row&&) noexcept;

    // How the row is chosen: by its test, or as the row for any other case (unnamed, "else" or "always").
    enum class role { tested, any_other, otherwise, always };

    const row_source& source() const { return source_; }
    role chosen() const;
    bool has_test() const { return chosen() == role::tested; }
    // Whether the row's test holds for the record (a row without a test always holds).
    bool applies(historyview record) const;
    // The pieces of the record; raises game_error on any failure the composer must report.
    textsegments compose(historyview record) const;
    // Every key the row can read for type, over the values it declares.
    row_reads reads(int type) const;

private:
    row_source source_;
    std::unique_ptr<compiled_row> row_;
};

}  // namespace history
