/*
 * Builds and writes the records that two people share, and picks random members of a list.
 */
#include "turn/colleagues.h"

#include "platform/random.h"

namespace turn {

std::vector<int> pair_record(int type, const person& x, const person& y) {
    return {type, x.rejobint(false), x.id(), y.rejobint(false), y.id()};
}

void write_on(const std::vector<int>& record, person& first, person& second) {
    first.addhistory(record);
    second.addhistory(record);
}

int random_member(const std::vector<int>& list) {
    // The upper bound is exclusive, and list must not be empty.
    return list.at(static_cast<size_t>(platform::rand_range(0, static_cast<int>(list.size()))));
}

}  // namespace turn
