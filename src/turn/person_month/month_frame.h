#pragma once
// The frame of one person's month, as its pieces see it: the month context of values fixed once per month, the
// answer of a piece, and the ordered table of pieces (month_table.cpp) the frame walks row by row.
//
// A piece is a free function `month_step piece(person& p, month_context& m)` in the file of its feature,
// declared in pieces.h and listed by one line in the table. It tests its own conditions, makes its own draws and
// answers whether the month goes on. Gates that stop whole groups (a departed person after row 1, the ruler and
// young children at row 10, rebels at row 12, the inner palace after row 14) and the month marks of row 7 are
// the frame's, so a piece never repeats them.
#include <span>
#include <vector>

#include "world/holders.h"
#include "world/ordered.h"

class person;

namespace person_month {

enum class month_step { go_on, month_ends };

// Values fixed once per person-month for the pieces that read them later. One context serves every person of
// the month: each call clears it (keeping its storage), so the loop does not allocate per person.
struct month_context {
    // The household family (dns::getfami3) as it stood when the main part began. Only the rebuke piece (flag 8)
    // and the disgrace spreading (flag 27) read it, and no row before theirs sets those flags, so it is built for
    // those persons alone; has_family tells whether it was.
    ordered_set<int> family;
    bool has_family = false;
    // The person's chance of dying this month, taken when the month marks are cleared (row 7).
    float deathrate = 0.0f;
    // Row 18: the beloved, the family head, the close family and the office department of the month.
    int beloved = -1;
    int boss = -1;
    // The office's department (dns::getjobt) of the post held at row 18. Few persons read it, so it is looked up
    // on first use, from the post fixed at row 18.
    int department_post = 0;
    int department();
    std::vector<int> close_family;
    bool has_month_values = false;
    // Row 23: the sibling list; row 32: the loved list.
    std::vector<int> siblings;
    bool has_siblings = false;
    std::vector<int> loved;
    bool has_loved = false;
    // Scratch of the family head's match-making: sponsors and candidates side by side, and one sponsor's family.
    std::vector<int> sponsors;
    std::vector<int> candidates;
    std::vector<int> sponsor_family;
    // Scratch of the late rows: candidates of one pick, a youth's relatives, the elders with their kin codes side
    // by side, and the friends and foes of the web of loyalty (not cleared: read up to the web's own counts).
    std::vector<int> late_candidates;
    std::vector<int> relatives;
    std::vector<int> elders;
    std::vector<int> elder_codes;
    std::vector<int> friends;
    std::vector<int> foes;
    // Scratch of the birthday visits: the visitors so far and the birthday's own family set.
    std::vector<int> visitors;
    ordered_set<int> birthday_family;

    void clear();

private:
    int department_ = -2;  // -2: not looked up yet
};

// Whether id is the ruler; -1 never is.
using dns::is_ruler;

// Fixes the household family of p in m (the frame does it when the main part begins, for a rebuked person).
void fix_family(person& p, month_context& m);

using piece_fn = month_step (*)(person&, month_context&);

// One line of the table: the row of the month the piece belongs to, what it is, and the piece.
struct month_piece {
    int row;
    const char* what;
    piece_fn run;
};

inline constexpr int month_rows = 39;

// The month's pieces in order (month_table.cpp).
std::span<const month_piece> month_table();

// What one call of the month runs: the birthday part (in its own guard) and the table of the main part.
struct month_plan {
    piece_fn birthday;
    std::span<const month_piece> rows;
};
// The game's own plan: the birthday of birthday.cpp and month_table().
month_plan game_plan();

// person::addday with the given plan (tests pass spy pieces).
void addday_with(person& p, const month_plan& plan);

}  // namespace person_month
