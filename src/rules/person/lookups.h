#pragma once
// Small lookups shared by the punishment and death rules.
#include <algorithm>

#include "world/dns.h"

namespace person_rules {

// Whether v is one of the codes of a fixed list.
template <typename List>
bool among(const List& list, int v) {
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

// The person under id when its record is alive (departed or not), else nullptr; -1 and unknown ids are nobody.
inline person* living(int id) {
    person* p = dns::find_person(id);
    return p && p->live() ? p : nullptr;
}

}  // namespace person_rules
