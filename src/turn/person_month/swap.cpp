// Swapped children set right: the searcher found a twin record T whose other child W (T's oid) was made apart
// or exchanged at birth. The families learn it, the parents who raised the wrong child react, and the children
// change parents, titles, surnames and places, each only when it is to move.
#include <algorithm>
#include <array>

#include "rules/world/palace.h"
#include "rules/world/swapped_children.h"
#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "turn/person_month/tell.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

// Titles their holder keeps through the exchange.
constexpr std::array<int, 26> personal_titles{1,  2,  3,  4,  5,  6,  10, 12, 14, 16, 18, 19, 20,
                                              21, 22, 23, 80, 82, 83, 84, 85, 90, 92, 93, 94, 95};
// Plain search of the list above. Since exchange() asks it about both children's ranks, a number
// added to or taken from that list changes what each twin ends up with.
bool personal(int pjob) { return std::find(personal_titles.begin(), personal_titles.end(), pjob) != personal_titles.end(); }

// The x% test of v.
bool x_percent(int v) { return draw() * 100 < static_cast<float>(v); }

// Gives null for an id that fails checklive, so later code tests the pointer and need not look at
// the id again.
person* present(int id) { return dns::checklive(id) ? &dns::person_at(id) : nullptr; }

// T's father and mother, then W's, as they stood before the exchange; any of them may be null.
// exchange() still uses them after fa and mo have been rewritten, so here they always mean the
// former parents.
struct parents {
    person* tf;
    person* tm;
    person* wf;
    person* wm;
};

// Whether each child changes parents. The default is that both move, so returning {} cancels an
// earlier decision to stay.
struct moves {
    bool t = true;
    bool w = true;
};

// Skips null entries but does not look for duplicates: a person listed twice gets the record
// twice.
void write_on(const std::vector<int>& record, std::initializer_list<person*> on) {
    for (person* p : on)
        if (p) p->addhistory(record);
}

// The child made apart at birth (flag 24): the parent who raised T may hold on to W or disown T.
moves made_apart(person& s, person& t, person& w, const parents& k) {
    const int king = dns::kingid();
    const int tid = t.id();
    const int wid = w.id();
    const std::vector<int> told{631, s.rejobint(false), s.id(), w.rejobint(false), wid, t.rejobint(false), tid};
    dns::addgossip({134, wid, tid});
    write_on(told, {&s, &t, &w});
    int g = -1;
    bool has_g = false;
    // T's family head is looked up on first use and kept. The separate has_g is needed because -1
    // may itself be the answer and could not mark "not asked yet".
    auto head = [&] {
        if (!has_g) g = t.getfamifa();
        has_g = true;
        return g;
    };
    // When the ruler is T's mother, she and T's father get record 890 after the common one. Other
    // parents get 633 with the family head instead.
    if (king != -1 && t.mo() == king) {
        person& ruler = dns::person_at(king);
        ruler.addhistory(told);
        ruler.addhistory({890});
        if (k.tf) {
            k.tf->addhistory(told);
            k.tf->addhistory({890});
        }
    } else {
        // The searcher s already has the record from write_on above, so a parent who did the
        // searching is passed over.
        for (person* parent : {k.tf, k.tm}) {
            if (!parent || parent == &s) continue;
            parent->addhistory(told);
            parent->addhistory({633, head()});
        }
    }
    moves mv;
    // The mother decides, and the father only when she is not present. If neither is, no one
    // reacts and both children move.
    person* r = k.tm ? k.tm : k.tf;
    if (r && r->id() == king) {
        write_on({891, wid, tid}, {k.tm, &w, &t, k.tf});
    } else if (r && dns::checklive(tid)) {
        r->addlo(wid, int_from(10, 39), false, true);
        // The test is twice r's blacknum: 30 gives a 60 in 100 test. Success adds a further 60
        // towards W and may sour feelings towards T, yet both children still move. Failure keeps T
        // where it is, so W joins T under the same parents.
        if (x_percent(2 * r->blacknum())) {
            r->addlo(wid, 60, false, true);
            write_on({634, r->rejobint(false), r->id(), t.age(), tid, wid}, {r, &w});
            // Each parent is tested alone at half their own blacknum, so 40 gives 20 in 100, and
            // one may turn on T while the other does not.
            for (person* parent : {k.tf, k.tm}) {
                if (parent && x_percent(parent->blacknum() / 2)) {
                    parent->addlo(tid, -30, false, true);
                    parent->addhistory({640, tid, parent->id()});
                }
            }
            if (x_percent(t.blacknum() / 2)) {
                t.addlo(r->id(), -30, false, true);
                t.blacknum(t.blacknum() + 20);
                t.addhistory({641, tid, head()});
            }
        } else {
            dns::addgossip({86, r->id()});
            t.addtag(21);
            write_on({635, r->rejobint(false), r->id(), t.age(), tid}, {r, &w, &t});
            mv.t = false;
        }
    }
    // Raised before the test, so the bitterness just added already counts towards W turning
    // against T.
    w.blacknum(w.blacknum() + int_from(0, 49));
    if (x_percent(w.blacknum())) {
        w.addlo0(tid, -80, true);
        w.addhistory({642, wid, tid});
    } else {
        w.addhistory({643, wid, tid});
    }
    return mv;
}

