#include "rules/actions/thanks.h"

#include "platform/error.h"
#include "platform/random.h"
#include "world/person.h"

namespace dns {

int drawn_line(std::initializer_list<int> lines) {
    if (lines.size() == 0) throw game_error("thanks: an empty list of lines");
    return lines.begin()[platform::rand_range(0, static_cast<int>(lines.size()))];
}

int character_line(const person& p, int first) {
    const int c = p.cha();
    return first + (c >= 0 && c <= 2 ? c : 3);
}

int mute_or_babbling_line(const person& p, int babbling_age) {
    if (p.tags.contains(16)) return 2344;
    if (p.age() < babbling_age) return drawn_line({3, 2, 433, 498, 499});
    return -1;
}

}  // namespace dns
