// Confirming a chooser's pending mentor, companions or partner: the question with the loyalty changes it would
// cause (previewed through the loyalty rule), and on yes the changed records.
#include <string>
#include <utility>

#include "platform/random.h"
#include "rules/world/marriages.h"
#include "screens/character/candidate_card.h"
#include "screens/character/choosers.h"
#include "screens/character/info_panel.h"
#include "screens/court/office_change.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {

std::string text(const std::string& key) { return dns::af.at(key); }

void reset_previews() {
    for (int id : dns::liveperson) dns::person_at(id).temployalty(0);
}

void preview(int id, int add) { dns::person_at(id).addlo(dns::kingid(), add, true, true); }

// Previews what the choice of kind num does; false when it changes nothing (or is refused) and the question is
// not asked.
bool previewed(int num, person& p) {
    if (num == 0) {
        const int m = p.ma();
        const int n = tempinfopma;
        if (m == n) return false;
        if (dns::checklive(m)) preview(m, -30);
        if (n != -1) preview(n, 15);
        return true;
    }
    if (num == 1) {
        const int c0 = p.fr0(), c1 = p.fr1();
        const int a0 = tempinfopfr0, a1 = tempinfopfr1;
        if (c0 == a0 && c1 == a1) return false;
        for (int c : {c0, c1})
            if (dns::checklive(c) && c != a0 && c != a1) preview(c, -10);
        for (int a : {a0, a1})
            if (a != -1 && a != c0 && a != c1) preview(a, 10);
        return true;
    }
    const int q = p.par();
    const int n = tempinfoppar;
    if (q == n) return false;
    if (n != -1 && dns::person_at(n).checkrefusemarryorder(p.id())) {
        showtip(dns::rename(n) + text("refusepar"), "");
        return false;
    }
    if (dns::checklive(q)) {
        preview(q, -50);
        if (p.getlove(q) > 69) preview(p.id(), -30);
    }
    if (n != -1) {
        person& chosen = dns::person_at(n);
        const int r = chosen.par();
        if (dns::checklive(r)) {
            preview(r, -50);
            if (chosen.getlove(r) > 69) preview(n, -30);
        }
    }
    return true;
}

// X's tie with its living partner Y is broken at the ruler's order.
void break_tie(person& x) {
    const int ruler = dns::kingid();
    person& y = dns::person_at(x.par());
    const int xt = x.rejobint(false), yt = y.rejobint(false);
    person& r = dns::person_at(ruler);
    if (x.waitm() < 1) {
        const std::vector<int> told{289, ruler, yt, y.id(), xt, x.id()};
        y.addhistory(told);
        r.addhistory({290, yt, y.id(), xt, x.id()});
        x.addhistory(told);
        x.breakmarry(true);
    } else {
        const std::vector<int> told{287, xt, x.id(), ruler, yt, y.id()};
        y.addhistory(told);
        r.addhistory({288, yt, y.id(), xt, x.id()});
        x.addhistory(told);
        x.breakpremarry(true);
    }
    y.addlo(ruler, -50, false, true);
    if (x.getlove(y.id()) > 69) x.addlo(ruler, -30, false, true);
}

// A newly matched person who loves the ruler schemes.
void resent_match(person& who) {
    const int ruler = dns::kingid();
    if (who.getlove(ruler) <= 69) return;
    who.blacknum(who.blacknum() + platform::rand_range(1, 50));
    who.addhistory({98, who.rejobint(false), who.id(), ruler});
}

void apply_partner(person& p) {
    const int n = tempinfoppar;
    if (n != -1 && dns::find_person(dns::getboss(n))) {
        person& chosen = dns::person_at(n);
        if (dns::person_at(dns::getboss(n)).getloyalty(dns::kingid()) <= 29 && chosen.getlove(p.id()) > 69)
            showtip(text("refuprincepar0") + dns::renamel(n) + text("refuprincepar1") + dns::rename(n) +
                        text("refuprincepar2"),
                    "");
    }
    if (dns::checklive(p.par()) && p.par() != n) break_tie(p);
    if (n == -1) return;
    person& chosen = dns::person_at(n);
    if (dns::checklive(chosen.par())) break_tie(chosen);
    const int pt = p.rejobint(false), nt = chosen.rejobint(false);
    dns::person_at(dns::kingid()).addhistory({291, pt, p.id(), nt, n});
    dns::premarry(n, p.id(), false);
    const std::vector<int> match{89, nt, n, pt, p.id()};
    chosen.addhistory(match);
    p.addhistory(match);
    resent_match(p);
    resent_match(chosen);
}

}  // namespace

void cchangema(int num) {
    if (!dns::find_person(infoid)) return;
    person& p = dns::person_at(infoid);
    std::string question = text("askchangema") + dns::rename(p.id()) + text("askchangema" + std::to_string(num));
    reset_previews();
    const bool same = (num == 0 && p.ma() == tempinfopma) ||
                      (num == 1 && p.fr0() == tempinfopfr0 && p.fr1() == tempinfopfr1) ||
                      (num == 3 && p.par() == tempinfoppar);
    if (same) {
        dischoosepforma();
        return;
    }
    if (!previewed(num, p)) return;
    if (!dns::flags["rm"]) question += text("askchangejob1") + preview_lines();
    showaskwithrect(question, "cchangema0", num, "", {});
}

void cchangema0(int num) {
    if (!dns::find_person(infoid)) return;
    person& p = dns::person_at(infoid);
    reset_previews();
    if (num == 0) {
        p.setma(tempinfopma);
    } else if (num == 1) {
        int a0 = tempinfopfr0, a1 = tempinfopfr1;
        // A kept companion keeps his slot.
        if (a0 == p.fr1()) std::swap(a0, a1);
        if (a1 == p.fr0()) std::swap(a0, a1);
        p.setfr(0, a0);
        p.setfr(1, a1);
    } else if (num == 3) {
        apply_partner(p);
    }
    const int id = p.id();
    dischoosepforma();
    showinfo(id);
}

void register_chooser_calls() {
    register_call("cchangema0", [](const callarg& arg) {
        if (const int* num = std::get_if<int>(&arg)) cchangema0(*num);
    });
}

}  // namespace root
