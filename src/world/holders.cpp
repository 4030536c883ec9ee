#include "world/holders.h"

#include <algorithm>

#include "platform/log.h"
#include "world/person_marks.h"

namespace dns {

namespace {

// Appends the list of place `from` to the list of place `into` and makes `from` refer to that one list.
void join_places(int into, int from) {
    auto& target = posperson.at(into);
    auto& other = posperson.at(from);
    if (target == other) return;
    target->insert(target->end(), other->begin(), other->end());
    other = target;
}

// Empties jobp and gives every post of the chart an empty set, with the ruler r (when there is one) under post 1.
void reset_post_holders(int r) {
    jobp.clear();
    for (const auto& row : jobstate) jobp.set(row.first, {});
    if (r != -1) jobp.obtain(1).add(r);
}

}  // namespace

void cliveperson(bool setbahu) {
    liveperson.clear();
    bahus.clear();
    allofficer.clear();
    posperson.clear();

    for (const auto& [id, record] : persons) {
        const person& p = *record;
        if (!p.live()) continue;
        liveperson.push_back(id);
        if (p.leave() || p.job() == 1) continue;
        if (p.jobl() >= 1 && p.jobl() <= 5) allofficer.add(id);
        auto& place = posperson.obtain(p.pos());
        if (!place) place = std::make_shared<std::vector<int>>();
        place->push_back(id);
    }

    // 2 with 20 and 8 with 30 are one place each: they share one list object.
    for (int place : {2, 20, 8, 30}) {
        auto& list = posperson.obtain(place);
        if (!list) list = std::make_shared<std::vector<int>>();
    }
    join_places(2, 20);
    join_places(8, 30);

    // The ruler is still in the live list here, so the holder indexes see it.
    cjobnum();
    cpjobnum();

    const int king = kingid();
    if (person* ruler = find_person(king)) {
        ruler->reseteff();
        std::erase(liveperson, king);
        if (setbahu) {
            // Nothing a follower lends changes while the marks are recomputed.
            static person::follower_shares followers;
            followers.fill();
            for (int id : liveperson) {
                person& p = person_at(id);
                p.resetbahu(&followers);
                if (p.bahu()) bahus.add(id);
            }
        }
    }

    platform::log("liveperson", std::to_string(liveperson.size()));
}

void cjobnum() {
    // Read before clearing: the ruler is not in the live list after a full rebuild.
    reset_post_holders(kingid());
    for (int id : liveperson) {
        person& p = person_at(id);
        p.tempjob(-1);
        p.tempen(-1);
        if (checklive(id) && p.job() >= 1) jobp.obtain(p.job()).add(id);
    }
}

void cpjobnum() {
    pjobp.clear();
    for (int rank = 1; rank < static_cast<int>(pjobcost.size()); ++rank) pjobp.set(rank, {});
    for (int id : liveperson) {
        person& p = person_at(id);
        p.tempjob(-1);
        p.tempen(-1);
        if (!checklive(id) || p.pjob() < 1) continue;
        // Holders of posts 2 and 3 are listed by their post, not their rank.
        if (p.job() == 2 || p.job() == 3) continue;
        pjobp.obtain(p.pjob()).push_back(id);
    }
}

void ctempjobnum() {
    reset_post_holders(kingid());
    for (int id : liveperson) {
        if (!checklive(id)) continue;
        const person& p = person_at(id);
        const int provisional = p.tempjob();
        if (provisional >= 1)
            jobp.obtain(provisional).add(id);
        else if (provisional == -1 && p.job() >= 1)
            jobp.obtain(p.job()).add(id);
        // 0 and -2 are a provisional removal or dismissal: counted nowhere.
    }
}

int rejobp(int job) {
    const auto* holders = jobp.find(job);
    return holders ? holders->first_or(-1) : -1;
}

int repjobp(int pjob) {
    const auto* holders = pjobp.find(pjob);
    return holders && !holders->empty() ? holders->front() : -1;
}

bool jobcontain(int job) {
    const auto* holders = jobp.find(job);
    return holders && !holders->empty();
}

bool pjobcontain(int pjob) {
    const auto* holders = pjobp.find(pjob);
    return holders && !holders->empty();
}

int kingdom0id() { return repjobp(80); }
int kingdom1id() { return repjobp(90); }
int army0id() { return rejobp(2000); }
int army1id() { return rejobp(2100); }

bool checklive0(int id) {
    if (id < 1) return false;
    const person* p = find_person(id);
    if (!p || (p->leave() && !p->flags.contains(mark::left_reachable))) return false;
    return p->live();
}

int sex(int id) {
    const person* p = find_person(id);
    return p ? p->sex() : 4;
}

}  // namespace dns
