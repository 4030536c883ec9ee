#include "rules/actions/debate.h"

#include <string>
#include <vector>

#include "rules/actions/action_points.h"
#include "platform/error.h"
#include "rules/world/realm.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/proposal.h"
#include "world/root_requests.h"

namespace dns {

const char* check_debate() {
    for (int post : dns::gover1)
        if (!dns::jobcontain(post)) return "nogover";
    return nullptr;
}

void open_debate(pro& p) {
    const int kind = !p.content || p.content->empty() ? -1 : (*p.content)[0];
    if (!p.addf && (kind < 21 || kind > 23)) {
        if (person* proposer = dns::find_person(p.pid)) proposer->addhistory({47, p.pid});
        p.addf = true;
    }
    dns::ints.set("nowpro", p.id);
}

const char* debate_verdict() {
    int agreeing = 0;
    for (int n : dns::gover) {
        if (dns::ints["goveropp" + std::to_string(n)] == 0) {
            ++agreeing;
            continue;
        }
        const person* h = dns::find_person(dns::rejobp(n));
        if (h && h->bahu()) return "nopass1";
    }
    return agreeing < 3 ? "nopass" : nullptr;
}

const char* check_enactment(const pro& p) {
    if (const char* verdict = debate_verdict()) return verdict;
    if (!p.content || p.content->empty()) throw game_error("proposal " + std::to_string(p.id) + " has no content");
    if (root::money() < dns::getpromoney(*p.content)) return "nomoneyforpro";
    return nullptr;
}

const char* check_persuasion() { return check_action_points(persuasion_cost); }

void persuade_official(pro& p, int pid) {
    pay_action_points(persuasion_cost);
    p.talk.set(pid, p.talk.get_or(pid, 0) + 1);
}

}  // namespace dns
