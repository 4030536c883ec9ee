// The foreign decrees: war on a kingdom, the four missions and a person sent (which all run on the kingdom's one
// mission timer "waitkingdom<k>t0"), and the acceptance of an envoy's three offers, after which the envoy goes
// home. Each drops the pending proposals about that kingdom it has made moot.
#include <string>
#include <vector>

#include "platform/error.h"
#include "rules/actions/enactment_steps.h"
#include "rules/world/realm.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"
#include "world/proposal.h"

namespace dns::enact {
namespace {

// What a war, a mission or a person sent makes moot: every other dealing with that kingdom.
constexpr std::initializer_list<int> dealings = {13, 14, 15, 16, 17, 21, 22, 23};

int kingdom_of(const std::vector<int>& c) {
    const int k = param(c, 1);
    if (k != 0 && k != 1) throw game_error("no kingdom " + std::to_string(k));
    return k;
}

// The general of kingdom k (palace rank 83 or 93), nullptr when none.
person* general_of(int k) { return rank_holder(k == 0 ? 83 : 93); }

std::string kingdom_text(int k) { return text("kingdom" + std::to_string(k)); }

// Texts "eventt<h>0", kingdom k, "eventt<h>1", for the history number h of the kind.
std::string announce(int h, int k) {
    const std::string stem = "eventt" + std::to_string(h);
    return text(stem + "0") + kingdom_text(k) + text(stem + "1");
}

std::string war(person& ruler, int k) {
    ruler.addhistory({30, k});
    const std::string out = announce(30, k);
    dns::flags.set("onwar" + std::to_string(k), true);
    if (person* foe = kingdom_ruler(k)) {
        foe->addhistory({876, k});
        gains(*foe, ruler.id(), -30);
    }
    if (person* general = general_of(k)) general->addhistory({876, k});
    drop_pros(dealings, k);
    return out;
}

std::string mission(person& ruler, int kind, int k) {
    ruler.addhistory({31 + (kind - 13), k});
    const std::string out = announce(31 + (kind - 13), k);
    const std::string n = std::to_string(k);
    dns::flags.set("kingdom" + n + "t" + std::to_string(kind - 13), true);
    dns::ints.set("waitkingdom" + n + "t0", dns::promonths(kind));
    drop_pros(dealings, k);
    return out;
}

std::string send_person(person& ruler, const std::vector<int>& c, int k) {
    const int d = param(c, 2);
    ruler.addhistory({35, k, d});
    const std::string out = text("eventt350") + dns::rename(d) + text("eventt351") + kingdom_text(k);
    const std::string n = std::to_string(k);
    dns::flags.set("kingdom" + n + "t4", true);
    dns::ints.set("waitkingdom" + n + "t0", dns::promonths(17));
    dns::ints.set("kingdom" + n + "t4", d);
    person& sent = named(d);
    sent.job(0);
    sent.jobl(0);
    sent.pos(k == 0 ? 20 : 30);
    sent.pjob(k == 0 ? 81 : 91);
    drop_pros(dealings, k);
    return out;
}

// Accepting offer s0, s1 or s2 (kind 21, 22, 23) of kingdom k: the agreement holds and the mission timer stops.
std::string accept_offer(person& ruler, int kind, int k) {
    const int s = kind - 21;
    ruler.addhistory({51 + s, k});
    const std::string out = announce(51 + s, k);
    const std::string n = std::to_string(k);
    // The rival kingdom takes the open market and the alliance ill.
    static constexpr int rival_loss[3] = {6, 0, 10};
    if (person* rival = kingdom_ruler(1 - k); rival && rival_loss[s] != 0) gains(*rival, ruler.id(), -rival_loss[s]);
    dns::flags.set("kingdom" + n + "s" + std::to_string(s), true);
    dns::flags.set("kingdom" + n + "t" + std::to_string(s), false);
    dns::ints.set("waitkingdom" + n + "t0", 0);
    if (s == 0) {
        drop_pros({13}, k);
    } else {
        dns::ints.set("waitkingdom" + n + "s" + std::to_string(s), 120);
        drop_pros({13 + s, 12}, k);
    }
    return out;
}

// The envoy who brought the accepted offer goes home, his ruler pleased.
void envoy_returns(person& ruler, int envoy_id, int k) {
    person& envoy = dns::person_at(envoy_id);
    if (person* lord = kingdom_ruler(k)) {
        lord->addhistory({48});
        gains(*lord, ruler.id(), 6);
    }
    envoy.pos(k == 0 ? 20 : 30);
    // The ruler's son keeps the higher rank; with the throne vacant (-1) an envoy without a father (-1) counts as one.
    const bool son = envoy.fa() == (k == 0 ? dns::kingdom0id() : dns::kingdom1id());
    envoy.pjob(k == 0 ? (son ? 81 : 86) : (son ? 91 : 96));
    dns::addevent({5, k, envoy_id});
    envoy.addhistory({50, envoy_id});
    dns::ints.set("kingdom" + std::to_string(k) + "onenvoy", 0);
}

}  // namespace

bool is_foreign(int kind) { return (kind >= 12 && kind <= 17) || (kind >= 21 && kind <= 23); }

void check_foreign(const pro& p) {
    const std::vector<int>& c = *p.content;
    const int k = kingdom_of(c);
    kingdom_ruler(k);
    kingdom_ruler(1 - k);
    general_of(k);
    if (c[0] == 17) named(param(c, 2));
}

std::string enact_foreign(const pro& p, person& ruler) {
    const std::vector<int>& c = *p.content;
    const int kind = c[0], k = kingdom_of(c);
    if (kind == 12) return war(ruler, k);
    if (kind <= 16) return mission(ruler, kind, k);
    if (kind == 17) return send_person(ruler, c, k);
    const std::string out = accept_offer(ruler, kind, k);
    envoy_returns(ruler, p.pid, k);
    return out;
}

}  // namespace dns::enact
