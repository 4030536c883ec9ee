// A pregnant guest taken ill, and the rare attack on a guest by an enemy at the same place, with what it costs
// the host and who will avenge a guest killed.
#include "rules/banquets/outcome.h"
#include "rules/justice/family_answer.h"
#include "rules/justice/petitions.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person_marks.h"

namespace banquet_outcome {
namespace {

// The attacker: the first bitter enemy of g present at g's place who passes the draw, -1 for none.
int attacker_of(const person& g) {
    for (const auto& [a, value] : g.reloyalty) {
        if (value >= -29 || !dns::checklive(a) || !dns::person_at(a).pose(g) || !below(0.3f)) continue;
        return a;
    }
    return -1;
}

// The close one who will avenge g and how they were related (history 106), {-1, 0} for none.
std::pair<int, int> avenger_of(const person& g) {
    auto loyal = [&](int id) { return dns::checklive(id) && dns::person_at(id).getloyalty(g.id()) >= 1; };
    if (loyal(g.mo())) return {g.mo(), 7};
    if (loyal(g.fa())) return {g.fa(), 6};
    if (loyal(g.par())) {
        const bool married = g.waitm() < 1, he = g.sex() == 3;
        return {g.par(), married ? (he ? 12 : 17) : (he ? 13 : 18)};
    }
    for (int child : g.cds)
        if (loyal(child)) return {child, dns::sex(child) == 3 ? 14 : 15};
    return {-1, 0};
}

// The host's loss of face for a guest attacked at the banquet (history 150: 1 the guest died, 2 lived).
void host_answers(const context& c, const person& g, int outcome) {
    if (!c.has_host()) return;
    person& h = dns::person_at(c.host);
    h.pre(h.pre() - 5.0f);
    h.addhistory(with_fields(150, g, c, {outcome}));
}

}  // namespace

bool pregnant_guest(const context& c, person& g) {
    if (!g.tags.contains(18) || !c.has_host() || !below(0.005f)) return false;
    g.addtag(17);
    g.addflag(mark::banquet_outcome);
    g.addhistory(with_fields(198, g, c));
    lo(g, c.host, -10);
    dns::addgossip({38, g.id()});
    return true;
}

bool attack(const context& c, person& g) {
    if (c.kind < 3 || !below(0.001f) || (g.mo() != -1 && g.mo() == dns::kingid())) return false;
    const int a = attacker_of(g);
    if (a == -1) return false;
    g.addflag(mark::banquet_outcome);
    const bool consort = g.par() != -1 && g.par() == dns::kingid();
    if (platform::rand01() < 0.3f) {
        g.addhistory(with_fields(124, g, c, {consort ? 3 : 1}));
        lo(g, a, -100);
        g.dead(99, true);
    } else {
        g.addhistory(with_fields(124, g, c, {consort ? 4 : 2}));
        if (!consort) dns::addgossip({79, g.id()});
        lo(g, a, -50);
        if (g.checkpreg(false)) {
            g.addhistory(titled(489, g));
            g.dispreg(false);
        }
    }
    if (g.live()) {
        g.addtag(17);
        g.addhistory(titled(147, g, title_pair(dns::person_at(a))));
        dns::addgossip({78, g.id(), a});
        if (!consort)
            dns::checkfamiapply0(16, g.id(), a, false, false);
        else
            dns::addapply(1, {2, g.id(), a, 1, g.id()});  // the ruler's partner accuses before the ruler
        host_answers(c, g, 2);
        return false;
    }
    host_answers(c, g, 1);
    if (const auto [v, relation] = avenger_of(g); v != -1) {
        dns::addgossip({78, g.id(), v});
        dns::person_at(v).addhistory({106, g.id(), relation, v, dns::person_at(a).rejobint(false), a});
        dns::checkfamiapply0(16, g.id(), a, false, consort);
    }
    if (c.has_host()) {
        host_answers(c, g, 1);  // a death weighs twice on the host
        dns::addgossip({80, c.host});
    }
    return false;
}

}  // namespace banquet_outcome
