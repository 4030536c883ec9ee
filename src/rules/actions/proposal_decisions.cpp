/*
 * Takes proposals out of dns::pros, either by a refusal that touches the people involved or by a
 * quiet drop once the premise is gone. The purge can age each proposal, hands those that run out
 * to the refusal, tests the rest for mootness and rebuilds the table from what is left. Missing
 * content throws, and the table is cleared after the whole walk, so such an error leaves the other
 * entries in place.
 */
#include "rules/actions/proposal_decisions.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/log.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/proposal.h"

namespace dns {
namespace {

const std::vector<int>& content_of(const pro& p) {
    if (!p.content || p.content->empty()) throw game_error("proposal " + std::to_string(p.id) + " without content");
    return *p.content;
}

void cool_toward_ruler(person& p) {
    const int king = dns::kingid();
    if (dns::find_person(king) != nullptr) p.addlo(king, -5, false, false);
}

// Whether the proposal has become moot (its premise is gone) or its persons are.
bool moot(const pro& p) {
    // Comes before the content is read, so an entry whose proposer fails checklive is dropped even
    // when its content is missing.
    if (!dns::checklive(p.pid)) return true;
    const std::vector<int>& c = content_of(p);
    const int kind = c[0];
    const int king = dns::kingid();
    auto arg = [&c](size_t i) { return checked_at(c, static_cast<long long>(i), "proposal parameter"); };
    const std::string n = c.size() > 1 ? std::to_string(c[1]) : "";
    switch (kind) {
        case 1:
            return !dns::checklive(arg(1)) || dns::person_at(arg(1)).mo() != king;
        case 2:
            return !dns::checklive(arg(1)) || dns::person_at(arg(1)).par() != king;
        case 8:
            // Kinds 8 and 11 read the same flag in opposite ways: {8, 12} is moot once prov12t1 is
            // set, {11, 12} while it is not.
            return dns::flags["prov" + n + "t1"];
        case 11:
            return !dns::flags["prov" + n + "t1"];
        default:
            break;
    }
    const bool foreign = (kind >= 12 && kind <= 17) || (kind >= 21 && kind <= 23);
    if (!foreign) return false;
    if (dns::flags["onwar" + n]) return true;
    if (kind == 12 && (dns::flags["rarmy" + n] || dns::flags["kingdom" + n + "s1"] || dns::flags["kingdom" + n + "s2"] ||
                       dns::ints["rkingdom" + n + "time"] > 0))
        return true;
    return kind == 17 && !dns::checklive(arg(2));
}

}  // namespace

void refusepro(int id) {
    const std::shared_ptr<pro>* found = dns::pros.find(id);
    if (found == nullptr) return;
    platform::log("", "refusepro");
    // This copy of the pointer keeps the proposal, and the content c refers to, alive while the
    // table changes.
    const std::shared_ptr<pro> p = *found;
    const std::vector<int>& c = content_of(*p);
    const int kind = c[0];
    if (kind >= 21 && kind <= 23) {
        const int k = checked_at(c, 1, "kingdom");
        person* envoy = dns::find_person(p->pid);
        // For a kingdom other than 0 or 1 no ruler cools and the envoy's pos and pjob stay, but
        // the history, the reset of onenvoy and the event still follow.
        if (k == 0 || k == 1) {
            if (person* ruler = dns::find_person(k == 0 ? dns::kingdom0id() : dns::kingdom1id())) {
                ruler->addhistory({48});
                cool_toward_ruler(*ruler);
            }
            if (envoy) {
                envoy->pos(k == 0 ? 20 : 30);
                envoy->pjob(k == 0 ? 81 : 91);
            }
        }
        if (envoy) envoy->addhistory({50, p->pid});
        dns::ints.set("kingdom" + std::to_string(k) + "onenvoy", 0);
        dns::addevent({5, k, p->pid});
    } else if (person* proposer = dns::find_person(p->pid)) {
        proposer->addhistory({46, p->pid});
        cool_toward_ruler(*proposer);
    }
    dns::pros.erase(id);
}

void clearpro(bool withtime) {
    // Rebuilt from a copy: kept proposals keep their ids and their order, with no gap left for a new one to fill.
    std::vector<std::pair<int, std::shared_ptr<pro>>> pending;
    for (const auto& [id, p] : dns::pros) pending.emplace_back(id, p);
    std::vector<std::pair<int, std::shared_ptr<pro>>> kept;
    for (auto& [id, p] : pending) {
        // A time of 999 or more does not run down. A time of 2 becomes 1 and goes on to the moot
        // test; a time of 1 becomes 0 and is refused, even if the proposal is moot as well.
        if (withtime && p->time <= 998) {
            p->time -= 1;
            if (p->time <= 0) {
                // Erases the entry from dns::pros, which is why the loop walks the copy.
                refusepro(id);
                continue;
            }
        }
        if (!moot(*p)) kept.emplace_back(id, p);
    }
    dns::pros.clear();
    for (auto& [id, p] : kept) dns::pros.set(id, p);
    // The selected proposal may just have been dropped, so nowpro must not keep pointing at its
    // id.
    if (!dns::pros.contains(dns::ints["nowpro"])) dns::ints.set("nowpro", -1);
}

}  // namespace dns
