#include "rules/actions/promotion.h"

#include "rules/person/demotion_levels.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace dns {
namespace {

// What a walk over posts of one level found: the first free post, the last full one, and whether any post of the
// level was met at all.
struct found_post {
    int free = -1;
    int last_full = -1;
    bool met = false;
};

// Level of post's template, 0 for a code without a chart row.
int level_of(int post) {
    const auto* row = dns::jobstate.find(dns::rejobstate(post));
    return row ? (*row)[0] : 0;
}

// Free: no holder entry, fewer holders than seats, or unlimited seats.
bool has_free_seat(int post) {
    const int seats = (*dns::jobstate.find(dns::rejobstate(post)))[3];
    const auto* holders = dns::jobp.find(post);
    return !holders || seats == 0 || holders->size() < static_cast<size_t>(seats);
}

// Walks departments first..last in chart order for posts of level; stops at the first free one.
void search_departments(found_post& found, int first, int last, int level, bool skip_template_11) {
    for (int department = first; department <= last && found.free == -1; ++department) {
        if (department < 0 || static_cast<size_t>(department) >= dns::jobc.size()) continue;
        for (const auto& row : dns::jobc[static_cast<size_t>(department)]) {
            for (int post : row) {
                if (skip_template_11 && dns::rejobstate(post) == 11) continue;
                if (level_of(post) != level) continue;
                found.met = true;
                if (has_free_seat(post)) {
                    found.free = post;
                    return;
                }
                found.last_full = post;
            }
        }
    }
}

// p takes post k and k's last holder makes room.
void displace(person& p, int k) {
    p.tempjob(k);
    const auto* holders = dns::jobp.find(k);
    if (!holders || holders->empty()) return;
    person& out = dns::person_at(holders->items().back());
    out.tempjob(0);
    out.tempen(p.id());
}

// The posts of an office one step along: the own department first, departments 0 to 10 only when it has no post
// of the level.
found_post office_along(const person& p, int level, bool skip_template_11) {
    const int department = dns::getjobt(p.job());
    found_post found;
    if (department != -1) search_departments(found, department, department, level, skip_template_11);
    if (department != 11 && !found.met) search_departments(found, 0, 10, level, false);
    return found;
}

standing_search change_office(person& p, int level, bool skip_template_11) {
    const found_post found = office_along(p, level, skip_template_11);
    if (found.free != -1)
        p.tempjob(found.free);
    else if (found.last_full != -1)
        displace(p, found.last_full);
    else
        return {false, "cantchangejob"};
    return {};
}

standing_search change_rank(person& p, int rank) {
    p.tempjob(rank);
    return {true, nullptr};
}

}  // namespace

standing_search prepare_promotion(person& p) {
    if (p.pjob() == 6) return change_rank(p, 19);
    if (p.pjob() == 19) {
        for (int rank = 2; rank <= 5; ++rank)
            if (!dns::pjobcontain(rank)) return change_rank(p, rank);
        return {true, "nohw"};
    }
    return change_office(p, p.job() == 199 ? 6 : p.jobl() - 1, true);
}

standing_search prepare_demotion(person& p, int levels) {
    if (person_rules::holds_palace_rank(p)) return change_rank(p, p.pjob() == 19 ? 6 : 19);
    return change_office(p, p.jobl() + levels, false);
}

bool demotion_finds_post(const person& p, int levels) {
    if (person_rules::holds_palace_rank(p)) return true;
    const found_post found = office_along(p, p.jobl() + levels, false);
    return found.free != -1 || found.last_full != -1;
}

standing_search place_in_central_post(person& p) {
    const int level = dns::getjobl(p.tempjob());
    found_post found;
    if (p.isgen() == 1)
        search_departments(found, 11, 11, level, false);
    else
        search_departments(found, 0, 10, level, false);
    if (found.free != -1) {
        p.tempjob(found.free);
    } else if (!found.met) {
        p.tempjob(-1);
        return {false, "nojob"};
    } else {
        displace(p, found.last_full);
    }
    return {};
}

standing_search place_in_local_post(person& p, int prov) {
    const int from = dns::getjobl(p.tempjob());
    const int level = from < 4 ? from : (from <= 5 ? 5 : 7);
    const bool second_ladder = p.isgen() == 1;
    const int first = second_ladder ? 2001 : 201;
    const int last = second_ladder ? 2003 : 222;
    found_post found;
    for (int n = first; n <= last; ++n) {
        const auto* row = dns::jobstate.find(n);
        if (!row || (*row)[0] != level) continue;
        const int post = prov * 100 + n;
        found.met = true;
        const auto* holders = dns::jobp.find(post);
        const int seats = (*row)[3];
        if (holders && seats != 0 && holders->size() >= static_cast<size_t>(seats)) {
            found.last_full = post;
            continue;
        }
        p.tempjob(post);
        return {};
    }
    if (!found.met || second_ladder) return {false, "cantchangejob"};
    displace(p, found.last_full);
    return {};
}

}  // namespace dns
