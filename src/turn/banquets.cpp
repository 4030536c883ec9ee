// Banquets of the month: the court's seasonal banquets, the spring banquet of a top official's household, and
// the follow-ups of incidents a banquet left open.
#include <string>
#include <vector>

#include "platform/random.h"
#include "rules/justice/petitions.h"
#include "rules/world/offices.h"
#include "shell/resources.h"
#include "turn/month_phases.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace turn {
namespace {

bool can_host(const person& p) { return p.pos() == 0 && p.mourning() < 1; }

// The spouses of the top officials, then the holders of rank 12, who may open the spring banquet.
std::vector<int> spring_hosts() {
    std::vector<int> candidates;
    for (int post : dns::gover) {
        if (!dns::jobcontain(post)) continue;
        const person& o = dns::person_at(dns::rejobp(post));
        if (o.par() == -1 || o.waitm() >= 1 || !dns::checklive(o.par())) continue;
        const person& partner = dns::person_at(o.par());
        // The age limit of 18 applies to spouses only; holders of rank 12 need just can_host and
        // to be alive.
        if (can_host(partner) && partner.age() >= 18) candidates.push_back(o.par());
    }
    if (const auto* holders = dns::pjobp.find(12))
        for (int id : *holders)
            if (dns::checklive(id) && can_host(dns::person_at(id))) candidates.push_back(id);
    // The ruler can come in by either list, so the id is removed once both are gathered.
    std::erase(candidates, dns::kingid());
    return candidates;
}

void spring_banquet() {
    int host = -1;
    int best = 0;
    for (int id : spring_hosts()) {
        const int eff = dns::person_at(id).eff;
        // best starts at 0 and must be exceeded, so a candidate with eff 0 cannot host and a tie
        // goes to the earlier one: eff 40, 55, 55 picks the second, and spouses come before rank
        // 12.
        if (eff > best) {
            host = id;
            best = eff;
        }
    }
    if (host == -1) return;
    person& h = dns::person_at(host);
    h.pre(h.pre() + 3.0f);
    dns::addapply(2, {3, host});
    dns::check10apply0(0, host);
}

// Counts a banquet countdown down; true in the month it runs out.
bool falls_due(const std::string& key) {
    // A countdown at 2 drops to 1 and gives false, the next month it drops to 0 and gives true,
    // and from then on this test stops it, so one start brings one result.
    if (dns::ints[key] < 1) return false;
    dns::ints.set(key, dns::ints[key] - 1);
    return dns::ints[key] < 1;
}

// The most influential person who dislikes the ruler, as the justice department would suspect them.
int incident_suspect() {
    const int king = dns::kingid();
    const person* ruler = dns::find_person(king);
    if (ruler == nullptr) return -1;
    int suspect = -1;
    int best = 0;
    for (const auto& [id, stored] : ruler->reloyalty) {
        // A stored value of exactly -30 still makes a suspect; -29 does not.
        if (!dns::checklive(id) || stored > -30 || id == king) continue;
        const int eff = dns::person_at(id).eff;
        if (eff > best) {
            suspect = id;
            best = eff;
        }
    }
    return suspect;
}

std::vector<int> story_record(int type, int first, int second) {
    auto title = [](int id) {
        const person* p = dns::find_person(id);
        // Someone who is not found gets title code 0 but keeps the id in the record.
        return p ? p->rejobint(false) : 0;
    };
    return {type, title(first), first, title(second), second};
}

}  // namespace

void banquets_month() {
    const int month = root::month();
    // -1 fills the place where the spring banquet's petition carries its host.
    if (month == 12) dns::addapply(2, {0, -1});
    if (month == 6) dns::addapply(2, {1, -1});
    if (month == 11) dns::addapply(2, {2, -1});
    if (month == 3) spring_banquet();
}

void banquet_incidents_month() {
    if (falls_due("partyevent0time")) {
        const int suspect = incident_suspect();
        const float e = dns::getofficeeffforuse(7);
        // The office's effect serves directly as the chance of naming the suspect: 0.3 succeeds
        // about three times in ten. Without a suspect no number is drawn and event 41 is added.
        if (suspect != -1 && platform::rand01() < e)
            dns::addevent({52, suspect});
        else
            dns::addevent({41});
    }
    // Both countdowns can run out in the same month; each is settled with its own draw.
    if (falls_due("partyevents0time")) {
        const int first = dns::ints["partyevents0id1"];
        const int second = dns::ints["partyevents0id2"];
        const float e = dns::getofficeeffforuse(7);
        if (platform::rand01() < e) {
            dns::addevent({53, first, second});
            const std::vector<int> record = story_record(177, first, second);
            for (int id : {first, second})
                if (person* p = dns::find_person(id)) p->addhistory(record);
        } else {
            // On failure the event names only first, and the record and the petition follow only
            // while first is alive; second gets no record.
            dns::addevent({54, first});
            if (dns::checklive(first)) {
                dns::person_at(first).addhistory(story_record(184, first, second));
                dns::addapply(0, {16, first, second, 1, first});
            }
        }
    }
}

}  // namespace turn
