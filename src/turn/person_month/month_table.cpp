// The order of a person's month: every piece, one line each, by the row it runs in. Rows without a line run
// nothing; the frame adds row 7 (the month marks) and the gates of rows 1, 10, 12 and 14.
#include <array>

#include "turn/person_month/month_frame.h"
#include "turn/person_month/pieces.h"

namespace person_month {
namespace {

constexpr auto table = std::to_array<month_piece>({
    {1, "the departed", departed},
    {2, "standing corrections", corrections},
    {3, "growth of skills and prestige", growth},
    {4, "cure by a gift, recovery", cure_and_recovery},
    {5, "pregnancy, birth, miscarriage", pregnancy},
    {6, "a rebuke turned accusation", rebuke},
    {8, "falling ill", falling_ill},
    {8, "troubles of the province, war and rebel casualties", troubles},
    {8, "lasting mark, deaths of illness, old age and frailty", illness_deaths},
    {9, "betrothal countdown, wedding, mourning", betrothal},
    {11, "death after a long illness", long_illness},
    {11, "shame of a rebel's family", family_shame},
    {12, "march orders", march_orders},
    {13, "hosting a banquet", banquet},
    {14, "the mentor question, disgrace reaching the family", disgrace},
    {15, "return to the birth family", birth_family},
    {16, "leaving with a scheming relative", scheming_relative},
    {17, "whispers of the old family", whispers},
    {18, "month values, the rare calamity", month_values},
    {19, "returns to the old identity", returns},
    {20, "the search for a missing relative, swapped children", search},
    {21, "meeting the old family", old_family},
    {22, "siblings of a child of false parentage", false_parentage},
    {23, "protégés and patrons; the month's sibling list", patrons},
    {24, "the romance stage", romance},
    {25, "places by rank, following a partner, beloved or parent", places_and_moves},
    {26, "a rebel sounding out the family, levies, two rank events", rebel_levies},
    {27, "encounters from a past life", past_life},
    {28, "mentor and companion requests, the gifted pupil, teaching", mentor_requests_and_pupils},
    {29, "companions, fellow pupils, finding a mentor", companions_and_mentors},
    {30, "a false parent finds out", false_parent},
    {31, "a chance acquaintance", acquaintance},
    {32, "the loved list, the war resets", loved_list},
    {33, "a lover's month, intimacy and jealousy", lovers_month},
    {34, "a cooling betrothal, a quarrel with a rival", betrothal_and_rival},
});

constexpr bool in_row_order() {
    int last = 1;
    for (const month_piece& piece : table) {
        // (The pieces are named functions; comparing their addresses is no constant expression under the sanitizers.)
        if (piece.row < last || piece.row > month_rows) return false;
        last = piece.row;
    }
    return true;
}
static_assert(in_row_order(), "the month's pieces must be listed by row, 1 to 39");

}  // namespace

std::span<const month_piece> month_table() { return table; }

month_plan game_plan() { return {birthday, month_table()}; }

}  // namespace person_month
