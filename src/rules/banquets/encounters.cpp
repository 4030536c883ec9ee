// The encounter of a palace visit: which one happens among the persons present, and what it does to them.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/random.h"
#include "rules/banquets/visits.h"
#include "rules/justice/petitions.h"
#include "rules/world/palace.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace dns {
namespace {

// True with probability x, at the cost of one draw.
bool below(float x) { return platform::rand01() < x; }
int between(int a, int b) { return platform::rand_range(a, b + 1); }

// The encounter codes place p can draw, each equally likely; an empty list means that nothing is
// drawn there.
std::vector<int> list_of(int p) {
    if (p == 1) return {0, 1, 2};
    if (p >= 2 && p <= 5) return {0, 2, 1, 3, 5};
    if (p == 7) return {0, 1, 3, 5};
    return {};
}

// A character who would not come forward to greet the ruler.
bool holds_back(const person& s) {
    // The same tag weighs differently by character: tag 15 holds back characters 0 and 1, but not
    // 2 or 3.
    switch (s.cha()) {
    case 0: return s.tags.contains(15);
    case 1: return s.tags.contains(13) || s.tags.contains(15);
    case 2: return s.tags.contains(14);
    case 3: return s.tags.contains(16);
    default: return false;
    }
}

// Takes the first person in card order who could meet the ruler and passes. Tag 3 passes without a
// draw; the others have 0.3 each, so of two without the tag the second is chosen with 0.7 * 0.3 =
// 0.21.
bool new_acquaintance(int ruler) {
    for (int id : partyp) {
        person& c = person_at(id);
        if (!could_meet(c, ruler)) continue;
        if (c.tags.contains(3) || below(0.3f)) {
            partype = {id};
            return true;
        }
    }
    return false;
}

// Finds one consort, then perhaps a second, for partype. The first alone is enough for the
// encounter to be held, so partype may have one element or two.
bool spouses(int ruler) {
    int s = -1;
    for (int id : partyp) {
        person& c = person_at(id);
        if (c.par() != ruler || c.tags.contains(17) || c.getlove(ruler) < 30 || c.getloyalty(ruler) < 30) continue;
        // The draw comes before the character test, so a consort who holds back still uses up a
        // random number.
        if (!below(0.3f) || holds_back(c)) continue;
        s = id;
        break;
    }
    if (s == -1) return false;
    partype = {s};
    for (int id : partyp) {
        if (id == s) continue;
        person& c = person_at(id);
        if (c.par() != ruler || c.tags.contains(17) || c.tags.contains(16)) continue;
        if (c.getloyalty(ruler) < 30 || c.getlove(ruler) < 30 || !below(0.3f)) continue;
        partype.push_back(id);
        break;
    }
    return true;
}

// Only the first consort listed for places 1 to 5 can welcome the ruler, and only with love of 30
// or more.
bool welcome(int p, int ruler) {
    if (p < 1 || p > 5 || !pjobcontain(p)) return false;
    const int r = pjobp.at(p).front();
    if (!checklive(r) || person_at(r).getlove(ruler) < 30) return false;
    partype = {r};
    return true;
}

// Two consorts drawn at random who do not get on.
bool at_odds() {
    const std::vector<int> wives = getallwife();
    if (wives.size() < 3) return false;
    const int n = static_cast<int>(wives.size());
    const int a = wives[static_cast<std::size_t>(platform::rand_range(0, n))];
    const int b = wives[static_cast<std::size_t>(platform::rand_range(0, n))];
    // The two draws are independent and may hit the same consort, with three of them one time in
    // three; then there is no quarrel and no second try.
    if (a == b) return false;
    // One loyalty below 30 is enough to be at odds; it need not be mutual.
    if (person_at(a).getloyalty(b) >= 30 && person_at(b).getloyalty(a) >= 30) return false;
    partype = {a, b};
    return true;
}

// Builds on the pair at_odds leaves in partype and orders it with the stronger first, as humbling
// expects. The gap must exceed 100: 351 against 250 counts, 350 against 250 does not, and then the
// pair is dropped.
bool strong_and_weak() {
    if (!at_odds()) return false;
    const int a = partype[0], b = partype[1];
    const int ea = person_at(a).geteff(), eb = person_at(b).geteff();
    if (eb < ea - 100) return true;
    if (ea < eb - 100) {
        partype = {b, a};
        return true;
    }
    partype.clear();
    return false;
}

// Marks the person as met and lets a past life decide first. Past love of 70 returns as love if
// checkcanlove allows it; failing that, past loyalty of 70 is carried over. Without either,
// someone the ruler once saved goes through reben, another may fall in love, and the rest only get
// the record.
void first_meeting(person& p, person& ruler) {
    const int r = ruler.id();
    p.addflag(mark::met_ruler);
    // The title is read once, before any feelings change, and serves the records of both sides.
    const std::vector<int> who{p.rejobint(false), p.id(), r};
    const person* past = p.pastlife() == -1 ? nullptr : &person_at(p.pastlife());
    if (past && person_at(p.pastlife()).getlove(r) >= 70 && p.checkcanlove(r, false)) {
        p.addhistory({881, who[0], who[1], who[2]});
        p.addlove(r, between(70, 89), true);
        p.addlo0(r, 30, true);
    } else if (!past || past->getloyalty(r) < 70) {
        if (std::find(ruler.didsave.begin(), ruler.didsave.end(), p.id()) != ruler.didsave.end()) {
            p.reben(r, -3, 0, 0);
        } else if (p.checkfallin(r, true) && p.job() != 9) {
            p.addhistory({215, who[0], who[1], who[2]});
            p.addlove(r, between(70, 89), true);
            p.addlo(r, between(10, 29), false, true);
        } else {
            p.addhistory({216, who[0], who[1], who[2]});
        }
    } else {
        p.addhistory({882, who[0], who[1], who[2]});
        p.setloyalty(r, past->getloyalty(r), false, true);
    }
    ruler.addhistory({217, who[0], who[1]});
}

void spouses_meet(person& ruler) {
    // A consort who came alone has nobody to resent, so nothing changes.
    if (partype.size() < 2) return;
    person& s = person_at(partype[0]);
    person& t = person_at(partype[1]);
    s.addlo(t.id(), -5, false, false);
    t.addlo(s.id(), -5, false, false);
    s.addhistory({218, s.rejobint(false), s.id(), ruler.id(), t.rejobint(false), t.id()});
    t.addhistory({219, t.rejobint(false), t.id(), s.rejobint(false), s.id(), ruler.id()});
}

void quarrel(person& ruler) {
    person& a = person_at(partype[0]);
    person& b = person_at(partype[1]);
    a.addlo(b.id(), -10, false, false);
    b.addlo(a.id(), -10, false, false);
    // Both consorts receive the identical record; the ruler's, 221, reuses its titles and ids.
    const std::vector<int> h{220, a.rejobint(false), a.id(), b.rejobint(false), b.id()};
    a.addhistory(h);
    b.addhistory(h);
    ruler.addhistory({221, h[1], h[2], h[3], h[4]});
}

// The stronger consort humbles the weaker; a consort who dislikes the stronger may accuse her next month.
void humbling(person& ruler) {
    person& x = person_at(partype[0]);
    person& y = person_at(partype[1]);
    x.addlo(y.id(), -10, false, true);
    y.addlo(x.id(), -10, false, true);
    const int cx = x.rejobint(false), cy = y.rejobint(false);
    x.addhistory({222, cx, x.id(), ruler.id(), cy, y.id()});
    y.addhistory({223, cy, y.id(), ruler.id(), cx, x.id()});
    ruler.addhistory({224, cx, x.id(), cy, y.id()});
    for (int f : getallwife()) {
        if (f == x.id() || person_at(f).getloyalty(x.id()) >= 0) continue;
        // The humbled consort gets two draws, 0.5 and then 0.05, together 0.5 + 0.5 * 0.05 =
        // 0.525; others get only 0.05. The first to pass ends the search, so there is at most one
        // accusation.
        if ((f == y.id() && below(0.5f)) || below(0.05f)) {
            addtempapply(1, {10, f, x.id(), 1, y.id()});
            return;
        }
    }
}

int birth() {
    person& m = person_at(partype[0]);
    // The risk of death starts at 0.1, doubles with tag 2 and doubles again with tag 17, so it
    // reaches 0.4 at most.
    float q = m.tags.contains(2) ? 0.2f : 0.1f;
    if (m.tags.contains(17)) q *= 2.0f;
    for (int f = 10; f <= 19; ++f) m.removeflag(f);
    // After a birth the second element is 4 or 3, not a person's id, so readers of partype must
    // look at the encounter first.
    partype.push_back(below(0.5f) ? 4 : 3);
    // A mother given a gift this month is looked after well enough to live.
    if (m.flags.contains(mark::gift_this_month) || !below(q)) return meet_birth;
    // Set before the death runs, so anything that reads the encounter meanwhile already finds the
    // final one.
    partyevent = meet_died;
    m.dead(0, true);
    return meet_died;
}

}  // namespace

