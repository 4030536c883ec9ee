/*
 * Works out who in the court opposes the proposal under debate and whether it may pass. The
 * figures live in dns::ints, one for each debating post: store_stance writes one, checkpro
 * rewrites them in post order, and debate_verdict and check_enactment read what is stored. A
 * persuasion adds to the proposal's talk count and leaves the stored figure alone, so store_stance
 * or checkpro must run before a verdict reflects it.
 */
#include "rules/actions/debate.h"

#include <string>
#include <vector>

#include "rules/actions/action_points.h"
#include "platform/error.h"
#include "platform/log.h"
#include "rules/world/proposal_stance.h"
#include "rules/world/realm.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/proposal.h"
#include "world/root_requests.h"

namespace dns {
namespace {

std::string opp_key(int job) { return "goveropp" + std::to_string(job); }

bool debating_post(int job) {
    for (int n : dns::gover)
        if (n == job) return true;
    return false;
}

}  // namespace

stance store_stance(int pid) {
    person& o = dns::person_at(pid);
    pro& P = *dns::pros.at(dns::ints["nowpro"]);
    if (!debating_post(o.job())) return {};
    const std::string key = opp_key(o.job());
    if (o.id() == P.pid) {
        dns::ints.set(key, 0);
        return {true, true, 0, 0};
    }
    if (!P.talk.contains(pid)) P.talk.set(pid, 0);
    if (!P.content || P.content->empty()) throw game_error("proposal " + std::to_string(P.id) + " has no content");
    // persuasion_cost is both the price in action points and the opposition one talk removes: 12
    // after two talks is 2, and a third gives -3, stored as 0, which agrees.
    const int opposition =
        static_cast<int>(dns::proposal_opposition(o, *P.content)) - persuasion_cost * P.talk.at(pid);
    const int figure = opposition < 0 ? 0 : opposition;
    dns::ints.set(key, figure);
    return {true, false, opposition, figure};
}

bool checkpro() {
    platform::log("", "checkpro");
    dns::cjobnum();
    int agree = 0;
    int chosen = -1;
    int lowest = 99999;
    bool all_posts = true;
    for (int n : dns::gover) {
        const int h = dns::rejobp(n);
        // Marking the post vacant first keeps an old figure from surviving when nobody holds it;
        // store_stance overwrites the mark for a holder.
        dns::ints.set(opp_key(n), -1);
        if (h != -1) store_stance(h);
        const int figure = dns::ints[opp_key(n)];
        if (figure == 0) {
            ++agree;
        } else if (h != -1) {
            if (dns::person_at(h).bahu()) {
                chosen = h;
                all_posts = false;
                // Posts after this one are not recounted and keep the figures they had.
                break;
            }
            // The strict comparison lets the earlier post win a tie.
            if (figure < lowest) {
                lowest = figure;
                chosen = h;
            }
        }
    }
    dns::ints.set("checkprotid", chosen);
    return all_posts && agree >= 3;
}

const char* check_debate() {
    for (int post : dns::gover1)
        if (!dns::jobcontain(post)) return "nogover";
    return nullptr;
}

void open_debate(pro& p) {
    // Empty content gives -1, which lies outside 21 to 23, so such a proposal still gets its
    // record.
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
        if (dns::ints[opp_key(n)] == 0) {
            ++agreeing;
            continue;
        }
        // A vacant post stores -1 and finds no person here, so it neither agrees nor blocks.
        const person* h = dns::find_person(dns::rejobp(n));
        if (h && h->bahu()) return "nopass1";
    }
    return agreeing < 3 ? "nopass" : nullptr;
}

const char* check_enactment(const pro& p) {
    if (const char* verdict = debate_verdict()) return verdict;
    if (!p.content || p.content->empty()) throw game_error("proposal " + std::to_string(p.id) + " has no content");
    // A treasury that exactly equals the price is enough.
    if (root::money() < dns::getpromoney(*p.content)) return "nomoneyforpro";
    return nullptr;
}

const char* check_persuasion() { return check_action_points(persuasion_cost); }

void persuade_official(pro& p, int pid) {
    pay_action_points(persuasion_cost);
    p.talk.set(pid, p.talk.get_or(pid, 0) + 1);
}

}  // namespace dns
