#include "rules/actions/gifts.h"

#include <algorithm>
#include <vector>

#include "platform/random.h"
#include "rules/actions/talk_draws.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace actions {
namespace {

// (1 - r) × scale with r the person's influence (at least 1) over the ruler's, held within 1..scale. A ruler
// without influence makes r infinite: the lower bound.
float influence_weight(const person& p, const person& ruler, float scale) {
    if (ruler.eff <= 0) return 1.0f;
    const float r = static_cast<float>(std::max(p.eff, 1)) / static_cast<float>(ruler.eff);
    return std::clamp((1.0f - r) * scale, 1.0f, scale);
}

bool birth_month(const person& p) { return root::month() == p.birthm(); }

// The betrothal record [type, ruler, p's title, p, c, m's title, m] to p, c and m in that order.
void write_betrothal_record(int type, int ruler, person& p, person& c, person& m) {
    const std::vector<int> record{type, ruler, p.rejobint(false), p.id(), c.id(), m.rejobint(false), m.id()};
    for (person* to : {&p, &c, &m}) to->addhistory(record);
}

// A child's betrothal broken by the rebuke: the one who loved loses loyalty and schemes.
void resent_broken_betrothal(person& who, person& other, int ruler, person& p, int loss_to_p) {
    if (who.getlove(other.id()) < 50) return;
    who.addlo(ruler, -10, false, true);
    who.addlo(p.id(), -loss_to_p, false, true);
    who.blacknum(who.blacknum() + platform::rand_range(0, 10));
}

// The first child of p whose betrothal the rebuke can reach: alive, betrothed to a living partner, neither of
// them a child of the ruler.
person* betrothed_child(person& p, int ruler) {
    for (int id : p.cds) {
        if (!dns::checklive(id)) continue;
        person& c = dns::person_at(id);
        if (c.waitm() < 1 || c.par() == -1 || !dns::checklive(c.par()) || c.mo() == ruler) continue;
        if (dns::person_at(c.par()).mo() == ruler) continue;
        return &c;
    }
    return nullptr;
}

// A rebuke's shame may spill onto a betrothal, chance d / 10.
void break_betrothal(person& p, int ruler, float severity) {
    if (p.mo() == ruler) return;
    if (platform::rand01() >= severity / 10.0f) return;
    if (p.waitm() >= 1 && p.par() != -1 && dns::checklive(p.par())) {
        person& partner = dns::person_at(p.par());
        if (partner.mo() == ruler) return;
        p.addhistory({225, ruler, p.rejobint(false), p.id(), partner.rejobint(false), partner.id()});
        p.breakpremarry(true);
        return;
    }
    person* child = betrothed_child(p, ruler);
    if (!child) return;
    person& c = *child;
    person& m = dns::person_at(c.par());
    if (c.getlove(m.id()) >= 70 && platform::rand01() < 0.5f) {
        // Lovers hold fast: the match survives and is talked about.
        write_betrothal_record(201, ruler, p, c, m);
        m.addlove(c.id(), 30, false);
        dns::addgossip({100, c.id(), m.id()});
        return;
    }
    write_betrothal_record(245, ruler, p, c, m);
    c.breakpremarry(true);
    resent_broken_betrothal(c, m, ruler, p, 10);
    resent_broken_betrothal(m, c, ruler, p, 20);
}

}  // namespace

const char* gift_refusal(long long treasury) { return treasury >= gift_cost ? nullptr : "nomoney"; }

bool gift(int pid) {
    person& p = dns::person_at(pid);
    person& ruler = dns::person_at(dns::kingid());
    root::setmoney(root::money() - gift_cost);
    p.addflag(7);
    float gain = influence_weight(p, ruler, 6.0f);
    if (p.pjob() < 0) gain = 1.0f;
    if (birth_month(p)) gain *= 2.0f;
    p.pre(p.pre() + 1.0f);
    p.addhistory({241, p.rejobint(false), pid, ruler.id()});
    ruler.addhistory({240, p.rejobint(false), pid});
    p.addlo(ruler.id(), static_cast<int>(gain), false, true);
    return birth_month(p);
}

void rebuke(int pid) {
    person& p = dns::person_at(pid);
    person& ruler = dns::person_at(dns::kingid());
    p.addflag(8);
    const float severity = influence_weight(p, ruler, 10.0f);
    p.addlo(ruler.id(), -5, false, true);
    p.pre(p.pre() - static_cast<float>(static_cast<int>(severity)));
    p.addhistory({242, p.rejobint(false), pid, ruler.id()});
    ruler.addhistory({243, p.rejobint(false), pid});
    if (p.bahu()) {
        // The ruler's most loyal followers turn against the man he rebuked.
        std::vector<int> loyal;
        for (const auto& [id, loyalty] : ruler.reloyalty)
            if (loyalty >= 70 && dns::checklive(id)) loyal.push_back(id);
        for (int id : loyal) dns::person_at(id).addlo(pid, -platform::rand_range(0, 8), false, true);
        return;
    }
    break_betrothal(p, ruler.id(), severity);
}

int gift_answer(int pid) {
    const person& p = dns::person_at(pid);
    const bool tag16 = p.tags.contains(16);
    const bool left = tag16 || birth_month(p);
    if (tag16) return 446;
    if (p.age() < 4) return draw({3, 433, 498, 499});
    if (p.age() < 17 && left) return 2460;
    if (p.bahu()) return left ? of(p, by_character<int>{2448, 2449, 2450, 2451})
                              : of(p, by_character<int>{2255, 2256, 2257, 2258});
    if (p.pjob() < 0) return left ? of(p, by_character<int>{2452, 2453, 2454, 2455})
                                  : of(p, by_character<int>{2336, 2337, 2338, 2339});
    return left ? of(p, by_character<int>{2456, 2457, 2458, 2459}) : of(p, by_character<int>{2132, 2133, 2134, 2135});
}

int rebuke_answer(int pid) {
    const person& p = dns::person_at(pid);
    if (p.tags.contains(16)) return 3;
    if (p.age() < 4) return draw({3, 433, 498, 499});
    if (p.bahu()) return of(p, by_character<int>{2259, 2260, 2261, 2262});
    if (p.pjob() < 0) return of(p, by_character<int>{2340, 2341, 2342, 2343});
    return of(p, by_character<int>{2219, 2220, 2221, 2222});
}

}  // namespace actions