// The twins exchanged at birth (flag 25): the far more influential and scheming child may keep its parents.
moves exchanged(person& s, person& t, person& w, const parents& k) {
    const int king = dns::kingid();
    const int tid = t.id();
    const int wid = w.id();
    dns::addgossip({135, tid, wid});
    const std::vector<int> told{632, s.rejobint(false), s.id(), w.rejobint(false), wid, t.rejobint(false), tid};
    write_on(told, {&s, &t, &w});
    for (person* parent : {k.tf, k.tm, k.wf, k.wm})
        if (parent && parent != &s) parent->addhistory(told);
    moves mv;
    // A child stays only with a lead in eff of 101 or more and a passed blacknum test: 250 against
    // 149 qualifies, 250 against 150 does not. The lead can lie on one side only, so at least one
    // child always moves.
    if (t.eff - w.eff >= 101 && dns::checklive(tid) && x_percent(t.blacknum()))
        mv.t = false;
    else if (w.eff - t.eff >= 101 && dns::checklive(wid) && x_percent(w.blacknum()))
        mv.w = false;
    // If either mother is the ruler, the choice just made is dropped, both children move, and the
    // childchange0 calls are not reached.
    if (king != -1 && t.mo() == king) {
        write_on({891, wid, tid}, {k.tm, &w, &t, k.tf});
        return {};
    }
    if (king != -1 && w.mo() == king) {
        write_on({891, tid, wid}, {k.wm, &w, &t, k.wf});
        return {};
    }
    dns::childchange0(t, w, mv.t);
    dns::childchange0(w, t, mv.w);
    return mv;
}

// The old parents must lose c from their cds before fa and mo are overwritten, as those fields are
// the only way here to find them. An id of -1 means no parent and is skipped on both sides.
void take_parents(person& c, int fa, int mo) {
    for (int old : {c.fa(), c.mo()})
        if (old != -1) dns::person_at(old).cds.erase(c.id());
    c.fa(fa);
    c.mo(mo);
    for (int now : {fa, mo})
        if (now != -1) {
            person& parent = dns::person_at(now);
            parent.addchild(parent.cds, c.id());
        }
}

