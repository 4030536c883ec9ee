/*
 * Settles whether a person receives the ruler for a night and carries out what follows.
 * night_visit() takes a verdict and a line from decide(), pays the cost unless the verdict is a
 * refusal, lets before_the_night() apply the change tied to the verdict, and hands the love it
 * returns to the_night(). That marks and records the visit, adds the love and then runs jealousy()
 * and conceive(). The order matters, because verdict and line must rest on loyalty, love and flag
 * 5 as they stood before the visit.
 */
#include "rules/actions/night_visit.h"

#include <string>
#include <vector>

#include "platform/random.h"
#include "rules/actions/talk_draws.h"
#include "rules/justice/remonstrance.h"
#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace actions {
namespace {

struct answer {
    visit how = visit::refused;
    int line = 0;
};

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Turns character into an offset of 0 to 3. Many lines come in blocks of four, so 2104 + k with k
// = 2 gives 2106.
int k_of(const person& p) { return of(p, by_character<int>{0, 1, 2, 3}); }

// The preset cast's own lines while person 1 rules: persons 2, 288, 290 and 291, in that order.
int cast_index(const person& p, int ruler) {
    if (ruler != 1) return -1;
    // The position doubles as a line offset: person 290 gives 2, which visit_line() turns into
    // 2283 + 2 = 2285.
    static constexpr int cast[] = {2, 288, 290, 291};
    for (int i = 0; i < 4; ++i)
        if (p.id() == cast[i]) return i;
    return -1;
}

// The line of a visit the person accepts out of loyalty (or as the ruler's partner).
int visit_line(const person& p, int ruler, int lv, bool at_banquet) {
    const bool defect = p.tags.contains(16);
    const bool partner = p.par() == ruler;
    const int k = k_of(p);
    const int pjob = p.pjob();
    const int cast = cast_index(p, ruler);
    if (lv <= 29 && partner) return defect ? 3 : 2100 + k;
    if (at_banquet && party(0) == 7 && (p.id() == party(2) || p.id() == party(3))) return defect ? 454 : 2171 + k;
    // the_night() sets flag 5 after this line is chosen, so here it speaks of an earlier night.
    if (p.flags.contains(5)) {
        if (defect) return 446;
        if (partner) return 2108 + k;
        // In this branch pjob goes before the cast; without flag 5 the cast goes first. Person 2
        // with pjob 85, not the partner of ruler 1 and not of job 9, gets 2112 + k here but 2287
        // below.
        if (in(pjob, 80, 90)) return 2112 + k;
        if (in(pjob, 91, 99)) return 2116 + k;
        if (pjob > 109) return 2299 + k;
        if (cast != -1) return 2283 + cast;
        if (in(p.jobl(), 1, 5)) return 2120 + k;
        if (p.jobl() > 5) return 2124 + k;
        if (p.job() == 9) return 2166;
        if (p.job() < 6 || p.job() > 8) return 2128 + k;
        return 2167 + k;
    }
    if (defect) return 454;
    if (p.job() == 9) return 2165;
    if (cast != -1) return 2287 + cast;
    if (in(pjob, 80, 90)) return 2112 + k;
    if (in(pjob, 91, 99)) return 2116 + k;
    if (pjob > 109) return 2303 + k;
    return 2104 + k;
}

answer decide(person& p, int ruler, int relation, const visit_scene& scene) {
    const int ly = p.getloyalty(ruler);
    const int lv = p.getlove(ruler);
    const bool defect = p.tags.contains(16);
    const bool alone = scene.alone;
    const bool partner = p.par() == ruler;
    const int k = k_of(p);
    if (scene.at_banquet && party(0) == 11 && of_guests_family(p)) return {visit::refused, 2484};
    if (p.bahu()) {
        // Loyalty plays no part for bahu(): love of 70 or partnership is needed, and being alone
        // then decides between a visit and a refusal.
        if ((lv > 69 || partner) && alone) return {visit::mighty, defect ? 460 : 2243 + k};
        if (lv > 69 || partner) return {visit::refused, defect ? 459 : 2247 + k};
        return {visit::refused, defect ? 460 : 2251 + k};
    }
    // With others present this case is passed over and the person is judged like one without kin,
    // so a pjob below 0 still leads to punished.
    if (relation != -1 && alone) return {visit::relative, defect ? 3 : 2084 + k};
    if (p.pjob() < 0) return {visit::punished, defect ? 3 : 2332 + k};
    // Partnership counts as much as loyalty of 0 or more, so a disloyal partner still receives the
    // ruler when alone.
    if (ly >= 0 || partner) {
        if (!alone) return {visit::refused, defect ? 459 : 2096 + k};
        return {visit::loyal, visit_line(p, ruler, lv, scene.at_banquet)};
    }
    return {visit::refused, defect ? 2315 : 2088 + k};
}

// What each rule does before the night; answers the love the night brings.
int before_the_night(person& p, int ruler, const answer& a) {
    // The love is returned, not added, because the_night() adds it after its records. A refusal
    // changes nothing and gives 0, so night_visit() can call this for every verdict.
    switch (a.how) {
    case visit::mighty: {
        const int g = between(1, 9);
        p.addlo(ruler, 1, false, true);
        return g;
    }
    case visit::relative: p.pfami(p.checkfamionlsid(true)); return between(1, 9);
    case visit::punished: return between(0, 2);
    case visit::loyal: {
        // The tutorial's first visit wins the ruler a loyal heart.
        if (root::tutor_fire(310))
            p.addlo(ruler, 10, false, true);
        else
            p.addlo(ruler, p.par() == ruler ? between(0, 4) : 2, false, true);
        return between(1, 9);
    }
    case visit::refused: break;
    }
    return 0;
}

// The consorts who love the ruler resent his partner's night; a few admirers of the same side of the palace wall
// scheme.
void jealousy(person& p, person& ruler) {
    const int king = ruler.id();
    if (p.par() == king)
        for (const int id : dns::getallwife()) {
            if (id == p.id()) continue;
            person& x = dns::person_at(id);
            if (x.getlove(king) < 70) continue;
            x.blacknum(x.blacknum() + between(0, 2));
            x.addlo(p.id(), -between(1, 2), false, true);
        }
    const bool inner = p.ishougong();
    std::vector<int> admirers;
    // The ids are copied first, so the loop below does not walk ruler.relove while it changes
    // people. A consort can be met in both loops and scheme twice.
    for (const auto& [id, v] : ruler.relove)
        if (v >= 70 && id != p.id() && dns::checklive(id)) admirers.push_back(id);
    for (const int id : admirers) {
        person& x = dns::person_at(id);
        if (x.ishougong() != inner || x.age() < 18) continue;
        if (!chance(0.1f)) continue;
        x.blacknum(x.blacknum() + between(0, 4));
        x.addhistory({522, p.rejobint(false), p.id(), x.rejobint(false), id});
    }
}

void conceive(person& p, int king) {
    // Two draws must both succeed: if pregran() gave 0.5, the chance would be 0.15 × 0.5 = 0.075.
    // An existing pregnancy ends it before the second draw.
    if (!chance(0.15f) || p.checkpreg(true)) return;
    if (!(platform::rand01() < p.pregran())) return;
    p.par0(-1);
    p.addflag(10);
    // par0 names the ruler when he is not the partner; for his own partner it stays at the -1 set
    // above.
    if (p.par() != king) {
        p.addflag(1);
        p.par0(king);
    }
}

void the_night(person& p, person& ruler, int g) {
    const int king = ruler.id();
    p.addflag(5);
    p.sexnum(p.sexnum() + 1);
    p.addhistory({237, p.rejobint(false), p.id(), king});
    ruler.addhistory({238, p.rejobint(false), p.id()});
    dns::checkflag9(p);
    p.addlove(king, g, false);
    jealousy(p, ruler);
    conceive(p, king);
}

}  // namespace

