// Families: attaching a legal parent, taking another family's name (with the descendants who kept the old one),
// the parent whose family a person belongs to, and how that family feels toward someone.
#include "platform/random.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

constexpr int nobody_answers = -999;

// The mean of the two parents' loyalties toward pid when both live, else the living one's; nobody_answers when
// neither lives.
int parents_loyalty(const person& of, int pid) {
    person* f = dns::checklive(of.fa()) ? dns::find_person(of.fa()) : nullptr;
    person* m = dns::checklive(of.mo()) ? dns::find_person(of.mo()) : nullptr;
    if (f && m) return (f->getloyalty(pid) + m->getloyalty(pid)) / 2;
    if (f) return f->getloyalty(pid);
    if (m) return m->getloyalty(pid);
    return nobody_answers;
}

struct family_triple {
    int namel;
    bool namels;
    int prov;
    bool operator==(const family_triple&) const = default;
};

family_triple family_of(const person& p) { return {p.namel(), p.namels(), p.prov()}; }

// Renames p and, down every line, the living descendants who still carry p's former family. Each person is
// renamed once, so a cycle in bad child data cannot loop.
void rename_line(person& p, const family_triple& to, int ppos, ordered_set<int>& renamed) {
    if (!renamed.add(p.id())) return;
    const family_triple old = family_of(p);
    p.namel(to.namel);
    p.namels(to.namels);
    p.prov(to.prov);
    if (p.canmove(false)) p.pos(ppos);
    for (int c : p.cds) {
        if (!dns::checklive(c)) continue;
        person& child = dns::person_at(c);
        if (family_of(child) == old) rename_line(child, to, ppos, renamed);
    }
}

}  // namespace

void person::setfalo(int faid) {
    person& f = dns::person_at(faid);
    f.addchild(f.cds, id());
    if (f.sex() == 3)
        fa(faid);
    else
        mo(faid);

    // The values read are stored ones; setloyalty takes them as shown values, as the family always has.
    if (faid == dns::kingid()) {
        for (const auto& [k, v] : f.reloyalty) {
            if (k == id() || !dns::checklive(k)) continue;
            const int x = static_cast<int>(static_cast<double>(v) * 0.15 * 0.25);
            const int* stored = reloyalty.find(k);
            dns::person_at(k).setloyalty(id(), stored ? *stored + x : x, true, true);
        }
    } else {
        for (const auto& [k, v] : f.loyalty) {
            if (k == id() || !dns::checklive(k)) continue;
            const int* own = loyalty.find(k);
            setloyalty(k, own ? *own + (v - *own) / 2 : v / 2, true, true);
        }
        for (const auto& [k, v] : f.reloyalty) {
            if (k == id() || !dns::checklive(k)) continue;
            const int* theirs = reloyalty.find(k);
            dns::person_at(k).setloyalty(id(), theirs ? *theirs + (v - *theirs) / 2 : v / 2, true, true);
        }
    }
    setloyalty(faid, platform::rand_range(80, 100), true, true);
    f.setloyalty(id(), platform::rand_range(80, 100), true, true);
}

void person::changelastname(int pid) {
    const person& p = dns::person_at(pid);
    changelastname0(p.namel(), p.namels(), p.prov(), p.pos());
}

void person::changelastname0(int pnamel, bool pnamels, int pprov, int ppos) {
    ordered_set<int> renamed;
    rename_line(*this, {pnamel, pnamels, pprov}, ppos, renamed);
}

int person::getfamifa() const {
    if (fa() == -1) return mo();
    if (mo() == -1 || mo() == dns::kingid()) return fa();
    const person& f = dns::person_at(fa());
    const person& m = dns::person_at(mo());
    if (namel() == f.namel() && namels() == f.namels()) return fa();
    if (namel() == m.namel() && namels() == m.namels()) return mo();
    return f.eff > m.eff ? fa() : mo();
}

int person::getfalo(int pid) {
    if (fa() == -1 && mo() == -1) return nobody_answers;
    if (dns::checklive(fa()) || dns::checklive(mo())) return parents_loyalty(*this, pid);

    const person* f = dns::find_person(fa());
    const person* m = dns::find_person(mo());
    const person* side = nullptr;
    if (f && f->namel() == namel())
        side = f;
    else if (m && m->namel() == namel())
        side = m;
    if (!side) return nobody_answers;

    if (const int grand = parents_loyalty(*side, pid); grand != nobody_answers) return grand;
    for (int c : side->cds) {
        if (c == id() || !dns::checklive(c)) continue;
        person& elder = dns::person_at(c);
        if (elder.isoldthan(id())) return elder.getloyalty(pid);
    }
    return nobody_answers;
}