// Chooses the encounter and leaves its code in partyevent and its persons in partype, changing
// nobody yet; apply_encounter reads both afterwards.
int choose_encounter(int p) {
    partyevent = meet_none;
    const int ruler = kingid();
    // A consort in the ninth month takes precedence over the draw. The range and pjobcontain tests
    // must stay in front, since they guard the lookup.
    if (p >= 1 && p <= 5 && pjobcontain(p) && person_at(pjobp.at(p).front()).flags.contains(mark::pregnancy_month9)) {
        partype = {pjobp.at(p).front()};
        return partyevent = meet_birth;
    }
    const std::vector<int> codes = list_of(p);
    if (codes.empty()) return partyevent;
    const int code = codes[static_cast<std::size_t>(platform::rand_range(0, static_cast<int>(codes.size())))];
    platform::log("showmoveto", "drawn " + std::to_string(code));
    bool held = false;
    switch (code) {
    case meet_new: held = new_acquaintance(ruler); break;
    case meet_spouses: held = spouses(ruler); break;
    case meet_welcome: held = welcome(p, ruler); break;
    case meet_quarrel: held = at_odds(); break;
    case meet_strong: held = strong_and_weak(); break;
    default: break;
    }
    // A failed condition is not drawn again; the visit simply has no encounter, and half-chosen
    // persons are discarded.
    if (!held) partype.clear();
    return partyevent = held ? code : meet_none;
}

// Needs the state left by choose_encounter and should run once per choice, since a second call
// would lower feelings and write records again. A welcome has no case here and changes nothing.
int apply_encounter() {
    if (partyevent == meet_none) return partyevent;
    person& ruler = person_at(kingid());
    switch (partyevent) {
    case meet_new: first_meeting(person_at(partype[0]), ruler); break;
    case meet_spouses: spouses_meet(ruler); break;
    case meet_quarrel: quarrel(ruler); break;
    case meet_strong: humbling(ruler); break;
    // Returned directly because a birth can end as meet_died, which the caller has to learn.
    case meet_birth: return birth();
    default: break;
    }
    return partyevent;
}

}  // namespace dns
