#pragma once
// Records the month's pieces send to several persons at once.
#include <initializer_list>
#include <vector>

#include "world/dns.h"
#include "world/holders.h"

namespace person_month {

// Writes record on each of ids that passes dns::checklive (-1 and the absent are skipped).
inline void tell_living(const std::vector<int>& record, std::initializer_list<int> ids) {
    for (int id : ids)
        if (dns::checklive(id)) dns::person_at(id).addhistory(record);
}

// Writes record on the family head of a found person unless the head is one of the others (already told).
inline void tell_head(const std::vector<int>& record, person& head, std::initializer_list<int> told) {
    for (int id : told)
        if (id == head.id()) return;
    head.addhistory(record);
}

}  // namespace person_month