int visit_cost(int place) {
    const std::string at = std::to_string(place);
    // The lower cost needs a place from 1 to 5 with its flag set and its timer at 0. Place 3 costs
    // 1 with waitpal3 at 0 but 3 with waitpal3 at 2; place 6 costs 3 without a look at either key.
    return in(place, 1, 5) && dns::flags["pal" + at] && dns::ints["waitpal" + at] == 0 ? 1 : 3;
}

visit_result night_visit(int pid, const visit_scene& scene) {
    person& p = dns::person_at(pid);
    person& ruler = dns::person_at(dns::kingid());
    const int king = ruler.id();
    const int relation = p.checkfamionls(true);
    const answer a = decide(p, king, relation, scene);
    const bool visits = a.how != visit::refused;
    // The cost is known to be payable before the person is touched: a shortage changes nothing.
    if (visits) {
        const int cost = visit_cost(scene.place);
        // The verdict goes back as decided, so it may read loyal though no night took place; the
        // true after it tells the caller so.
        if (root::hp() < cost) return {a.how, true, a.line, relation};
        root::sethp(root::hp() - cost);
    }
    const int g = before_the_night(p, king, a);
    if (a.how == visit::relative)
        p.addhistory({873, p.rejobint(false), p.id(), relation, p.checkfamionlsid(true)});
    if (visits) the_night(p, ruler, g);
    return {a.how, false, a.line, relation};
}

int morning_line(int pid) {
    const person& p = dns::person_at(pid);
    if (p.tags.contains(16)) return 454;
    return draw(of(p, by_character<numbers>{{{429, 461, 465}, {430, 462, 466}, {431, 463, 467}, {432, 464, 468}}}));
}

}  // namespace actions
