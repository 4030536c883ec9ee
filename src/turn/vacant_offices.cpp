#include "turn/vacant_offices.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/random.h"
#include "rules/world/offices.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/topbar.h"
#include "turn/month_flow.h"
#include "world/dns.h"
#include "world/holders.h"

namespace turn {

int office_score(const person& p, float skill, float co) {
    return static_cast<int>(std::trunc(skill)) + static_cast<int>(std::trunc((1.0f - co) * (p.eff / 10)));
}

bool free_for_office(int id) {
    if (!dns::checklive(id) || id == dns::kingid()) return false;
    const person& p = dns::person_at(id);
    if (p.job() != 0 || p.jobl() != 0) return false;
    constexpr int allowed[] = {17, 18, 85, 95, 0};
    return std::find(std::begin(allowed), std::end(allowed), p.pjob()) != std::end(allowed);
}

}  // namespace turn

namespace root {
namespace {

// A partner who is alive and present, or nullptr.
const person* living_partner(const person& p) {
    return dns::checklive(p.par()) ? &dns::person_at(p.par()) : nullptr;
}

// Orders a pool by influence, highest first, keeping the walk's order among equals; everyone moves to the capital.
void to_pool(std::vector<int>& pool) {
    for (int id : pool) dns::person_at(id).pos(0);
    std::stable_sort(pool.begin(), pool.end(),
                     [](int a, int b) { return dns::person_at(a).eff > dns::person_at(b).eff; });
    freeofficer = pool;
}

// Without the examination: a few of the unemployed of good standing, chance 0.1 when nobody of rank provides.
void civil_pool() {
    std::vector<int> pool;
    for (int id : dns::liveperson) {
        if (!turn::free_for_office(id)) continue;
        const person& p = dns::person_at(id);
        if (p.age() < 16 || p.tags.contains(18)) continue;
        const person* partner = living_partner(p);
        const double m = !partner || partner->jobl() < 1 ? 0.1 : (partner->skill0() > p.skill0() ? 0.001 : 0.0);
        if (platform::rand01() < m && p.eff >= 100) pool.push_back(id);
    }
    to_pool(pool);
}

void military_pool() {
    std::vector<int> pool;
    for (int id : dns::liveperson) {
        if (!turn::free_for_office(id)) continue;
        const person& p = dns::person_at(id);
        if (p.age() < 20) continue;
        const person* partner = living_partner(p);
        const double t = !partner || partner->jobl() < 1 ? 0.1 : 0.0;
        if (platform::rand01() < t && p.eff >= 100 && p.skill0() < 30) pool.push_back(id);
    }
    to_pool(pool);
}

struct ladder {
    bool military;  // department 11: the second ladder, skill1, no minister or pregnancy test on the pool
    float co;
};

// The first unposted holder of the post's rank on the right ladder, or -1.
int unposted_of_rank(int level, int isgen) {
    for (int id : dns::liveperson) {
        if (!dns::checklive(id)) continue;
        const person& p = dns::person_at(id);
        if (p.job() == 0 && p.jobl() == level && p.isgen() == isgen && !p.tags.contains(18)) return id;
    }
    return -1;
}

// The best holder of the least short post of row below (less short than h), or -1.
int best_below(const std::vector<int>& below, int h, const ladder& l) {
    int key2 = -1, least = h;
    for (int k : below) {
        const int r = dns::jobshort(k);
        if (r < least) {
            least = r;
            key2 = k;
        }
    }
    if (key2 == -1) return -1;
    int best = -1, top = 0;
    for (int id : dns::jobp.obtain(key2)) {
        const person& p = dns::person_at(id);
        const int v = turn::office_score(p, l.military ? p.skill1() : p.skill0(), l.co);
        if (v > top) {
            top = v;
            best = id;
        }
    }
    return best;
}

void fill_department(int d, const ladder& l) {
    const auto& rows = dns::jobc.at(static_cast<size_t>(d));
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<int> posts = rows[i];
        for (int key : posts) {
            if (!l.military && std::find(dns::minister1.begin(), dns::minister1.end(), key) != dns::minister1.end())
                continue;
            const int h = dns::jobshort(key);
            if (h <= 0) continue;
            if (int id = unposted_of_rank(dns::jobstate.at(key)[0], l.military ? 1 : 0); id != -1) {
                dns::person_at(id).changejob(key);
                continue;
            }
            if (i + 1 == rows.size()) {
                if (freeofficer.empty()) continue;
                const int id = freeofficer.front();
                freeofficer.erase(freeofficer.begin());
                // A pool member who is gone since the pool was made is simply dropped.
                if (person* p = dns::find_person(id); p && (l.military || !p->tags.contains(18))) p->changejob(key);
                continue;
            }
            if (int id = best_below(rows[i + 1], h, l); id != -1) dns::person_at(id).changejob(key);
        }
    }
}

// Graduates go to the local posts of a random province, or to posts 220 to 222 when its five are full.
void local_posts() {
    constexpr int kinds[] = {205, 215, 216, 217, 218};
    const std::vector<int> pool = freeofficer;
    for (int id : pool) {
        const int o = platform::rand_range(1, 10);
        int post = -1;
        for (int t : kinds) {
            const int key2 = o * 100 + t;
            const int seats = dns::jobstate.at(t)[3];
            if (seats == 0 || static_cast<int>(dns::jobp.obtain(key2).size()) < seats) {
                post = key2;
                break;
            }
        }
        if (post == -1) post = platform::rand_range(220, 223);
        if (person* p = dns::find_person(id)) p->changejob(post);
    }
}

// The strongest holder of post from (skill1 above bar, the bar rising with each) moves up to post to while it
// has free seats.
void move_up(int from, int to, int seats_of, int bar) {
    if (static_cast<int>(dns::jobp.obtain(to).size()) >= dns::jobstate.at(seats_of)[3] || !dns::jobcontain(from))
        return;
    int choice = -1;
    for (int id : dns::jobp.obtain(from)) {
        const person& p = dns::person_at(id);
        if (p.skill1() > bar) {
            choice = id;
            bar = static_cast<int>(std::trunc(p.skill1()));
        }
    }
    if (choice != -1) dns::person_at(choice).changejob(to);
}

}  // namespace

void addday3() {
    platform::log("", "addday3");
    const bool exam = dns::flags["pro0"];
    if (!exam) {
        platform::log("", "没开科举");
        freeofficer.clear();
        civil_pool();
    }
    const ladder civil{false, dns::getofficecoforuse(4)};
    for (int d = 0; d <= 10; ++d) fill_department(d, civil);
    if (exam && !freeofficer.empty()) local_posts();
    freeofficer.clear();

    military_pool();
    fill_department(11, ladder{true, civil.co});
    for (int k = 0; k < 2; ++k) {
        const int base = k * 100;
        dns::jobp.obtain(base + 2001);
        dns::jobp.obtain(base + 2002);
        move_up(base + 2002, base + 2001, 2001, 0);
        move_up(base + 2003, base + 2002, 2002, 50);
    }

    dns::cjobnum();
    dns::cpjobnum();
    showtop();
    month_flow_running = false;
    if (onskip)
        namedcall("showskip");
    else
        showmain();
    if (dns::flags["ontutor"] && dns::flags["tutor32"] && !dns::flags["tutor33"]) {
        platform::log("", "33");
        dns::flags.set("tutor33", true);
        showtip(dns::af.at("tutor33"), "");
    }
}

}  // namespace root
