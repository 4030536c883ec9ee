// The family queries. They only read the registry. Queries that say "present" skip ids that name no record; the
// others reach ids the rules wrote and look them up strictly (a missing record is bad data).
#include "world/kinship.h"

#include <algorithm>
#include <array>
#include <exception>

#include "platform/log.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/seen_ids.h"

namespace {

// The few seeds of a walk, kept without an allocation.
class seed_list {
public:
    void push_back(int id) { ids_.at(size_++) = id; }
    const int* begin() const { return ids_.data(); }
    const int* end() const { return ids_.data() + size_; }

private:
    std::array<int, 24> ids_{};
    size_t size_ = 0;
};

// Partner link of a married person: a partner and no months left to the wedding.
bool married(const person& p) { return p.par() != -1 && p.waitm() < 1; }

// Where a walk puts the ids it reaches. add answers true to stop the walk.
// An ordered list of distinct ids, filled without a per-id allocation beyond the list itself.
class id_list {
public:
    bool add(int id) {
        if (seen_.first_time(id)) ids_.push_back(id);
        return false;
    }
    bool contains(int id) const { return seen_.seen(id); }
    std::vector<int> take() { return std::move(ids_); }

private:
    seen_ids seen_;
    std::vector<int> ids_;
};

// Whether a walk reaches one id: no list, and the walk stops where the id is reached.
struct id_search {
    int target;
    bool found = false;
    bool add(int id) {
        found = found || id == target;
        return found;
    }
};

// The walk from a seed down its legal children. Each reached person is added unless eney leaves an enemy of pid
// out (an enemy's descendants are still reached); withpar adds the married partner, alive or not.
template <typename Sink>
struct family_walk {
    int pid;
    bool eney;
    bool withpar;
    int depth;          // the seed is depth 1
    bool skip_absent;   // absent ids are skipped, else they are bad data
    Sink& out;

    // True when the sink stops the walk.
    bool visit(int x, int k) {
        person* p = skip_absent ? dns::find_person(x) : &dns::person_at(x);
        if (!p) return false;
        if (!(eney && dns::checken(pid, x))) {
            if (out.add(x)) return true;
            if (withpar && married(*p) && out.add(p->par())) return true;
        }
        if (k < depth)
            for (int c : p->cds)
                if (visit(c, k + 1)) return true;
        return false;
    }
};

// A seed's parents (each when present) and then the seed itself, as getfami lists them.
void seed_with_parents(seed_list& seeds, int id) {
    const person* p = dns::find_person(id);
    if (!p) return;
    if (dns::find_person(p->fa())) seeds.push_back(p->fa());
    if (dns::find_person(p->mo())) seeds.push_back(p->mo());
    seeds.push_back(id);
}

// The married partner of p (when present) and the child c, unless eney leaves c out as an enemy of pid.
void add_relative(ordered_set<int>& out, int pid, int c, bool eney, bool withpar) {
    const person* p = dns::find_person(c);
    if (!p || (eney && dns::checken(pid, c))) return;
    out.add(c);
    if (withpar && married(*p) && dns::find_person(p->par())) out.add(p->par());
}

// getbloodfami1's walk: a person, its other records, and the children of all three. Never throws.
template <typename Sink>
struct record_walk {
    Sink& out;

