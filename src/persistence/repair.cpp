/*
 * Walks the registered persons once after a load and makes each record agree with the others. For
 * each person the dead links go first, then the love values are capped, then the family and palace
 * rules run, which follow partner links and may change the partner or the ruler as well. The
 * ruler's own sex, face and partner are settled after the walk, because the walk can still change
 * them. Failures are gathered as text, and the changes made before a failure stay.
 */
#include "persistence/repair.h"

#include <algorithm>
#include <vector>

#include "rules/world/faces.h"
#include "rules/world/offices.h"
#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/holders.h"

namespace root {
namespace {

bool registered(int id) { return dns::persons.contains(id); }

// The slots whose fresh value is -1: every person link, read from the same defaults a new record gets.
const std::vector<int>& link_slots() {
    // Worked out once. A slot added to person with a default of -1 joins by itself, so such a
    // default must mean a person id, or the repair resets the slot.
    static const std::vector<int> slots = [] {
        std::vector<int> out;
        const person fresh;
        for (int k = 0; k < person::slot::count; ++k)
            if (fresh.ni[static_cast<size_t>(k)] == -1) out.push_back(k);
        return out;
    }();
    return slots;
}

bool in_hougong(int pjob) {
    return std::find(dns::hougongpjob.begin(), dns::hougongpjob.end(), pjob) != dns::hougongpjob.end();
}

// The ranks of the reigning ruler's own consorts; the dowager ranks belong to a former ruler's.
bool ruler_consort_rank(int pjob) {
    return std::find(dns::wifepjob.begin(), dns::wifepjob.end(), pjob) != dns::wifepjob.end();
}

// Rank 15 stays only beside a rank-11 parent; one whose rank-11 parent is gone takes the parent's place.
void repair_rank15(person& p) {
    if (p.pjob() != 15) return;
    // Dead parents are looked for first: a dead rank-11 parent decides even when the other parent
    // is a living rank 11.
    for (int parent : {p.fa(), p.mo()}) {
        const person* q = dns::find_person(parent);
        if (q && q->pjob() == 11 && !dns::checklive(parent)) {
            p.changepjob11();
            return;
        }
    }
    // No rank-11 parent is dead at this point, so one found here is living and the rank stays.
    for (int parent : {p.fa(), p.mo()}) {
        const person* q = dns::find_person(parent);
        if (q && q->pjob() == 11) return;
    }
    p.pjob(0);
}

void drop_unregistered(ordered_set<int>& set) {
    for (int id : set.items())
        if (!registered(id)) set.erase(id);
}

void drop_unregistered(ordered_map<int, int>& map) {
    // Gathered first and erased afterwards, so that the walk never runs over a map that is
    // changing.
    std::vector<int> gone;
    for (const auto& [id, value] : map)
        if (!registered(id)) gone.push_back(id);
    for (int id : gone) map.erase(id);
}

void cap_love(person& p) {
    // A copy, because the loop below erases from and changes the love it walks. The first living
    // person at 70 or more keeps the value and later ones drop to 69: living loves of 90, 75 and
    // 80 in that order become 90, 69 and 69. Values for the dead neither count nor drop, and tag
    // 12 lifts the cap but not the removal of unregistered ids.
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(p.love.size());
    for (const auto& [id, value] : p.love) pairs.emplace_back(id, value);
    bool marked = false;
    for (const auto& [id, value] : pairs) {
        if (!registered(id)) {
            p.love.erase(id);
            continue;
        }
        if (p.tags.contains(12)) continue;
        if (value >= 70 && dns::checklive(id)) {
            if (!marked)
                marked = true;
            else
                p.setlove(id, 69);
        }
    }
}

void repair_children_ranks(person& p, int king) {
    if (!p.live() || p.mo() == king) return;
    const int own = p.pjob();
    if (own != 9 && own != 13) return;
    // Rank 9 pairs with 10 and rank 13 with 14. A living 13 whose mo() is not the ruler becomes
    // 17, and a living partner at 14 becomes 18; a partner of another rank keeps it.
    const int partner_rank = own == 9 ? 10 : 14;
    p.pjob(17);
    if (dns::checklive(p.par())) {
        person& partner = dns::person_at(p.par());
        if (partner.pjob() == partner_rank) partner.pjob(18);
    }
}

void repair_inner_palace(person& p, int id, person& king, int king_id) {
    if (!p.live() || !in_hougong(p.pjob()) || p.job() == 2 || p.job() == 3) return;
    p.job(0);
    p.jobl(0);
    if (p.par() != king_id) {
        person* partner = dns::checklive(p.par()) ? dns::find_person(p.par()) : nullptr;
        // A living partner who names this person back is a real couple outside the palace, so the
        // palace rank goes and the marriage decides the ranks. A one-sided or dead partner does
        // not count.
        if (partner && partner->par() == id) {
            p.pjob(0);
            dns::changemarrypjob(p, *partner);
        } else if (ruler_consort_rank(p.pjob())) {
            // A dowager widowed by the former ruler keeps that partner: made the ruler's, the ruler's own father
            // would stand as her spouse.
            p.par(king_id);
        }
    }
    // The rank is read again here, since the branch above may have taken it away. If several hold
    // rank 1, each one walked later replaces the one before.
    if (p.pjob() == 1 && !p.leave()) king.par(id);
}

void repair_king_partner(person& p, int id, person& king, int king_id) {
    if (p.par() != king_id || p.waitm() > 0 || p.ishougong()) return;
    // The ruler's own link decides: if it names person 7, a person 5 who also names the ruler
    // loses the link.
    if (king.par() != id) {
        p.par(-1);
        return;
    }
    const int rank = p.pjob();
    // These ranks rule the match out, so it is cut on both sides; any other partner becomes rank 1
    // with no job.
    if (rank == 20 || rank == 21 || rank == 80 || rank == 90) {
        king.par(-1);
        p.par(-1);
        return;
    }
    p.job(0);
    p.jobl(0);
    p.pjob(1);
    p.pos(0);
}

void repair_person(person& p, int id, person& king, int king_id) {
    // Jobs below 11 keep the level they were saved with.
    if (p.job() >= 11) p.ni[person::slot::jobl] = dns::getjobl(p.job());
    repair_rank15(p);
    if (p.toid() != -1 && !registered(p.toid())) p.toid(-1);
    drop_unregistered(p.cds);
    drop_unregistered(p.cds0);
    drop_unregistered(p.apps);
    // Must come before the family and palace rules: from here on a link is either -1 or a
    // registered id.
    for (int k : link_slots()) {
        int& value = checked_at(p.ni, k, "person slot");
        if (!registered(value)) value = -1;
    }
    if (p.isforiwithjob()) {
        p.job(0);
        p.jobl(0);
        p.isgen(0);
    }
    cap_love(p);
    drop_unregistered(p.relove);
    drop_unregistered(p.loyalty);
    drop_unregistered(p.reloyalty);
    repair_children_ranks(p, king_id);
    repair_inner_palace(p, id, king, king_id);
    repair_king_partner(p, id, king, king_id);
    // Last, because it goes by the ranks the rules above leave: a 9 just turned into 17 keeps its
    // pos.
    if (p.ishougong() || p.pjob() == 9) p.pos(0);
}

}  // namespace

std::string loadrepair() {
    // Outside the try blocks, so a failure to find the ruler ends the whole pass instead of
    // joining the text.
    const int king_id = dns::kingid();
    person& king = dns::person_at(king_id);
    std::string failed;
    // A snapshot of the ids: the walk adds no record, but a rule it calls must not shift the walk either.
    std::vector<int> ids;
    ids.reserve(dns::persons.size());
    for (const auto& [id, holder] : dns::persons) ids.push_back(id);
    for (int id : ids) {
        person* p = dns::find_person(id);
        if (!p) continue;
        try {
            repair_person(*p, id, king, king_id);
        } catch (const std::exception& e) {
            if (!failed.empty()) failed += "; ";
            // Two failing records read as "12: reason; 40: reason".
            failed += std::to_string(id) + ": " + e.what();
        }
    }
    try {
        if (king.sex() != 4) king.sex(4);
        const facerecord* face = dns::personsface.find(king_id);
        if (!face) throw game_error("no face of the ruler " + std::to_string(king_id));
        // The face carries its own sex code in entry 1. On a mismatch a new face replaces it in
        // memory and is handed on for saving; a missing face is only reported.
        if (checked_at(*face, 1, "face sex") != 4) {
            facerecord fresh = dns::creatface(king_id, 4, 0);
            dns::personsface.set(king_id, fresh);
            dns::savenewface(fresh);
        }
    } catch (const std::exception& e) {
        if (!failed.empty()) failed += "; ";
        failed += e.what();
    }
    // After the walk, since the walk may just have given the partner rank 1. The living test comes
    // first, so that person_at is not asked for -1.
    if (dns::checklive(king.par()) && king.waitm() <= 0 && dns::person_at(king.par()).pjob() != 1) king.par(-1);
    return failed;
}

}  // namespace root
