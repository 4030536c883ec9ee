#include "rules/justice/pending_petitions.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/log.h"
#include "rules/justice/charges.h"
#include "rules/justice/court_requests.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace dns {
namespace {

int element(const applyrecord& c, int e) { return checked_at(c, e, "petition element"); }

bool known(int id) { return find_person(id) != nullptr; }

// Married or betrothed to a living partner, or holding one of the withdrawn posts 2 and 3.
bool married(int id) { return person_at(id).ismarried(true); }

// Every person from element first to the last is alive and present.
bool alive_from(const applyrecord& c, size_t first) {
    for (size_t e = first; e < c.size(); ++e)
        if (!checklive(c[e])) return false;
    return true;
}

// The persons of a banquet request from element 2 on are alive; nobody (-1) is not. A missing one is logged as
// "2_" and the id.
bool guests_alive(const applyrecord& c) {
    for (size_t e = 2; e < c.size(); ++e) {
        if (checklive(c[e])) continue;
        platform::log("clearapplys", "2_" + std::to_string(c[e]));
        return false;
    }
    return true;
}

bool banquet_stands(const applyrecord& c) {
    const int kind = element(c, 0);
    const int host = element(c, 1);
    switch (kind) {
        case 11: return checklive(host) && known(element(c, 2));  // the deceased is dead
        case 0:
        case 1:
        case 2: return guests_alive(c);  // the court's own banquets: no host to lose
        case 7: {
            if (!checklive(host)) return false;
            const person& a = person_at(element(c, 2));
            const person& b = person_at(element(c, 3));
            return a.par() == b.id() && b.par() == a.id() && a.waitm() <= 1 && guests_alive(c);
        }
        default: return checklive(host) && guests_alive(c);
    }
}

bool request_stands(const applyrecord& c) {
    const int kind = element(c, 0);
    const int filer = element(c, 1);
    switch (kind) {
        case 0: {
            if (!checklive(filer)) return false;
            const int job = person_at(filer).job();
            return std::find(localminister.begin(), localminister.end(), job) != localminister.end();
        }
        case 2: return !married(filer) && !married(element(c, 2));
        case 4: return !married(element(c, 2)) && !married(element(c, 3));
        case 5:
        case 6: {
            const int p = element(c, 2);
            return checklive(filer) && checklive(p) && person_at(p).pjob() < 0;
        }
        case 1:
        case 3:
        case 7:
        case 8:
        case 9: return alive_from(c, 1);
        default: return false;  // no request of another kind can be answered or refused
    }
}

}  // namespace

bool applystands(int type, const applyrecord& content) {
    switch (type) {
        case 0:
        case 1: return known(element(content, 1)) && checklive(element(content, 2));  // a dead accuser still counts
        case 2: return banquet_stands(content);
        case 3: return request_stands(content);
        case 4: return known(element(content, 1));
        default: return true;
    }
}

void clearapplys() {
    for (int type = 0; type < static_cast<int>(apply.size()); ++type) {
        auto& list = apply[static_cast<size_t>(type)];
        for (auto& entry : list) {
            if (entry.empty()) continue;
            bool stands = false;
            try {
                stands = applystands(type, entry);
            } catch (const std::exception& e) {
                // A petition whose persons cannot be read can be neither answered nor refused.
                platform::log("clearapplys", std::to_string(type) + " " + e.what());
            }
            if (!stands) entry.clear();
        }
        std::erase_if(list, [](const applyrecord& entry) { return entry.empty(); });
    }
}

namespace {

template <typename Keep>
ordered_set<int> accused(Keep keep) {
    ordered_set<int> out;
    const int king = kingid();
    for (int list = 0; list < 4; ++list)
        for (const auto& c : cases[list]) {
            const int who = checked_at(c, 3, "trial's accused");
            if (who != king && keep(list, c)) out.add(who);
        }
    return out;
}

}  // namespace

ordered_set<int> getallbesu() {
    return accused([](int, const caserecord&) { return true; });
}

ordered_set<int> getallbesul() {
    return accused([](int list, const caserecord& c) {
        // Lists 0 and 2 hold accusations of officials, 1 and 3 family and palace matters.
        return grave_kind(list % 2, checked_at(c, 1, "trial's kind"));
    });
}

}  // namespace dns

namespace root {
namespace {

enum class purge { keep, drop, refuse_and_drop };

// A living legal child of the ruler has id as a companion already.
bool companion_of_ruler_child(int id) {
    const person* ruler = dns::find_person(dns::kingid());
    if (!ruler) return false;
    for (int c : ruler->cds) {
        if (!dns::checklive(c)) continue;
        const person& child = dns::person_at(c);
        if (child.fr0() == id || child.fr1() == id) return true;
    }
    return false;
}

purge court_request_fate(const applyrecord& c) {
    using dns::element;
    switch (element(c, 0)) {
        case 1: return dns::person_at(element(c, 1)).par() == dns::kingid() ? purge::drop : purge::keep;
        case 2: return dns::married(element(c, 1)) || dns::married(element(c, 2)) ? purge::drop : purge::keep;
        case 4:
            return dns::married(element(c, 2)) || dns::married(element(c, 3)) ? purge::refuse_and_drop : purge::keep;
        case 5: return dns::person_at(element(c, 2)).pjob() != -1 ? purge::drop : purge::keep;
        case 6: return dns::person_at(element(c, 2)).pjob() != -2 ? purge::drop : purge::keep;
        case 8: return companion_of_ruler_child(element(c, 2)) ? purge::refuse_and_drop : purge::keep;
        default: return purge::keep;
    }
}

}  // namespace

void clearapply3() {
    std::vector<int> voided;
    for (size_t j = 0; j < dns::apply[3].size(); ++j) {
        if (dns::apply[3][j].empty()) continue;
        const applyrecord request = dns::apply[3][j];
        const purge fate = court_request_fate(request);
        if (fate == purge::keep) continue;
        if (fate == purge::refuse_and_drop) dns::refuseapply3(request);
        dns::apply[3][j].clear();
        voided.push_back(static_cast<int>(j));
    }
    if (!voided.empty() && dns::root0) dropapplylines(voided);
}

}  // namespace root
