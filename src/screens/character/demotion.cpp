#include "screens/character/demotion.h"

#include "rules/world/offices.h"
#include "screens/court/office_change.h"
#include "screens/court/palace_rank_change.h"
#include "shell/dialogs.h"
#include "world/dns.h"

namespace root {
namespace {

// A consort of rank 2 to 5 falls to rank 19, one of rank 19 to rank 6; 0 for anyone else.
int lower_consort_rank(int pjob) {
    if (pjob >= 2 && pjob <= 5) return 19;
    if (pjob == 19) return 6;
    return 0;
}

// The posts a demotion looks at: the person's own department, then (unless it is department 11) departments 0
// to 10, each in chart order.
template <typename Visit>
void walk_demotion_posts(int own_department, Visit visit) {
    auto walk = [&](int department) {
        if (department < 0 || static_cast<size_t>(department) >= dns::jobc.size()) return;
        for (const auto& row : dns::jobc[static_cast<size_t>(department)])
            for (int post : row) visit(post);
    };
    walk(own_department);
    if (own_department == 11) return;
    for (int department = 0; department <= 10; ++department) walk(department);
}

}  // namespace

void downjob(int pid, bool ask, int downnum) {
    person* p = dns::find_person(pid);
    if (!p) return;
    if (const int rank = lower_consort_rank(p->pjob())) {
        p->tempjob(rank);
        if (ask) cchangepjob(true);
        return;
    }

    const int level = p->jobl() + downnum;
    int free_post = -1;
    int full_post = -1;
    walk_demotion_posts(dns::getjobt(p->job()), [&](int post) {
        if (free_post != -1) return;
        const auto* row = dns::jobstate.find(post);
        if (!row || (*row)[0] != level) return;
        const auto* holders = dns::jobp.find(post);
        const size_t held = holders ? holders->size() : 0;
        const int seats = (*row)[3];
        if (seats == 0 || held < static_cast<size_t>(seats))
            free_post = post;
        else
            full_post = post;
    });

    if (free_post != -1) {
        p->tempjob(free_post);
    } else if (full_post != -1) {
        // Every post at that level is full: the last one seen is taken and its last holder makes room.
        p->tempjob(full_post);
        const auto items = dns::jobp.at(full_post).items();
        person& displaced = dns::person_at(items.back());
        displaced.tempjob(0);
        displaced.tempen(pid);
    } else {
        showtip(dns::af.at("cantchangejob"), "");
        return;
    }
    if (ask) cchangejob(true, -1);
}

}  // namespace root
