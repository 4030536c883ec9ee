#pragma once
// Whether each id is present (alive, not departed, not gone from court), kept by id beside the registry: the
// month asks it of hundreds of feeling entries a person, and reading the registry, the record and its marks for
// each was a quarter of the month. A change to a registered record's answer sets its byte; a change that cannot
// tell which record it touched (a whole record or mark set assigned, a record read, the registry replaced) marks
// the table stale, and the next test rebuilds it from the registry. Never part of the save.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class person;

namespace dns {

inline std::vector<std::uint8_t> present_ids;  // 1 where the record under the id is present
inline bool presence_stale = true;

inline void presence_changed() { presence_stale = true; }
// Every id's byte again, from the registry.
void rebuild_presence();
// The byte of the record's id from the record, when it is the one registered under its id.
void presence_of(const person& p);
// The byte of id from the record now registered under it (nullptr: none).
void presence_at(int id, const person* record);

// Presence of id >= 1, read from the table.
inline bool present(int id) {
    if (presence_stale) rebuild_presence();
    const auto k = static_cast<std::size_t>(id);
    return k < present_ids.size() && present_ids[k] != 0;
}

// The table itself, fresh, for a walk that tests many ids in a row (present(id) is `id < size && table[id]`).
inline std::span<const std::uint8_t> presence_table() {
    if (presence_stale) rebuild_presence();
    return present_ids;
}

}  // namespace dns
