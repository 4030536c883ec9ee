#pragma once
// The family tree of the panel's person ("infofami" under the main canvas): up to the grandparents, down to the
// grandchildren, with the brothers and sisters, the aunts and uncles and the cousins' lines beside them, one card
// a person on a grid of 163 × 258. The layout is worked out afresh at each opening and never kept.
#include <array>

#include "world/ordered.h"

namespace root {

// One shown person: column, row (the generation, 0 the panel's person), line up, line down, right bar and left bar
// (columns the bar below runs), partner link.
using treecell = std::array<int, 7>;
namespace cell {
inline constexpr int col = 0, row = 1, up = 2, down = 3, rbar = 4, lbar = 5, link = 6;
}

struct famitree {
    ordered_map<int, treecell> cells;  // in the order the cards are made
    int r = 0;                         // the next free column on the right
    int l = -1;                        // and on the left
    int width() const;                 // of the card canvas, column 0 at its centre
};

// The cells of id's tree, each person placed once, where the walk first reaches him. id must have a record.
famitree layout_famitree(int id);

// Builds and shows the tree of infoid (declared with the panel's actions; the family button sends it).
void showinfofami();

}  // namespace root
