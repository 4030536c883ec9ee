/*
 * Queues events and keeps gossip for a limited time. addgossip puts a lifetime of 6 before the
 * caller's list, so the kind moves to element 1 and the subject to element 2, where cleargossip
 * reads them. cleargossip rebuilds the list, which shifts positions in gossips.
 */
#include "world/events.h"

#include <algorithm>

#include "world/dns.h"

namespace dns {

namespace {
template <size_t N>
bool listed(const std::array<int, N>& list, int kind) {
    return std::find(list.begin(), list.end(), kind) != list.end();
}
}  // namespace

void addevent(evententry content) {
    if (content.empty()) return;
    events.push_back(std::move(content));
}

void addgossip(const std::vector<int>& list) {
    gossiprecord record;
    record.reserve(list.size() + 1);
    record.push_back(6);
    record.insert(record.end(), list.begin(), list.end());
    gossips.push_back(std::move(record));
}

void cleargossip() {
    std::vector<gossiprecord> aged = std::move(gossips);
    gossips.clear();
    for (auto& record : aged) {
        // Every record is made by addgossip; a hand-made one without a lifetime is dropped.
        if (record.empty()) continue;
        // A new record lasts through five calls and is dropped on the sixth.
        if (--record[0] < 1) continue;
        if (record.size() > 1 && listed(gossip_living_subject_kinds, record[1])) {
            // A subject that is missing or not found counts as not living.
            const person* subject = record.size() > 2 ? find_person(record[2]) : nullptr;
            if (!subject || !subject->live()) continue;
        }
        gossips.push_back(std::move(record));
    }
}

bool gossip_kind_tellable(int kind, int cha, int age) {
    if (cha != 1 && cha != 3 && !listed(gossip_anyone_kinds, kind)) return false;
    // Both tests must pass: with cha 2 and age 15 the kind has to be in both lists.
    if (age <= 15 && !listed(gossip_child_kinds, kind)) return false;
    return true;
}

}  // namespace dns