    bool add_records(const person& p) {
        return out.add(p.id()) || (p.oid() != -1 && out.add(p.oid())) || (p.nid() != -1 && out.add(p.nid()));
    }
    bool visit(int x, int k) {
        const person* p = dns::find_person(x);
        if (!p) return false;
        if (add_records(*p)) return true;
        if (k >= 4) return false;
        if (visit_children(*p, k)) return true;
        if (const person* o = dns::find_person(p->oid()); o && visit_children(*o, k)) return true;
        if (const person* n = dns::find_person(p->nid()); n && visit_children(*n, k)) return true;
        return false;
    }
    bool visit_children(const person& p, int k) {
        for (int c : p.cds)
            if (visit(c, k + 1)) return true;
        return false;
    }
};

// A parent that counts, its other records and its own counting parents (each with their records), as seeds.
void seed_counting_parent(seed_list& seeds, int id) {
    const person* p = dns::find_person(id);
    if (!p) return;
    seeds.push_back(p->oid());
    seeds.push_back(p->nid());
    auto grandparent = [&](int g, bool strict) {
        const person* r = strict ? &dns::person_at(g) : dns::find_person(g);
        if (!r) return;
        seeds.push_back(g);
        seeds.push_back(r->oid());
        seeds.push_back(r->nid());
    };
    if (p->getfa1() != -1) grandparent(p->getfa1(), true);
    grandparent(p->getmo1(), false);
    seeds.push_back(id);
}

// getfami's walk: the seeds first (only lenient lookups), then down each seed's children.
template <typename Sink>
void walk_fami(int pid, bool eney, bool withpar, Sink& out) {
    const person* p = dns::find_person(pid);
    if (!p) return;
    seed_list seeds;
    seed_with_parents(seeds, p->fa());
    seed_with_parents(seeds, p->mo());
    seeds.push_back(pid);
    if (withpar && dns::checklive(p->par())) seed_with_parents(seeds, p->par());
    family_walk<Sink> walk{pid, eney, withpar, 4, true, out};
    for (int s : seeds)
        if (walk.visit(s, 1)) return;
}

}  // namespace

