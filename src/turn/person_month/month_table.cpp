// The order of a person's month: every piece, one line each, by the row it runs in. Rows without a line run
// nothing; the frame adds row 7 (the month marks) and the gates of rows 1, 10, 12 and 14.
#include <array>

#include "turn/person_month/month_frame.h"
#include "turn/person_month/pieces.h"

namespace person_month {
namespace {

constexpr std::array<month_piece, 0> table{{
}};

constexpr bool in_row_order() {
    int last = 1;
    for (const month_piece& piece : table) {
        if (piece.row < last || piece.row > month_rows || piece.run == nullptr) return false;
        last = piece.row;
    }
    return true;
}
static_assert(in_row_order(), "the month's pieces must be listed by row, 1 to 39");

}  // namespace

std::span<const month_piece> month_table() { return table; }

month_plan game_plan() { return {nullptr, month_table()}; }

}  // namespace person_month
