/*
 * Keeps the presence table in step with the registry, by a full rebuild or one id at a time; while
 * the table is stale the single updates do nothing, as the rebuild will cover them.
 */
#include "world/presence.h"

#include "world/dns.h"

namespace dns {

void rebuild_presence() {
    present_ids.clear();
    persons.each([](const auto& entry) {
        if (entry.first < 0 || !entry.second || !entry.second->checklive()) return;
        const auto k = static_cast<std::size_t>(entry.first);
        if (k >= present_ids.size()) present_ids.resize(k + 1, 0);
        present_ids[k] = 1;
    });
    presence_stale = false;
}

void presence_at(int id, const person* record) {
    if (presence_stale || id < 0) return;
    const auto k = static_cast<std::size_t>(id);
    const bool now = record && record->checklive();
    if (k >= present_ids.size()) {
        // Ids past the end already read as absent.
        if (!now) return;
        present_ids.resize(std::max(k + 1, present_ids.size() * 2), 0);
    }
    present_ids[k] = now ? 1 : 0;
}

void presence_of(const person& p) {
    if (presence_stale) return;
    if (find_person(p.id()) == &p) presence_at(p.id(), &p);
}

}  // namespace dns
