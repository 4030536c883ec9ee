/*
 * Decides how a person answers an offer of palace rank 6 or 19 and applies the result. An ordered
 * chain of checks gives an outcome code; takewife then pays the points, writes the record, gives
 * the title and moves loyalty and love as that code requires. takewife_answer runs the same chain
 * and puts the stored influence back, so a preview and the real offer share one rule. jealousy is
 * a separate step that lowers the feelings of the bystanders.
 */
#include "rules/actions/taking_in.h"

#include "rules/actions/talk_draws.h"
#include "rules/world/harem.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"
#include "world/root_requests.h"

namespace actions {
namespace {

// Subtracts without looking at what is left, so takewife has to pass takewife_refusal first.
void spend() { root::sethp(root::hp() - takewife_cost); }

// The loyalty a consort gains: the score the rank is worth over the office's, shrunk to 1 for anyone at least as
// influential as the ruler.
void gain_loyalty(person& p, const person& ruler, int type) {
    const int rank_score = dns::pjobstate.at(type)[2];
    const auto* office = dns::jobstate.find(p.job());
    const int office_score = office ? (*office)[2] : 0;
    // Truncated to a whole number, so q stays 0 while the person has less influence than the
    // ruler. With a rank score of 60, an office score of 20 and a ruler at 400, influence 300
    // gives 40 * 1 = 40, while 400 gives 40 * 0 = 0, which is then lifted to 1.
    const int q = ruler.eff == 0 ? 0 : p.eff / ruler.eff;
    int g = (rank_score - office_score) * (1 - q);
    if (g <= 0) g = 1;
    p.addlo(ruler.id(), g, false, true);
}

// Taken in now, so the record carries the new title and the gain is reckoned from office 0.
int taken_first(person& p, person& ruler, int type, int record, int outcome) {
    spend();
    dns::takewife0(type, p.id());
    std::vector<int> r{record, p.rejobint(false), p.id()};
    // Record 250 carries the ruler's id before the rank; record 251 has no such field.
    if (record == 250) r.push_back(ruler.id());
    r.push_back(type);
    p.addhistory(r);
    p.addlove(ruler.id(), 30, false);
    gain_loyalty(p, ruler, type);
    return outcome;
}

bool loves_another(const person& p, int ruler) {
    for (const auto& [id, v] : p.love)
        if (id != ruler && v >= 70) return true;
    return false;
}

// A parent not on record (-1) raises no objection.
bool parent_below(int parent, int ruler, int t) {
    return parent != -1 && dns::person_at(parent).getloyalty(ruler) < t;
}

// Characters 0 and 2 need love of exactly 100, characters 1 and 3 need 70; any other character
// refuses whatever the love.
bool attendant_consents(const person& p, int love) {
    const int c = p.cha();
    return ((c == 0 || c == 2) && love == 100) || ((c == 1 || c == 3) && love >= 70);
}

// The person's answer, from the checks alone: nothing is carried out, and only the influence, which the answer
// reckons afresh, is stored on the person.
int answer(int type, person& p, int king) {
    // The first check that matches wins, so their order is part of the rule: a disloyal person
    // with a relative under an open case still comes, because that check stands before the one on
    // loyalty.
    if (p.bahu()) return takewife_mighty;
    if (p.checkfamionls(true) != -1) return takewife_relative;
    if (p.getloyalty(king) < 0) return takewife_disloyal;
    if (p.tags.contains(18) && p.par0() == king) return takewife_with_child;
    if (p.par() != king && dns::checklive(p.par())) {
        if (p.waitm() < 1) return takewife_married;
        const int partner = p.par();
        // Love of 70 for the ruler outweighs a betrothal, but not tag 11, which binds by itself.
        const bool bound = p.getlove(king) <= 69 && (p.getlove(partner) > 49 || p.getloyalty(partner) > 49);
        if (p.tags.contains(11) || bound) return takewife_bound;
    }
    if (p.jobl() >= 1 && p.jobl() <= 5) return takewife_mighty;
    const int m = p.reseteff();
    if (type == 6 && m >= 200) return takewife_too_great;
    const int love = p.getlove(king);
    // An attendant is settled here either way, so the lower threshold for a shared bed and the
    // parents' loyalty do not count for one.
    if (p.job() == 9) return attendant_consents(p, love) ? takewife_attendant : takewife_cold;
    if (love >= 70 || (p.flags.contains(mark::shared_bed) && love >= 50)) return takewife_loves;
    if (loves_another(p, king)) return takewife_loves_other;
    if (p.jobl() != 0) return takewife_unwilling;
    // Rank 19 asks loyalty 30 of a person with influence up to 499; from 500, or for rank 6, it is
    // 50. The same bar holds for each parent on record.
    const int t = m <= 499 && type == 19 ? 30 : 50;
    if (p.getloyalty(king) < t || parent_below(p.fa(), king, t) || parent_below(p.mo(), king, t))
        return takewife_unwilling;
    return p.fa() != -1 || p.mo() != -1 ? takewife_consents : takewife_orphan;
}

}  // namespace

const char* takewife_refusal(int action_points) { return action_points < takewife_cost ? "nohp" : nullptr; }

bool takes_in(int outcome) {
    // These are the outcomes for which takewife spends points; a new one that takes the person in
    // must be added here, or it counts as a refusal.
    switch (outcome) {
    case takewife_relative:
    case takewife_with_child:
    case takewife_loves:
    case takewife_consents:
    case takewife_attendant:
    case takewife_orphan: return true;
    default: return false;
    }
}

int takewife_answer(int type, int pid) {
    person& p = dns::person_at(pid);
    // answer overwrites the influence through reseteff, so it is kept here and restored.
    const int stored = p.eff;
    const int outcome = answer(type, p, dns::kingid());
    p.eff = stored;
    return outcome;
}

int takewife(int type, int pid) {
    person& p = dns::person_at(pid);
    person& ruler = dns::person_at(dns::kingid());
    const int king = ruler.id();
    // Checked before answer runs, so an offer without the points does not even refresh the
    // influence.
    if (takewife_refusal(root::hp())) return takewife_nohp;
    const int outcome = answer(type, p, king);
    switch (outcome) {
    case takewife_relative: {
        spend();
        // Relation and relative are read before pfami and takewife0 change anything, and the
        // record is written while the person still has the old title.
        const int relation = p.checkfamionls(true);
        const int relative = p.checkfamionlsid(true);
        p.pfami(relative);
        p.addhistory({247, p.rejobint(false), pid, relation, relative, type});
        dns::takewife0(type, pid);
        break;
    }
    case takewife_disloyal: p.addhistory({75, p.rejobint(false), pid}); break;
    case takewife_with_child: return taken_first(p, ruler, type, 250, outcome);
    case takewife_too_great: p.addlo(king, -5, false, false); break;
    case takewife_attendant:
    case takewife_loves: return taken_first(p, ruler, type, 251, outcome);
    case takewife_consents:
    case takewife_orphan:
        // The gain and the record from the person's standing before the taking-in.
        spend();
        // Must run before takewife0: the gain is measured from the office held until now, unlike
        // in taken_first.
        gain_loyalty(p, ruler, type);
        p.addhistory({outcome == takewife_consents ? 252 : 818, p.rejobint(false), pid, type});
        dns::takewife0(type, pid);
        p.addlove(king, 30, false);
        break;
    default: break;
    }
    return outcome;
}

std::vector<jealous_bystander> jealousy(int pid, int ruler, const std::vector<int>& present) {
    std::vector<jealous_bystander> jealous;
    if (present.size() < 2) return jealous;
    for (const int id : present) {
        if (id == pid) continue;
        person* x = dns::find_person(id);
        // Love of 70 or being the ruler's partner is enough; ids without a record are skipped.
        if (!x || !(x->getlove(ruler) > 69 || x->par() == ruler)) continue;
        x->addlo(ruler, between(-14, -5), false, false);
        x->addlove(ruler, between(-6, -1), false);
        jealous.push_back({id, x->tags.contains(16) ? 1107 : of(*x, by_character<int>{425, 426, 427, 428})});
    }
    return jealous;
}

}  // namespace actions
