// Who may be chosen as a child's mentor, companion or partner, tab by tab.
#include <algorithm>
#include <vector>

#include "screens/character/choosers.h"
#include "screens/character/info_panel.h"
#include "screens/court/post_chooser.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"

namespace root {
namespace {

using ids = std::vector<int>;

// Both ends count: ranks 1 and 5 pass, 0 and 6 do not.
bool ranked(const person& p) { return p.jobl() >= 1 && p.jobl() <= 5; }

template <typename Test>
ids live_where(Test test) {
    // Keeps the order of dns::liveperson. That list is still checked with checklive, so test sees
    // living persons only.
    ids out;
    for (int id : dns::liveperson)
        if (dns::checklive(id) && test(dns::person_at(id))) out.push_back(id);
    return out;
}

void append(ids& list, const ids& more) { list.insert(list.end(), more.begin(), more.end()); }

template <typename Keep>
void keep_only(ids& list, Keep keep) {
    list.erase(std::remove_if(list.begin(), list.end(), [&keep](int id) { return !keep(id); }), list.end());
}

void remove_first(ids& list, int id) {
    if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
}

// A child can be listed twice, once through each parent who qualifies. The first place is kept: 5,
// 3, 5 becomes 5, 3.
ordered_set<int> as_set(const ids& list) {
    ordered_set<int> out;
    for (int id : list)
        if (!out.contains(id)) out.add(id);
    return out;
}

ids mentors(int k, int age) {
    // Strictly older: for a child of 10, someone of 11 passes and another of 10 does not.
    auto older = [age](const person& p) { return p.age() > age; };
    ids list;
    if (k == 0) {
        // This tab is ordered by pre, highest first. It starts from all persons, not the live
        // list, so checklive is needed after the sort. The sort is stable: with 80, 60, 80 the two
        // 80s come first, in their stored order.
        std::vector<const person*> all;
        for (const auto& [id, p] : dns::persons) all.push_back(p.get());
        std::stable_sort(all.begin(), all.end(), [](const person* a, const person* b) { return a->pre() > b->pre(); });
        for (const person* p : all)
            if (ranked(*p) && dns::checklive(p->id()) && older(*p)) list.push_back(p->id());
    } else if (k == 1) {
        list = live_where([&](const person& p) { return p.job() == 199 && older(p); });
    } else {
        list = live_where([&](const person& p) {
            return p.onstar() && !p.isfori(false) && !p.isrebel() && p.pjob() >= 0 && older(p);
        });
    }
    removelistkingcds(list);
    return list;
}

ids companions(int k, int self) {
    ids list;
    if (k == 0) {
        // The children of ranked persons are offered, not the ranked persons themselves.
        for (int id : live_where(ranked)) append(list, dns::getchild(id));
    } else if (k == 1) {
        for (int id : dns::liveperson) {
            const person& p = dns::person_at(id);
            // Whoever passes the first test gives their children. Someone with pjob 17 is listed
            // in person, with no check for life here; the age filter below makes that check.
            if (dns::checklive(id) && (p.ishougong() || p.pjob() == 11))
                append(list, dns::getchild(id));
            else if (p.pjob() == 17)
                list.push_back(id);
        }
    } else {
        list = live_where([](const person& p) { return p.onstar() && p.pos() == 0; });
    }
    // Nobody who already keeps company with one of the ruler's children.
    for (int c : dns::person_at(dns::kingid()).cds) {
        // Only a living child holds on to companions; those of a dead one can be chosen again.
        if (!dns::checklive(c)) continue;
        const person& child = dns::person_at(c);
        list.erase(std::remove(list.begin(), list.end(), child.fr0()), list.end());
        list.erase(std::remove(list.begin(), list.end(), child.fr1()), list.end());
    }
    // At most three years apart and never under 5: a child of 8 is offered ages 5 to 11, a child
    // of 6 ages 5 to 9. The child's own id is dropped, since the lists above may include it.
    const int h = dns::person_at(self).age();
    keep_only(list, [h, self](int id) {
        if (id == self || !dns::checklive(id)) return false;
        const person& p = dns::person_at(id);
        return p.pos() == 0 && p.age() >= h - 3 && p.age() <= h + 3 && p.age() >= 5;
    });
    removelistkingcds(list);
    return list;
}

ids partners(int k, int self) {
    ids list;
    if (k == 0) {
        // Unlike the companions' first tab, this one offers the ranked persons as well as their
        // children.
        for (int id : live_where(ranked)) {
            list.push_back(id);
            append(list, dns::getchild(id));
        }
    } else if (k == 1) {
        for (int id : dns::liveperson) {
            const person& p = dns::person_at(id);
            // A living person with pjob 11 is caught here and gives only children; 15 and 17 are
            // listed in person unless ishougong catches them first.
            if (dns::checklive(id) && (p.ishougong() || p.pjob() == 11))
                append(list, dns::getchild(id));
            else if (p.pjob() == 17 || p.pjob() == 15 || p.pjob() == 11)
                list.push_back(id);
        }
    } else {
        list = live_where([](const person& p) { return p.onstar(); });
    }
    const int ruler_id = dns::kingid();
    const person& ruler = dns::person_at(ruler_id);
    remove_first(list, ruler_id);
    keep_only(list, [&](int id) {
        if (!dns::checklive(id)) return false;
        person& p = dns::person_at(id);
        if (p.isfori(false) || p.isrebel() || p.pjob() < 0) return false;
        if (!p.checkcanlovewithage(self, true, 10) || p.ismarried(false)) return false;
        // Nobody attached to the ruler is offered: neither one whose par is the ruler nor one in
        // the ruler's cds0.
        if (p.par() == ruler_id || ruler.cds0.contains(id)) return false;
        // A par of -1 passes. Otherwise the par must not be a child of the ruler: with cds holding
        // 40, someone whose par is 40 is dropped and someone whose par is 41 stays.
        return p.par() == -1 || !ruler.cds.contains(p.par());
    });
    removelistkingcds(list);
    return list;
}

}  // namespace

ordered_set<int> person_candidates(int num, int k) {
    // The helpers read both persons through person_at, so a missing one ends here with an empty
    // set.
    if (!dns::find_person(infoid) || !dns::find_person(dns::kingid())) return {};
    const int age = dns::person_at(infoid).age();
    // Only 0, 1 and 3 have candidates; other numbers give an empty set. In the helpers, any k
    // besides 0 and 1 means the last tab.
    switch (num) {
    case 0:
        return as_set(mentors(k, age));
    case 1:
        return as_set(companions(k, infoid));
    case 3:
        return as_set(partners(k, infoid));
    default:
        return {};
    }
}

}  // namespace root
