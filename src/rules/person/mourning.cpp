// Mourning: one mourner's reaction to a death, and the walk that finds the mourners.
#include "rules/person/mourning.h"

#include <algorithm>

#include "platform/random.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// Months of mourning of a mourner who was fond of the dead, by kincode.
int fond_months(int rela) {
    switch (rela) {
        case 3: case 4: case 10: case 11: case 16: return 3;
        case 5: return 12;
        case 13: case 18: return 6;
        default: return rela >= 20 && rela <= 35 ? 3 : 0;
    }
}

// Months of mourning every reached mourner owes, by kincode.
int duty_months(int rela) {
    switch (rela) {
        case 1: case 2: case 8: case 9: return 9;
        case 5: case 12: case 17: return 12;
        case 6: case 7: return 36;
        case 14: case 15: return 3;
        default:
            if ((rela >= 36 && rela <= 39) || (rela >= 44 && rela <= 47)) return 36;
            return rela >= 40 && rela <= 43 ? 12 : 0;
    }
}

void raise_mourning(person& p, int months) {
    if (p.mourning() < months) p.mourning(months);
}

// One walk over a dead person's circle. Each person reached reacts at most once; the walk still goes on through
// the links of someone already reached.
class walk {
public:
    walk(person& d, ordered_set<int>& done) : d_(d), done_(done), male_(d.sex() == 3) {}

    void run() {
        partner();
        children();
        if (d_.fa() != -1) parent_line(d_.fa());
        if (d_.mo() != -1) parent_line(d_.mo());
        mentor();
        for (int id : d_.apps) reach(id, 5);
        admirers(d_.relove, true);
        admirers(d_.reloyalty, false);
    }

private:
    // The first code when the dead person has sex code 3, the second otherwise.
    int by_sex(int male, int female) const { return male_ ? male : female; }
    // Four codes by same family name and the dead person's sex code.
    int by_name(bool same, int same_m, int same_f, int other_m, int other_f) const {
        return same ? by_sex(same_m, same_f) : by_sex(other_m, other_f);
    }

    void reach(int id, int rela) {
        if (id == -1 || !done_.add(id)) return;
        dns::person_at(id).deadhis(rela, d_.id());
    }

    void partner() {
        person* partner = dns::find_person(d_.par());
        if (!partner || !partner->live()) return;
        done_.add(partner->id());
        if (d_.waitm() < 1) {
            if (partner->id() == dns::kingid())
                partner->addhistory({235, d_.pjob(), d_.id()});
            else
                partner->deadhis(by_sex(17, 12), d_.id());
        } else {
            partner->deadhis(by_sex(18, 13), d_.id());
        }
    }

    void children() {
        for (int c : d_.cds) {
            reach(c, by_sex(6, 7));
            for (int gc : dns::person_at(c).cds) {
                const person& g = dns::person_at(gc);
                reach(gc, by_name(g.namel() == d_.namel(), 39, 38, 37, 36));
                for (int ggc : g.cds)
                    reach(ggc, by_name(dns::person_at(ggc).namel() == d_.namel(), 47, 46, 45, 44));
            }
        }
    }

    // A parent p, its other children with theirs, and p's parents with their children and grandchildren.
    void parent_line(int pid) {
        reach(pid, by_sex(14, 15));
        const person& p = dns::person_at(pid);
        const bool same = p.namel() == d_.namel();
        for (int s : p.cds) {
            if (s == d_.id()) continue;
            const person& sib = dns::person_at(s);
            reach(s, sib.isoldthan(d_.id()) ? by_sex(2, 9) : by_sex(1, 8));
            for (int n : sib.cds) reach(n, by_name(same, 41, 40, 43, 42));
        }
        for (int gpid : {p.fa(), p.mo()}) {
            if (gpid == -1) continue;
            reach(gpid, by_name(same, 21, 20, 23, 22));
            for (int u : dns::person_at(gpid).cds) {
                reach(u, by_name(same, 35, 34, 33, 32));
                for (int c : dns::person_at(u).cds) {
                    const bool older = dns::person_at(c).isoldthan(d_.id());
                    reach(c, older ? by_name(same, 31, 30, 29, 28) : by_name(same, 27, 26, 25, 24));
                }
            }
        }
    }

    void mentor() {
        if (d_.ma() == -1) return;
        reach(d_.ma(), 16);
        for (int id : dns::person_at(d_.ma()).apps) {
            if (id == d_.id()) continue;
            reach(id, dns::person_at(id).isoldthan(d_.id()) ? by_sex(4, 11) : by_sex(3, 10));
        }
    }

    // Persons whose love (lovers) or loyalty (followers) toward the dead person is 70 or more.
    void admirers(const ordered_map<int, int>& mirror, bool lovers) {
        const int king = dns::kingid();
        for (const auto& [id, value] : mirror) {
            if (value < 70 || id == king || done_.contains(id)) continue;
            person* p = dns::find_person(id);
            if (!p || !p->live()) continue;
            const bool devoted = lovers && p->tags.contains(11);
            raise_mourning(*p, devoted ? 24 : 6);
            done_.add(id);
            const bool ill = devoted || platform::rand01() < 0.1f;
            if (ill) p->addtag(17);
            p->addhistory({232, p->rejobint(false), id, d_.rejobint(false), d_.id(), ill ? 2 : 1});
        }
    }

    person& d_;
    ordered_set<int>& done_;
    bool male_;
};

}  // namespace

void person::deadhis(int rela, int tid) {
    if (!dns::checklive(id()) || id() == tid) return;
    if (id() == dns::kingid()) {
        addhistory({858, rela, tid});
    } else if (getloyalty(tid) > 0 || getlove(tid) > 69) {
        if (age() >= 5) {
            const bool ill = platform::rand01() < 0.05f;
            if (ill) addtag(17);
            addhistory({231, rela, tid, id(), ill ? 2 : 3});
        }
        raise_mourning(*this, fond_months(rela));
    } else if (age() >= 5) {
        addhistory({231, rela, tid, id(), 1});
    }

    const int months = duty_months(rela);
    raise_mourning(*this, months);

    // A wedding still to come waits for the mourning to end, on both sides.
    person* partner = waitm() >= 1 ? dns::find_person(par()) : nullptr;
    if (partner && partner->live() && waitm() < months) {
        const int before = waitm();
        waitm(months);
        partner->waitm(months);
        const std::vector<int> record{402, rejobint(false), id(), rela, partner->rejobint(false), partner->id(),
                                      months - before};
        addhistory(record);
        partner->addhistory(record);
    }
}

namespace person_rules {

void mourningwalk(person& d, ordered_set<int>& done) { walk(d, done).run(); }

}  // namespace person_rules
