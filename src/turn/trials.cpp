// The trials of the month: every pending trial counts down to its verdict (a delegated trial lapses with its
// judge), and the accused may court a protector or see the trial quashed by an over-mighty friend at court.
#include <vector>

#include "platform/random.h"
#include "rules/justice/trials.h"
#include "turn/month_phases.h"
#include "turn/royal_children.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace turn {
namespace {

// The delegate judging list k (2: the heir, 3: the principal consort), -1 when that rank is vacant.
int delegate_of(int k) {
    const int rank = k == 2 ? 9 : 1;
    return dns::pjobcontain(rank) ? dns::repjobp(rank) : -1;
}

bool parties_alive(const caserecord& trial) {
    for (size_t e : {size_t{2}, size_t{3}, size_t{5}})
        if (e < trial.size() && !dns::checklive(trial[e])) return false;
    return true;
}

bool verdict(int k, const caserecord& trial) {
    if (k < 2 || delegate_of(k) == -1) return dns::judge(k < 2 ? k : k - 2, trial);
    const bool convicted = dns::npcjudge(k, trial);
    person& judge = dns::person_at(delegate_of(k));
    const bool flagged = trial.size() >= 5;
    const bool wrong = flagged ? convicted != (trial[4] == 1) : convicted;
    if (wrong)
        judge.pre(judge.pre() + 3.0f);
    else if (platform::rand01() < 0.3f)
        judge.pre(judge.pre() - 1.0f);
    return convicted;
}

// Courting a protector: the over-mighty, the delegate of the list, the head of justice, then the consorts.
void court_protector(int k, person& accused) {
    std::vector<int> protectors(dns::bahus.begin(), dns::bahus.end());
    if (k >= 2 && delegate_of(k) != -1) protectors.push_back(delegate_of(k));
    if (dns::jobcontain(105)) protectors.push_back(dns::rejobp(105));
    const std::vector<int>& consorts = month_consorts();
    protectors.insert(protectors.end(), consorts.begin(), consorts.end());
    for (int pid : protectors) {
        if (!dns::checklive(pid) || accused.getloyalty(pid) < 1 || dns::person_at(pid).pos() != 0) continue;
        if (accused.fawn(pid)) return;
    }
}

// Whether an over-mighty friend at court quashed the trial at index i of list k.
bool quashed(int k, size_t i, int accuser, int accused) {
    const std::vector<int> mighty(dns::bahus.begin(), dns::bahus.end());
    for (int bid : mighty) {
        if (!dns::checklive(bid) || bid == accuser) continue;
        const person& b = dns::person_at(bid);
        if (b.pos() != 0 || !(bid == accused || b.getloyalty(accused) >= 40)) continue;
        if (!(platform::rand01() < 0.1f)) continue;
        dns::bahudestorycase(bid, k, static_cast<int>(i));
        return true;
    }
    return false;
}

}  // namespace

void trial_verdicts_month() {
    for (int k : {2, 3})
        if (delegate_of(k) == -1 || !dns::checklive(delegate_of(k))) dns::cases.at(k).clear();
    for (int k = 0; k < 4; ++k) {
        auto& list = dns::cases.at(k);
        size_t i = 0;
        while (i < list.size()) {
            caserecord& trial = list[i];
            checked_at(trial, 0, "months left") -= 1;
            if (trial[0] >= 1) {
                ++i;
                continue;
            }
            if (!parties_alive(trial)) {
                list.erase(list.begin() + static_cast<long>(i));
                continue;
            }
            const bool convicted = verdict(k, trial);
            evententry event = std::move(trial);
            list.erase(list.begin() + static_cast<long>(i));
            event[0] = (convicted ? 36 : 32) + k;
            dns::addevent(std::move(event));
        }
    }
}

void trial_protection_month() {
    for (int k = 0; k < 4; ++k) {
        auto& list = dns::cases.at(k);
        size_t i = 0;
        while (i < list.size()) {
            const caserecord& trial = list[i];
            const int accuser = checked_at(trial, 2, "accuser");
            const int accused_id = checked_at(trial, 3, "accused");
            if (!dns::checklive(accused_id)) {
                ++i;
                continue;
            }
            person& accused = dns::person_at(accused_id);
            const int king = dns::kingid();
            const bool ruler_partner = king != -1 && accused.par() == king;
            if (!accused.bahu() && !ruler_partner) court_protector(k, accused);
            if (!quashed(k, i, accuser, accused_id)) ++i;
        }
    }
}

}  // namespace turn
