// One loyalty change of a person and the shares of it that its family, mentor, partner, children, pupils and
// siblings feel toward the same target. Everything here is a walk over the person links: this runs many times a
// month, so no family set is built.
#include "platform/scale.h"
#include "rules/person/loyalty_factors.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/seen_ids.h"

namespace {

// One call of addlo: who changed, toward whom, and whether the shares are only previewed.
class spread {
public:
    spread(person& self, int id0, bool istemp, bool canheat)
        : self_(self), id0_(id0), istemp_(istemp), canheat_(canheat) {}

    void self_change(int a) {
        if (istemp_) {
            self_.temployalty(self_.temployalty() + a);
            return;
        }
        int value = self_.getloyalty(id0_) + a;
        // A deed never leaves the doer indifferent.
        if (value == 0) value = 1;
        self_.setloyalty(id0_, value, false, canheat_);
    }

    // The head of a branch: a set link other than the target (the branch is skipped otherwise).
    person* head(int id) const { return id == -1 || id == id0_ ? nullptr : &dns::person_at(id); }

    // A receiver who resents self gets nothing.
    bool passes(person& r) const { return r.getloyalty(self_.id()) >= 0; }

    void give(person& r, int share) {
        if (passes(r)) give_passed(r, share);
    }
    // A share to a receiver already known to pass.
    void give_passed(person& r, int share) {
        if (istemp_)
            r.temployalty(r.temployalty() + share);
        else
            r.shiftloyalty(id0_, share, canheat_);
    }
    void give(int id, int share) {
        if (id != -1) give(dns::person_at(id), share);
    }
    void give_each(const ordered_set<int>& ids, int share) {
        for (int id : ids) give(id, share);
    }
    // The partner of p, when set: one share while betrothed, another once married.
    void give_partner(const person& p, float betrothed, float married, int b) {
        if (p.par() == -1) return;
        person& partner = dns::person_at(p.par());
        give(partner, scale_int(b, partner.waitm() >= 1 ? betrothed : married));
    }

    // p and everybody sharing a parent with p (p included), a full sibling getting the larger share.
    void give_sibling_set(const person& p, float full, float half, int b) {
        seen_ids seen;
        for (int parent : {p.fa(), p.mo()}) {
            const person* q = head(parent);
            if (!q) continue;
            for (int s : q->cds) {
                if (!seen.first_time(s)) continue;
                person& sib = dns::person_at(s);
                give(sib, scale_int(b, full_sibling(sib, p) ? full : half));
            }
        }
    }

    void parent_branch(int parent, int a) {
        person* p = head(parent);
        if (!p) return;
        const int b = base(*p, a);
        give(*p, scale_int(a, 0.7f));
        give(p->fa(), scale_int(b, 0.49f));
        give(p->mo(), scale_int(b, 0.49f));
        give(p->ma(), scale_int(b, 0.25f));
        give_each(p->apps, scale_int(b, 0.3f));
        give_sibling_set(*p, 0.3f, 0.15f, b);
    }

    void mentor_branch(int a) {
        person* m = head(self_.ma());
        if (!m) return;
        const int b = base(*m, a);
        give(*m, scale_int(a, 0.5f));
        give(m->fa(), scale_int(b, 0.25f));
        give(m->mo(), scale_int(b, 0.25f));
        give(m->ma(), scale_int(b, 0.2f));
        give_each(m->apps, scale_int(b, 0.3f));
        give(m->par(), scale_int(b, 0.3f));
        give_each(m->cds, scale_int(b, 0.2f));
    }

    void partner_branch(int a) {
        person* p = head(self_.par());
        if (!p) return;
        int b = base(*p, a);
        if (self_.waitm() >= 1) b = scale_int(b, 0.8f);
        give(*p, scale_int(b, 0.8f));
        give(p->fa(), scale_int(b, 0.49f));
        give(p->mo(), scale_int(b, 0.49f));
        give(p->ma(), scale_int(b, 0.25f));
        give_each(p->apps, scale_int(b, 0.2f));
        give_sibling_set(*p, 0.3f, 0.15f, b);
    }

    // Children and pupils who resent self pass nothing on to the people behind them.
    void children(int a) {
        for (int id : self_.cds) {
            if (id == id0_) continue;
            person& c = dns::person_at(id);
            if (!passes(c)) continue;
            const int b = base(c, a);
            give_passed(c, scale_int(a, 0.7f));
            give(c.ma(), scale_int(b, 0.2f));
            give_each(c.apps, scale_int(b, 0.25f));
            give_each(c.cds, scale_int(b, 0.25f));
            give_partner(c, 0.4f, 0.6f, b);
        }
    }

    void pupils(int a) {
        for (int id : self_.apps) {
            if (id == id0_) continue;
            person& p = dns::person_at(id);
            if (!passes(p)) continue;
            const int b = base(p, a);
            give_passed(p, scale_int(a, 0.6f));
            give(p.fa(), scale_int(b, 0.2f));
            give(p.mo(), scale_int(b, 0.2f));
            give_each(p.apps, scale_int(b, 0.2f));
            give_each(p.cds, scale_int(b, 0.2f));
            give_partner(p, 0.2f, 0.25f, b);
        }
    }

    void siblings(int a) {
        seen_ids seen;
        seen.first_time(self_.id());
        for (int parent : {self_.fa(), self_.mo()}) {
            const person* q = head(parent);
            if (!q) continue;
            for (int id : q->cds) {
                if (!seen.first_time(id) || id == id0_) continue;
                person& s = dns::person_at(id);
                if (!passes(s)) continue;
                const int share = scale_int(a, full_sibling(s, self_) ? 0.4f : 0.2f);
                const int b = s.live() ? share : half_int(share);
                give_passed(s, share);
                give(s.ma(), scale_int(b, 0.1f));
                give_partner(s, 0.08f, 0.1f, b);
                give_each(s.apps, scale_int(b, 0.1f));
                give_each(s.cds, scale_int(b, 0.1f));
            }
        }
    }

private:
    // A dead link passes half the change on to the people behind it.
    static int base(const person& p, int a) { return p.live() ? a : half_int(a); }
    static bool full_sibling(const person& s, const person& x) { return s.fa() == x.fa() && s.mo() == x.mo(); }

    person& self_;
    int id0_;
    bool istemp_;
    bool canheat_;
};

}  // namespace

void person::addlo(int id0, int add, bool istemp, bool canheat) {
    const person* target = dns::find_person(id0);
    if (!target || id0 == id()) return;
    const int a = loyalty_toward_factors(*target, add);
    spread s(*this, id0, istemp, canheat);
    s.self_change(a);
    s.parent_branch(fa(), a);
    s.parent_branch(mo(), a);
    s.mentor_branch(a);
    s.partner_branch(a);
    s.children(a);
    s.pupils(a);
    s.siblings(a);
}

void person::addfamilo(int id0, int add) {
    const person* target = dns::find_person(id0);
    if (!target) return;
    const int a = loyalty_toward_factors(*target, add);
    const int kin_share = scale_int(a, 0.6f);
    auto change = [&](int id, int by) {
        if (id != -1 && dns::checklive(id)) shiftloyalty(id, by, true);
    };
    for (int parent : {target->fa(), target->mo()}) {
        if (parent == -1) continue;
        const person& p = dns::person_at(parent);
        change(parent, a);
        // Only the parent whose name the person carries brings its own family into the feud.
        if (target->namel() != p.namel()) continue;
        change(p.fa(), kin_share);
        change(p.mo(), kin_share);
        for (int c : p.cds)
            if (c != id0) change(c, kin_share);
    }
}
