#pragma once
// Deeds of every wording range of the history composer, as the century world's dead carry them and as the history
// benchmark composes them.
#include <vector>

namespace century {

// Deeds of every wording range of the history composer (types 0-87, 88-175, 176-289, 290-437, 438-566, 567-686,
// 687-788, 789-914), without owner and date: [type, p1, ...]; the persons they name are ids 2 and 3.
inline const std::vector<std::vector<int>>& deeds() {
    static const std::vector<std::vector<int>> list{
        {54, 3, 0, 2, 0, 3, 0, 0, 0, 1, 1},
        {62, 16, 0, 2, 0, 3, 0, 2, 9, 1, 2},
        {168, 0, 2, 1, 0, 0, 0, 3, 0, 2},
        {202, 1, 0, 2, 0, 2, 0, 3, 0, 2},
        {415, 27, 0, 2, 0, 3, 0, 0, 1, 4},
        {547, 0, 2, 5, 0, 3, 12, 3},
        {581, 0, 2, 1, 0, 3, 0, 3, 0, 2},
        {732, 0, 2, 1, 0, 3, 0, 3},
        {819, 7, 0, 2, 0, 3, 0, 2},
        {914, 2, 1, 0, 3},
    };
    return list;
}

}  // namespace century