namespace dns {

bool checken(int id1, int id2) {
    person* a = find_person(id1);
    person* b = find_person(id2);
    if (!a || !b) return false;
    return a->getloyalty(id2) < -29 || b->getloyalty(id1) < -29;
}

std::vector<int> getfami(int pid, bool eney, bool withpar) {
    id_list out;
    walk_fami(pid, eney, withpar, out);
    return out.take();
}

std::vector<int> getfami1(int pid, bool eney, bool withpar) {
    const person* p = find_person(pid);
    if (!p) return {};
    id_list out;
    family_walk<id_list> walk{pid, eney, withpar, 5, false, out};
    if (p->fa() != -1) walk.visit(p->fa(), 1);
    if (p->mo() != -1) walk.visit(p->mo(), 1);
    walk.visit(pid, 1);
    std::vector<int> ids = out.take();
    std::erase(ids, kingid());
    return ids;
}

std::vector<int> getfami2(int pid, bool, bool) {
    const person* p = find_person(pid);
    if (!p) return {};
    id_list out;
    if (p->fa() != -1) out.add(p->fa());
    if (p->mo() != -1) out.add(p->mo());
    if (p->par() != -1) out.add(p->par());
    out.add(pid);
    for (int c : p->cds) out.add(c);
    for (int c : p->cds)
        if (const person* child = find_person(c))
            for (int g : child->cds) out.add(g);
    return out.take();
}

ordered_set<int> getfami3(int pid) {
    ordered_set<int> out;
    const person* p = find_person(pid);
    if (!p) return out;
    for (int id : getfami(pid, false, false)) out.add(id);
    if (checklive(p->par()) && p->waitm() < 1) {
        const person& q = person_at(p->par());
        out.add(q.id());
        if (q.fa() != -1) out.add(q.fa());
        if (q.mo() != -1) out.add(q.mo());
    }
    return out;
}

ordered_set<int> getfami3withpunish(int pid) {
    ordered_set<int> s = getfami3(pid);
    s.add(pid);
    const int king = kingid();
    s.erase(king);
    if (const person* ruler = find_person(king)) {
        // Three generations of the ruler's descendants are never punished with a family.
        for (int c : ruler->cds) {
            s.erase(c);
            const person* child = find_person(c);
            if (!child) continue;
            for (int g : child->cds) {
                s.erase(g);
                const person* grandchild = find_person(g);
                if (!grandchild) continue;
                for (int gg : grandchild->cds) s.erase(gg);
            }
        }
    }
    for (int x : s.items()) {
        // An id without a record is no living person, so it goes like any dead one.
        const person* p = find_person(x);
        if (!p || p->par() == king || !checklive(x) || (p->pjob() >= 80 && p->pjob() != 85 && p->pjob() != 95))
            s.erase(x);
    }
    return s;
}

ordered_set<int> getfamiold(int pid, bool eney, bool withpar) {
    ordered_set<int> out;
    const person* p = find_person(pid);
    if (!p) return out;
    int grandparents[4];
    int ngrand = 0;
    const int parents[2] = {p->fa(), p->mo()};
    for (int k : parents) {
        const person* parent = find_person(k);
        if (!parent) continue;
        if (find_person(parent->fa())) grandparents[ngrand++] = parent->fa();
        if (find_person(parent->mo())) grandparents[ngrand++] = parent->mo();
        out.add(k);
    }
    // Grandparents, then their children (the parents, uncles and aunts).
    for (int i = 0; i < ngrand; ++i) {
        const int g = grandparents[i];
        const person& gp = person_at(g);
        if (!(eney && checken(pid, g))) {
            out.add(g);
            if (withpar && married(gp) && find_person(gp.par())) out.add(gp.par());
        }
        for (int c : gp.cds) add_relative(out, pid, c, eney, withpar);
    }
    // The children of every parent, uncle and aunt, in the order they were noted.
    auto children_of = [&](int k) {
        if (const person* parent = find_person(k))
            for (int c : parent->cds) add_relative(out, pid, c, eney, withpar);
    };
    for (int k : parents)
        if (find_person(k)) children_of(k);
    for (int i = 0; i < ngrand; ++i)
        for (int k : person_at(grandparents[i]).cds) children_of(k);
    return out;
}

namespace {

void son_walk(int pid, const person& p, bool eney, bool live, int k, std::vector<int>& out) {
    for (int c : p.cds) {
        person& d = person_at(c);
        if ((eney && d.getloyalty(pid) < 0) || (live && !d.live())) continue;
        out.push_back(c);
        if (k < 3) son_walk(pid, d, eney, live, k + 1, out);
    }
}

// True when the sink stops the walk.
template <typename Sink>
bool blood_walk(int x, int k, Sink& out) {
    if (k >= 4) return out.add(x);
    const person* p = find_person(x);
    if (!p) return false;
    if (out.add(x)) return true;
    for (int c : p->cds0)
        if (blood_walk(c, k + 1, out)) return true;
    return false;
}

template <typename Sink>
void walk_bloodfami(int pid, Sink& out) {
    const person* p = find_person(pid);
    if (!p) return;
    seed_list seeds;
    for (int parent : {p->getfa(), p->getmo()}) {
        const person* b = find_person(parent);
        if (!b) continue;
        if (find_person(b->getfa())) seeds.push_back(b->getfa());
        if (find_person(b->getmo())) seeds.push_back(b->getmo());
        seeds.push_back(parent);
    }
    seeds.push_back(pid);
    for (int s : seeds)
        if (blood_walk(s, 1, out)) return;
}

// The seeds are all taken before the walk (their strict lookup can throw), as the list does.
template <typename Sink>
void walk_bloodfami1(int pid, Sink& out) {
    const person* p = find_person(pid);
    if (!p) return;
    seed_list seeds;
    seed_counting_parent(seeds, p->getfa1());
    seed_counting_parent(seeds, p->getmo1());
    seeds.push_back(pid);
    seeds.push_back(p->oid());
    seeds.push_back(p->nid());
    record_walk<Sink> walk{out};
    for (int s : seeds)
        if (walk.visit(s, 1)) return;
}

}  // namespace

std::vector<int> getson(int pid, bool eney, bool live) {
    std::vector<int> out;
    son_walk(pid, person_at(pid), eney, live, 1, out);
    return out;
}

std::vector<int> getbloodfami(int pid) {
    id_list out;
    walk_bloodfami(pid, out);
    return out.take();
}

std::vector<int> getbloodfami1(int pid) {
    id_list out;
    walk_bloodfami1(pid, out);
    return out.take();
}

// ---- yes/no membership: the same walks, stopped where the id is reached ----

bool in_fami(int pid, int id, bool eney, bool withpar) {
    id_search search{id};
    walk_fami(pid, eney, withpar, search);
    return search.found;
}

bool in_bloodfami(int pid, int id) {
    id_search search{id};
    walk_bloodfami(pid, search);
    return search.found;
}

bool in_bloodfami1(int pid, int id) {
    id_search search{id};
    walk_bloodfami1(pid, search);
    return search.found;
}

std::vector<int> getunder(int pid, bool eney, bool withpar) {
    const person* p = find_person(pid);
    if (!p) return {};
    const int job = p->job();
    for (size_t j = 0; j < jobc.size(); ++j) {
        const auto& rows = jobc[j];
        for (size_t r = 0; r < rows.size(); ++r) {
            if (std::find(rows[r].begin(), rows[r].end(), job) == rows[r].end()) continue;
            if (r + 1 == rows.size()) return {};
            id_list out;
            if (j == 9) {
                // Department 9 also answers for the foreign courtiers living at the capital.
                for (int id : liveperson) {
                    if (!checklive(id)) continue;
                    const person& q = person_at(id);
                    if ((q.pjob() == 85 || q.pjob() == 95) && q.pos() == 0) out.add(id);
                }
            }
            for (int post : rows[r + 1]) {
                const ordered_set<int>* holders = jobp.find(post);
                if (!holders) continue;
                for (int h : *holders) {
                    if (eney && checken(pid, h)) continue;
                    out.add(h);
                    if (withpar && married(person_at(h))) out.add(person_at(h).par());
                }
            }
            return out.take();
        }
    }
    return {};
}

std::vector<int> getchild(int pid) {
    const person& p = person_at(pid);
    std::vector<int> out(p.cds.begin(), p.cds.end());
    for (int c : p.cds) {
        const person& child = person_at(c);
        out.insert(out.end(), child.cds.begin(), child.cds.end());
        for (int g : child.cds) {
            const person& grandchild = person_at(g);
            out.insert(out.end(), grandchild.cds.begin(), grandchild.cds.end());
        }
    }
    return out;
}

std::vector<int> getfamilog(int id) {
    const person& p = person_at(id);
    std::vector<int> out;
    out.reserve(4 + p.cds.size() + p.cds0.size());
    out.push_back(id);
    if (p.fa() != -1) out.push_back(p.fa());
    if (p.mo() != -1) out.push_back(p.mo());
    out.insert(out.end(), p.cds.begin(), p.cds.end());
    out.insert(out.end(), p.cds0.begin(), p.cds0.end());
    if (p.par() != -1) out.push_back(p.par());
    return out;
}

// ---- family heads and households ----

int getboss(int id) {
    person* p = find_person(id);
    if (!p) return id;
    // Slot 0 is the person, 1 and 2 the living parents, 3 and 4 the grandparents of the family-name line.
    std::array<int, 5> slot{id, -1, -1, -1, -1};
    if (checklive(p->mo())) slot[1] = p->mo();
    if (checklive(p->fa())) slot[2] = p->fa();
    auto grandparents_of = [&](int parent) {
        const person* q = find_person(parent);
        if (!q || q->namel() != p->namel()) return;
        if (checklive(q->mo())) slot[3] = q->mo();
        if (checklive(q->fa())) slot[4] = q->fa();
    };
    grandparents_of(p->mo());
    grandparents_of(p->fa());
    const int king = kingid();
    int best = id;
    int best_eff = p->eff;
    for (size_t i = 1; i < slot.size(); ++i) {
        const int c = slot[i];
        if (c == -1 || c == king) continue;
        const int e = person_at(c).eff;
        if (e > best_eff && p->getloyalty(c) >= -29) {
            best = c;
            best_eff = e;
        }
    }
    return best;
}

int getbigboss(int id) {
    const int king = kingid();
    int best = id;
    int best_eff = -1;
    for (int x : getfami(id, true, true)) {
        if (x == king || !checklive(x)) continue;
        const person& q = person_at(x);
        if (q.age() >= 16 && q.eff > best_eff) {
            best = x;
            best_eff = q.eff;
        }
    }
    return best;
}

namespace {

constexpr std::array<int, 6> foreign_court_move_ranks{80, 83, 84, 90, 93, 94};

// A relative who follows a move: alive, movable, not there yet, and not held back by a partner who must stay.
bool follows(int c, int pos, bool tofori) {
    if (!checklive(c)) return false;
    const person& p = person_at(c);
    if (!p.canmove(tofori) || p.pos() == pos) return false;
    return !checklive(p.par()) || person_at(p.par()).canmove(tofori);
}

void children_follow(const person& parent, int pos, bool tofori, const ordered_set<int>* skip) {
    for (int c : parent.cds) {
        if (skip && skip->contains(c)) continue;
        if (!follows(c, pos, tofori)) continue;
        person& child = person_at(c);
        child.addhistory({458, child.rejobint(false), c, parent.id(), child.pos(), pos});
        changefamipos(c, pos, true);
    }
}

void move_household(int pid, int pos, bool keeplpos) {
    person* p = find_person(pid);
    if (!p || (pid == kingid() && pos != 0) || p->pos() == pos) return;
    const int old = p->pos();
    if (keeplpos) p->lpos(old);
    p->pos(pos);

    const int b = p->findlove();
    if (b != -1 && b != p->par() && !p->employee.contains(b) && b != p->master()) {
        const person& beloved = person_at(b);
        if (beloved.pos() == old)
            p->addhistory({497, beloved.rejobint(false), b, pos, p->rejobint(false), pid});
        else if (beloved.pos() == pos)
            p->addhistory({498, pos, beloved.rejobint(false), b, p->rejobint(false), pid});
    }

    const bool tofori = pos > 19;
    for (int e : p->employee) {
        if (!follows(e, pos, tofori)) continue;
        person& servant = person_at(e);
        servant.addhistory({496, servant.rejobint(false), e, p->rejobint(false), pid, pos});
        changefamipos(e, pos, true);
    }

    // Without a married living partner the children stay where they are.
    if (!checklive(p->par()) || p->waitm() >= 1) return;
    person& q = person_at(p->par());
    bool followed = false;
    if (q.canmove(tofori)) {
        if (q.pos() != pos) {
            q.addhistory({457, q.rejobint(false), q.id(), pid, q.pos(), pos});
            if (keeplpos) q.lpos(q.pos());
            q.pos(pos);
            children_follow(q, pos, tofori, &p->cds);
        }
        followed = true;
    }
    const bool outranks = q.jobl() >= 1 && q.jobl() < p->jobl();
    if (outranks && !followed &&
        std::find(foreign_court_move_ranks.begin(), foreign_court_move_ranks.end(), q.pjob()) !=
            foreign_court_move_ranks.end())
        return;
    if (followed || outranks) children_follow(*p, pos, tofori, nullptr);
}

}  // namespace

void changefamipos(int pid, int pos, bool keeplpos) {
    // A failed step ends this person's move; what was done before it stays, and the mover who called goes on.
    try {
        move_household(pid, pos, keeplpos);
    } catch (const std::exception& e) {
        platform::log("changefamipos", "move of " + std::to_string(pid) + " to " + std::to_string(pos) +
                                           " stopped: " + e.what());
    }
}

void newbrosublo(int faid, int cid) {
    if (faid == -1) return;
    person& parent = person_at(faid);
    person& child = person_at(cid);
    const int q = parent.par();
    if (q != -1 && q != child.fa() && q != child.mo()) {
        person& partner = person_at(q);
        partner.addlo(cid, -28, false, true);
        if (checklive(q))
            partner.addhistory({473, partner.rejobint(false), q, parent.rejobint(false), faid, cid});
    }
    for (int s : parent.cds) {
        if (s == cid || !checklive(s)) continue;
        person& sibling = person_at(s);
        if (sibling.age() < 5) continue;
        sibling.addlo0(cid, -5, true);
        sibling.addhistory({474, sibling.rejobint(false), s, child.rejobint(false), cid});
    }
}

}  // namespace dns
