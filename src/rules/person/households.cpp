// Sibling and household lists, and the tests asked before a person is moved, punished with a family or raised in
// rebellion. Nothing here changes a record.
#include <algorithm>
#include <array>

#include "world/dns.h"
#include "world/holders.h"
#include "world/seen_ids.h"

namespace {

template <size_t N>
bool in_list(const std::array<int, N>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Offices and palace ranks that do not bind a person to a place; a foreign court takes fewer ranks.
constexpr std::array<int, 5> movable_jobs{0, 6, 7, 8, 9};
constexpr std::array<int, 19> movable_pjobs{0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 22, 23, 81, 85, 86, 91, 95, 96, 110};
constexpr std::array<int, 8> movable_pjobs_abroad{0, 17, 18, 81, 86, 91, 96, 110};
// Palace ranks protected from a family punishment.
constexpr std::array<int, 31> family_punish_exempt_pjobs{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                         12, 13, 14, 15, 16, 19, 20, 21, 80, 81, 82,
                                                         83, 84, 85, 90, 91, 92, 93, 94, 95};

// Whether a living relative is at place pos.
bool here(int id, int pos) { return dns::checklive(id) && dns::person_at(id).pos() == pos; }

}  // namespace

ordered_set<int> person::getbros() const {
    std::vector<int> ids;
    getbros(ids);
    ordered_set<int> out;
    for (int c : ids) out.add(c);
    return out;
}

void person::getbros(std::vector<int>& out) const {
    out.clear();
    seen_ids seen;
    const int king = dns::kingid();
    for (int parent : {fa(), mo()}) {
        if (parent == -1) continue;
        for (int c : dns::person_at(parent).cds)
            if (c != king && seen.first_time(c)) out.push_back(c);
    }
}

ordered_set<int> person::getbroswithfami(bool withpos) const {
    std::vector<int> ids;
    getbroswithfami(withpos, ids);
    ordered_set<int> out;
    for (int c : ids) out.add(c);
    return out;
}

void person::getbroswithfami(bool withpos, std::vector<int>& out) const {
    out.clear();
    seen_ids seen;
    const int king = dns::kingid();
    auto children_of = [&](int relative) {
        for (int c : dns::person_at(relative).cds) {
            if (c == king || !dns::checklive(c)) continue;
            const person& q = dns::person_at(c);
            if (!q.ismarried(false) && (!withpos || q.pos() == pos()) && seen.first_time(c)) out.push_back(c);
        }
    };
    // Each parent, then the parent and its siblings as children of the grandparents: siblings and first cousins.
    for (int parent : {fa(), mo()}) {
        if (parent == -1) continue;
        const person& p = dns::person_at(parent);
        children_of(parent);
        for (int g : {p.fa(), p.mo()}) {
            if (g == -1) continue;
            for (int r : dns::person_at(g).cds) children_of(r);
        }
    }
}

std::vector<int> person::getsisterswithage() const {
    std::vector<int> out;
    getsisterswithage(out);
    return out;
}

void person::getsisterswithage(std::vector<int>& out) const {
    out.clear();
    seen_ids seen;
    const int king = dns::kingid();
    auto consider = [&](int c) {
        if (!seen.first_time(c) || c == king || !dns::checklive(c)) return;
        const person& q = dns::person_at(c);
        if (!q.ismarried(true) && q.pos() == pos() && q.sex() == sex() && q.age() >= age() - 5 &&
            q.age() <= age() + 5)
            out.push_back(c);
    };
    auto grandchildren_of = [&](int g) {
        const person* gp = dns::find_person(g);
        if (!gp) return;
        for (int u : gp->cds)
            if (const person* uncle = dns::find_person(u))
                for (int c : uncle->cds) consider(c);
    };
    for (int parent : {fa(), mo()}) {
        const person* p = dns::find_person(parent);
        if (!p) continue;
        grandchildren_of(p->fa());
        grandchildren_of(p->mo());
        for (int c : p->cds) consider(c);
    }
}

std::vector<int> person::getsfami() const {
    std::vector<int> out;
    out.reserve(10 + cds.size() + apps.size());
    getsfami(out);
    return out;
}

void person::getsfami(std::vector<int>& out) const {
    out.clear();
    out.push_back(id());
    for (int parent : {fa(), mo()}) {
        if (parent == -1) continue;
        const person& p = dns::person_at(parent);
        out.insert(out.end(), {parent, p.fa(), p.mo(), p.ma()});
    }
    out.push_back(ma());
    out.insert(out.end(), cds.begin(), cds.end());
    out.insert(out.end(), apps.begin(), apps.end());
    // Only the first mention of the ruler goes; callers test membership. Without a ruler the gaps stay.
    if (const int king = dns::kingid(); king != -1)
        if (auto it = std::find(out.begin(), out.end(), king); it != out.end()) out.erase(it);
}

int person::livecdsnum() const {
    return static_cast<int>(std::count_if(cds.begin(), cds.end(), [](int c) { return dns::checklive(c); }));
}

bool person::canmove(bool tofori) const {
    if (id() == dns::kingid()) return false;
    if (!in_list(movable_jobs, job())) return false;
    return tofori ? in_list(movable_pjobs_abroad, pjob()) : in_list(movable_pjobs, pjob());
}

bool person::canmovewithfami() {
    if (!canmove(false)) return false;
    const int at = pos();
    if (here(par(), at) || here(fa(), at) || here(mo(), at)) return false;
    for (int c : cds)
        if (here(c, at) && !dns::person_at(c).canmove(false)) return false;
    return !here(findlove(), at);
}

bool person::canfami3() const {
    if (id() == dns::kingid()) return false;
    if (in_list(family_punish_exempt_pjobs, pjob()) || job() == 2 || job() == 3) return false;
    // The live slot itself: a relative who has left the court still protects the family.
    auto powerful = [](int id0) {
        const person& q = dns::person_at(id0);
        return q.live() && q.isbahu;
    };
    for (int r : {fa(), mo(), par()})
        if (r != -1 && powerful(r)) return false;
    for (int c : cds)
        if (powerful(c)) return false;
    return true;
}

bool person::canrebel() const {
    if (canmove(false)) return true;
    return !ishougong() && !(jobl() >= 1 && jobl() <= 5);
}
