// Proposals for the provinces (relief, settling the grave trouble, the two projects) and the foreign kingdoms
// (goodwill, envoys, missions and agreements, a person sent).
#include <string>
#include <vector>

#include "platform/random.h"
#include "rules/world/offices.h"
#include "rules/world/realm.h"
#include "screens/court/realm_scores.h"
#include "shell/resources.h"
#include "turn/proposal_blocks.h"
#include "turn/proposal_registration.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace turn {
namespace {

// A cost of the works department's decrees: dearer the less the department cooperates.
long long works_cost(float c, int base) { return static_cast<long long>((2.0f - c) * static_cast<float>(base)); }

void province_proposals(int p) {
    // Province 3 has post 500. Without a governor there is nobody to propose, so the province is
    // skipped.
    const int post = p * 100 + 200;
    if (!dns::jobcontain(post)) return;
    const int g = dns::rejobp(post);
    const std::string n = std::to_string(p);
    const int popu = dns::ints["provpopu" + n];
    const bool t0 = dns::flags["prov" + n + "t0"];
    const bool t1 = dns::flags["prov" + n + "t1"];
    // A set t0 asks for relief outright; otherwise the governor's loyalty test must fail. The
    // amount is a third of popu, so 900 gives 300.
    if ((t0 || root::checkprovt0(p)) && !pending({8, p})) root::addpro(g, {8, p, popu / 3}, 10);
    if (t1 && !pending({11, p})) root::addpro(g, {11, p, popu}, 999);
    // The two projects below are only for provinces free of both troubles.
    if (t0 || t1) return;
    // A higher c lowers the price: 1 leaves the base cost as it is, 0.5 makes it one and a half
    // times as much.
    const float c = dns::getofficecoforuse(8);
    const person& governor = dns::person_at(g);
    const long long money = root::money();
    // Rolls afresh at each call. A skill0 of 250 gives a limit of 50, so rolls of 1 to 49 pass.
    auto skilled = [&governor] {
        return platform::rand_range(1, 100) < static_cast<int>(governor.skill0() / 5.0f);
    };
    if (!pending({10, p}) && dns::ints["waitprov" + n + "s1"] < 1 && works_cost(c, dns::pro10cost) < money && skilled())
        root::addpro(g, {10, p, 24}, 999);
    // has_pending(g) also sees whatever was filed a few lines above, so a governor with a new
    // proposal does not add this one. The yearly cost must fit too: with yearin 1000 and a cost of
    // 200, yearout has to be under 800.
    if (!pending({9, p}) && !has_pending(g) && !dns::flags["prov" + n + "s0"] && works_cost(c, dns::pro9cost) < money &&
        dns::ints["yearout"] < dns::ints["yearin"] - works_cost(c, dns::pro9cost1) && skilled())
        root::addpro(g, {9, p, 24}, 999);
}

bool any_mission(const std::string& k) {
    for (int t = 0; t < 5; ++t)
        if (dns::flags["kingdom" + k + "t" + std::to_string(t)]) return true;
    return false;
}

// The list comes by reference, so proposers struck off for kingdom 0 stay off for kingdom 1. War
// with k stops everything here, envoys included.
void kingdom_proposals(int k, candidate_list& a) {
    const std::string n = std::to_string(k);
    if (dns::flags["onwar" + n]) return;
    const int king = dns::kingid();
    const auto loyal65 = [king](const person& p) { return p.getloyalty(king) >= 65; };
    const auto two_percent = [](const person&) { return 0.02f; };

    if (!a.scan({{16, k}}))
        a.propose([&](const person& p) { return loyal65(p) && (p.cha() == 1 || p.cha() == 2); }, two_percent, {16, k},
                  36);

    const int lo = dns::getkingdomlo(k);
    const person* ruler = dns::find_person(k == 0 ? dns::kingdom0id() : dns::kingdom1id());
    const std::string onenvoy = "kingdom" + n + "onenvoy";
    // An envoy who comes this way sets the onenvoy count, which also closes the envoy branch in
    // the loop below for this month.
    if (ruler != nullptr && (ruler->cha() == 1 || ruler->cha() == 2) && dns::ints[onenvoy] <= 0 &&
        platform::rand01() < 0.02f)
        root::getenvoy(k);

    static constexpr int envoy_loyalty[3] = {70, 65, 85};
    // For each t, officials propose kind 13 + t and envoys 21 + t; either one pending blocks both.
    // For t = 1 those are 14 and 22.
    for (int t = 0; t < 3; ++t) {
        if (any_mission(n)) break;
        if (a.scan({{13 + t, k}, {21 + t, k}})) continue;
        const bool agreed = dns::flags["kingdom" + n + "s" + std::to_string(t)];
        bool proposed = false;
        if (!agreed && root::getkingdomsc(k, t) >= 60)
            proposed = a.propose(loyal65, two_percent, {13 + t, k}, 36).has_value();
        // The envoy's turn comes only when no official has just proposed and nothing is agreed.
        // Goodwill must reach 70, 65 or 85 by t, and the 5% draw is made last.
        if (proposed || agreed || lo < envoy_loyalty[t] || dns::ints[onenvoy] > 0 || !(platform::rand01() < 0.05f))
            continue;
        const int envoy = root::getenvoy(k);
        if (envoy != -1) root::addpro(envoy, {21 + t, k}, 6);
    }

    if (any_mission(n) || a.scan({{17, k}})) return;
    const int held_rank = k == 0 ? 85 : 95;
    // Takes the first living holder of the rank with sex 3; without one there is nobody to send
    // and no proposal.
    int sent = -1;
    if (const auto* holders = dns::pjobp.find(held_rank))
        for (int id : *holders)
            if (dns::checklive(id) && dns::person_at(id).sex() == 3) {
                sent = id;
                break;
            }
    if (sent == -1) return;
    // The loyalty that counts here is towards the person to be sent, not towards the ruler as in
    // the blocks above.
    a.propose([sent](const person& p) { return p.getloyalty(sent) >= 50; }, two_percent, {17, k, sent}, 36);
}

}  // namespace

void realm_proposals() {
    for (int p = 1; p <= 9; ++p) province_proposals(p);
    // Built once, after the provinces have filed, so the first scan that is reached also strikes
    // off governors who proposed this month.
    candidate_list a(dns::rejobtp(9, true, true));
    for (int k = 0; k < 2; ++k) kingdom_proposals(k, a);
}

}  // namespace turn
