// Proposals for palaces, the armies and war, reforms and the court's long projects.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/random.h"
#include "rules/world/offices.h"
#include "rules/world/realm.h"
#include "shell/resources.h"
#include "turn/proposal_blocks.h"
#include "turn/proposal_registration.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace turn {
namespace {

// The comparison is strict: a decree costing exactly what the treasury holds is not affordable.
bool affordable(const std::vector<int>& decree) { return dns::getpromoney(decree) < root::money(); }
int surplus() { return dns::ints["yearin"] - dns::ints["yearout"]; }

// Each palace is offered at most once per pass: its own flag, a scan that finds the decree, or too
// little money drops it. Palace 0 asks for 65 loyalty to the king, the others for 50 to the person
// the palace would serve.
void palace_proposals() {
    candidate_list b(dns::rejobtp(8, true, true));
    const int king = dns::kingid();
    if (!dns::flags["pal0"] && !b.scan({{6}}) && affordable({6}))
        b.propose([king](const person& p) { return p.getloyalty(king) >= 65; }, [](const person&) { return 0.02f; },
                  {6}, 120);
    for (int n = 1; n <= 5; ++n) {
        // Palaces 1 to 5 need a holder in the post of the same number. Testing this first means
        // repjobp below is asked only about a filled post.
        if (dns::flags["pal" + std::to_string(n)] || !dns::pjobcontain(n)) continue;
        if (b.scan({{7, n}}) || !affordable({7, n})) continue;
        const int holder = dns::repjobp(n);
        b.propose([holder](const person& p) { return p.getloyalty(holder) >= 50; }, [](const person&) { return 0.02f; },
                  {7, n}, 120);
    }
}

// The commander rolls first, at his own rate. If his roll succeeds the decree is entered directly
// and the candidates are not asked, so the month gets no second request from this function for the
// army.
void more_troops(int k, candidate_list& c, int commander, float ap, float kp) {
    if (c.scan({{4, k}})) return;
    const float c5 = dns::getofficecoforuse(5);
    // The yearly surplus sets how many troops can be paid for, and a higher c5 stretches it. With
    // a surplus of 3000, scost 1 and c5 0.5 this gives 3000 / 1 / 1.5 = 2000. A deficit gives a
    // negative number, which the next check turns away.
    const int n = static_cast<int>(static_cast<float>(surplus()) / dns::scost / (2.0f - c5));
    // This also keeps the range below valid, since its lower end is 100.
    if (n <= 100) return;
    const int troops = platform::rand_range(100, std::min(n, 50000));
    const bool at_war = dns::flags["onwar" + std::to_string(k)];
    // An army counts as outmatched unless it has at least a tenth more than kp: with kp 1000 and
    // ap 1050, 1100 > 1050 holds.
    const bool outmatched = kp * 1.1f > ap;
    if (const person* m = dns::find_person(commander)) {
        // The additions stack: cha 0 or 1, at war and outmatched make 0.07 + 0.5 + 0.05 = 0.62.
        float chance = m->cha() == 0 || m->cha() == 1 ? 0.07f : 0.02f;
        if (at_war) chance += 0.5f;
        if (outmatched) chance += 0.05f;
        if (platform::rand01() < chance) {
            root::addpro(commander, {4, k, troops}, 24);
            return;
        }
    }
    const int king = dns::kingid();
    c.propose([](const person&) { return true; },
              [&](const person& p) {
                  // The base is zero in peace, so a candidate to whom no addition applies does not
                  // ask. All of them together reach 0.07. The lambda holds references to locals,
                  // so it must not be kept after this function returns.
                  float chance = at_war ? 0.02f : 0.0f;
                  if (outmatched) chance += 0.02f;
                  if (p.cha() == 0 || p.cha() == 1) chance += 0.01f;
                  if (commander != -1 && p.getloyalty(commander) > p.getloyalty(king)) chance += 0.02f;
                  return chance;
              },
              {4, k, troops}, 24);
}

void fewer_troops(int k, candidate_list& c, int commander, float ap, float kp) {
    // The 2.1 leaves a margin above the doubled kp that the next line preserves, so a cut starts
    // only from a clear lead.
    if (c.scan({{5, k}}) || dns::flags["onwar" + std::to_string(k)] || kp * 2.1f > ap) return;
    // Only power beyond twice kp is spare: ap 5000 and kp 2000 free 1000, which is then converted
    // to men. The second bound leaves at least 1000 men in the army, so one of 1080 yields 80 and
    // no proposal.
    const int n = std::min(dns::powtoarmynum(k, static_cast<int>(ap - 2.0f * kp)), dns::ints["army" + std::to_string(k)] - 1000);
    if (n <= 100) return;
    const int troops = platform::rand_range(100, n);
    const float base = kp * 3.0f < ap ? 0.03f : 0.01f;
    c.propose([](const person&) { return true; },
              [&](const person& p) {
                  float chance = base;
                  if (p.cha() == 2 || p.cha() == 3) chance += 0.01f;
                  if (commander != -1 && p.getloyalty(commander) <= 0) chance += 0.02f;
                  return chance;
              },
              {5, k, troops}, 24);
}

void war_proposal(int k, candidate_list& c, float ap, float kp) {
    const std::string n = std::to_string(k);
    if (c.scan({{12, k}}) || dns::flags["onwar" + n] || dns::ints["rkingdom" + n + "time"] >= 1) return;
    if (dns::flags["kingdom" + n + "s1"] || dns::flags["kingdom" + n + "s2"] || dns::flags["rarmy" + n]) return;
    const int foreign_ruler = k == 0 ? dns::kingdom0id() : dns::kingdom1id();
    // An army with exactly twice kp still passes. Above three times, the base chance on the next
    // line doubles.
    if (2.0f * kp > ap) return;
    const float base = kp * 3.0f < ap ? 0.02f : 0.01f;
    c.propose([](const person&) { return true; },
              [&](const person& p) {
                  float chance = base;
                  if (p.cha() == 0 || p.cha() == 1) chance += 0.01f;
                  // The -1 test comes first because there may be no foreign ruler to hold a
                  // loyalty toward.
                  if (foreign_ruler != -1 && p.getloyalty(foreign_ruler) < 0) chance += 0.02f;
                  return chance;
              },
              {12, k}, 24);
}

void army_proposals() {
    // One list serves both armies and the three kinds of proposal, so its state carries over from
    // one call to the next.
    candidate_list c(dns::rejobtp(5, true, true));
    for (int k = 0; k < 2; ++k) {
        const int post = 2000 + 100 * k;
        // -1 stands for a vacant command, and the functions below test for it before asking about
        // loyalty to the commander.
        const int commander = dns::jobcontain(post) ? dns::rejobp(post) : -1;
        const float ap = static_cast<float>(dns::getarmypow(k));
        const float kp = static_cast<float>(dns::getkingdompow(k));
        more_troops(k, c, commander, ap, kp);
        fewer_troops(k, c, commander, ap, kp);
        war_proposal(k, c, ap, kp);
    }
}

void reform_and_project_blocks() {
    const int king = dns::kingid();
    const auto loyal60 = [king](const person& p) { return p.getloyalty(king) >= 60; };
    const auto three_percent = [](const person&) { return 0.03f; };
    candidate_list d(dns::rejobtp(4, true, true));
    if (!dns::flags["pro0"] && !d.scan({{0}}))
        d.propose([&](const person& p) { return loyal60(p) && !p.checkshijia(); }, three_percent, {0}, 999);
    // Project 3 opens after project 0 is done, and its yearly cost must stay below the surplus, or
    // it would push the budget into deficit.
    if (dns::flags["pro0"] && !dns::flags["pro3"] && dns::getpromoneyyear({3}) < surplus() && !d.scan({{3}}))
        d.propose(loyal60, three_percent, {3}, 999);

    candidate_list e(dns::rejobtp0());
    struct project {
        int kind;
        int time;
        bool allowed;
    };
    // The allowed column is worked out once, before the loop proposes anything. Project 19 waits
    // for project 3, and project 20 must fit both the treasury and the yearly surplus.
    const project projects[] = {
        {18, 120, affordable({18})},
        {19, 120, dns::flags["pro3"] && affordable({19})},
        {20, 999, affordable({20}) && dns::getpromoneyyear({20}) < surplus()},
        {24, 120, affordable({24})},
    };
    for (const project& p : projects) {
        if (dns::flags["pro" + std::to_string(p.kind)] || !p.allowed || e.scan({{p.kind}})) continue;
        e.propose(loyal60, three_percent, {p.kind}, p.time);
    }
}

}  // namespace

void works_proposals() {
    palace_proposals();
    army_proposals();
    reform_and_project_blocks();
}

}  // namespace turn