void exchange(person& s, person& t, person& w, const parents& k, moves mv) {
    dns::childchange1(t, w, mv.t, mv.w);
    dns::childchange1(w, t, mv.w, mv.t);
    // All four ids are copied before either child moves. With T under 10 and 11 and W under 20 and
    // 21, T's move makes t.fa() 20; reading it afterwards would hand W its own parents back.
    const int tf = t.fa(), tm = t.mo(), wf = w.fa(), wm = w.mo();
    if (mv.t) take_parents(t, wf, wm);
    if (mv.w) take_parents(w, tf, tm);
    dns::changechildpjob(t);
    dns::changechildpjob(w);
    // Both tags are read before either is written, or the second transfer would copy the value
    // just set by the first.
    const bool t19 = t.tags.contains(19);
    const bool w19 = w.tags.contains(19);
    if (t19) w.addtag(19); else w.removetag(19);
    if (w19) t.addtag(19); else t.removetag(19);
    // Read after changechildpjob, so the ranks weighed here are the ones it leaves behind.
    const int tp = t.pjob();
    const int wp = w.pjob();
    // A personal title stays with its holder, and a moving twin without one drops to 0: with T at
    // 5 and W at 30, T keeps 5 and W gets 0. With two personal titles nothing changes; with none,
    // each moving child takes the other's rank.
    if (personal(tp) && !personal(wp)) {
        if (mv.w) w.pjob(0);
    } else if (!personal(tp) && personal(wp)) {
        if (mv.t) t.pjob(0);
    } else if (!personal(tp) && !personal(wp)) {
        if (mv.t) t.pjob(wp);
        if (mv.w) w.pjob(tp);
    }
    s.clearfr();
    // A child that moves gives up a job from 6 to 10, and its jobl is cleared with it.
    for (auto [c, moved] : {std::pair{&t, mv.t}, std::pair{&w, mv.w}}) {
        if (moved && c->job() >= 6 && c->job() <= 10) {
            c->job(0);
            c->jobl(0);
        }
    }
    for (person* c : {&t, &w})
        if (dns::checklive(c->par()) && c->waitm() < 1) dns::changemarrypjob(*c, dns::person_at(c->par()));
    // T's name and place are saved first, because the next call puts W's on T before W's call
    // needs the old ones.
    const int tl = t.namel(), tpr = t.prov(), tpos = t.pos();
    const bool tls = t.namels();
    t.changelastname0(w.namel(), w.namels(), w.prov(), w.pos());
    w.changelastname0(tl, tls, tpr, tpos);
    // The former parents, taken from k because t.fa() and t.mo() may by now name W's: they warm by
    // 30 to the other child and cool by 20 to the one they raised.
    for (person* parent : {k.tf, k.tm}) {
        if (!parent) continue;
        parent->addlo(w.id(), 30, false, true);
        parent->addlo(t.id(), -20, false, true);
    }
    for (person* parent : {k.wf, k.wm}) {
        if (!parent) continue;
        parent->addlo(t.id(), 30, false, true);
        parent->addlo(w.id(), -20, false, true);
    }
    t.reseteff();
    w.reseteff();
    dns::childchange2(t, w);
    dns::childchange2(w, t);
    t.removeflag(mark::swap_revealed);
    w.removeflag(mark::swap_revealed);
    // Both places are read before either family call, so a first move cannot alter the second's
    // destination.
    const int t_at = t.pos(), w_at = w.pos();
    if (mv.t) dns::changefamipos(t.id(), w_at, true);
    if (mv.w) dns::changefamipos(w.id(), t_at, true);
    dns::cpjobnum();
    // The rank changes above may have left one of these four ranks without a holder; each is
    // refilled only when its check finds nobody.
    if (dns::kingdom0id() == -1) dns::changeforiking(80, nullptr);
    if (dns::kingdom1id() == -1) dns::changeforiking(90, nullptr);
    if (!dns::pjobcontain(83)) dns::changepjob83(83);
    if (!dns::pjobcontain(93)) dns::changepjob83(93);
}

}  // namespace

// Clears oid on both twins, so the caller must have found w through it beforehand. The parents are
// gathered before anything moves, then the flag picks the story, whose answer tells exchange() who
// moves.
void set_swapped_right(person& s, person& t, person& w) {
    t.addflag(mark::swap_set_right);
    w.addflag(mark::swap_set_right);
    t.oid(-1);
    w.oid(-1);
    const parents k{present(t.fa()), present(t.mo()), present(w.fa()), present(w.mo())};
    const moves mv = t.flags.contains(mark::twin_born_apart) ? made_apart(s, t, w, k) : exchanged(s, t, w, k);
    exchange(s, t, w, k, mv);
}

}  // namespace person_month
