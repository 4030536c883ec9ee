#pragma once
// Writes shared by the rules that copy or merge whole person records (snapshots, the return of a person, the
// unmasking of an impostor). They write slots, sets and maps directly: no setter side effects, no love or
// loyalty clamps, as a copied or merged record must.
#include "rules/world/faces.h"
#include "world/dns.h"

namespace record_copy {

// A new container with the members of src in order. Built entry by entry, so the copy does not inherit the
// source's free slots and its later insertions do not depend on the source's removals.
template <typename K>
ordered_set<K> fresh(const ordered_set<K>& src) {
    ordered_set<K> out;
    for (const K& k : src) out.add(k);
    return out;
}
template <typename K, typename V>
ordered_map<K, V> fresh(const ordered_map<K, V>& src) {
    ordered_map<K, V> out;
    for (const auto& [k, v] : src) out.set(k, v);
    return out;
}

// Appends a copy of record to owner's history and to the records waiting for the log files, element 0 naming
// owner. dns::allhistory is left alone: it lists records as written during this run.
inline void append_history(person& owner, historyview record) {
    if (record.empty()) {
        owner.history.push_back(record);
        dns::saveinfohistory.push_back(record);
        return;
    }
    const int head[] = {owner.id()};
    owner.history.push_back(head, record.subspan(1));
    dns::saveinfohistory.push_back(head, record.subspan(1));
}

// a's love toward k, with k's mirror (a missing k keeps no mirror).
inline void write_love(person& a, int k, int v) {
    a.love.set(k, v);
    if (person* other = dns::find_person(k)) other->relove.set(a.id(), v);
}
// a's stored loyalty toward k, with k's mirror.
inline void write_loyalty(person& a, int k, int v) {
    a.loyalty.set(k, v);
    if (person* other = dns::find_person(k)) other->reloyalty.set(a.id(), v);
}

// a's love (or stored loyalty) becomes a copy of src, mirrored: those a no longer holds an entry for lose their
// mirror of a, so nobody keeps a feeling of a's that a no longer has.
template <ordered_map<int, int> person::*own, ordered_map<int, int> person::*mirror>
void replace_feelings(person& a, const ordered_map<int, int>& src) {
    for (const auto& [k, v] : a.*own)
        if (!src.contains(k))
            if (person* other = dns::find_person(k)) (other->*mirror).erase(a.id());
    a.*own = fresh(src);
    for (const auto& [k, v] : a.*own)
        if (person* other = dns::find_person(k)) (other->*mirror).set(a.id(), v);
}
inline void replace_love(person& a, const ordered_map<int, int>& src) {
    replace_feelings<&person::love, &person::relove>(a, src);
}
inline void replace_loyalty(person& a, const ordered_map<int, int>& src) {
    replace_feelings<&person::loyalty, &person::reloyalty>(a, src);
}
// a's relove becomes a copy of src and each of them loves a as src says. Those who loved a and are not in src
// still do: their entries stay, so the mirror keeps naming what they hold.
inline void replace_relove(person& a, const ordered_map<int, int>& src) {
    ordered_map<int, int> kept;
    for (const auto& [k, v] : a.relove)
        if (!src.contains(k)) kept.set(k, v);
    a.relove = fresh(src);
    for (const auto& [k, v] : a.relove)
        if (person* other = dns::find_person(k)) other->love.set(a.id(), v);
    for (const auto& [k, v] : kept) a.relove.set(k, v);
}

// Replaces member from by to where from is a member (an erase and an add: the freed slot is reused, so to takes
// from's place in the order).
inline void replace_member(ordered_set<int>& set, int from, int to) {
    if (set.erase(from)) set.add(to);
}

// Person `to` wears a copy of the face of `from` (element 0 naming to), queued for the next save. Nothing
// happens when from has no face.
inline void copy_face(int from, int to) {
    const facerecord* face = dns::personsface.find(from);
    if (!face) return;
    facerecord copy = *face;
    if (!copy.empty()) copy[0] = to;
    dns::personsface.set(to, copy);
    dns::savenewface(copy);
}

}  // namespace record_copy
