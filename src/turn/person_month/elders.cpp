// Row 37: siblings and elders of the young. An unmarried youth may quarrel with a sibling or cousin of about the
// same age, then spend a scene with a parent, step-parent or older sibling who still cares.
#include "turn/person_month/draws.h"
#include "turn/person_month/kin_helpers.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

bool young_and_free(const person& p) {
    return !p.isrebel() && p.pjob() >= 0 && p.age() >= 5 && p.age() <= 25 && !p.ismarried(false);
}

void quarrel(person& p, month_context& m) {
    // The draw comes before the walk, and so before the relatives are gathered: most months end here.
    if (!chance(0.1)) return;
    std::vector<int>& kin = m.relatives;
    p.getbroswithfami(true, kin);
    const int king = dns::kingid();
    const int id = p.id();
    int rid = -1;
    for (int r : kin) {
        if (r == king) continue;
        const person& x = dns::person_at(r);
        if (!dns::checklive(r) || r == id || x.pos() != p.pos() || x.ismarried(false) || x.age() < 5 ||
            x.age() > 25 || x.getloyalty(id) > 49)
            continue;
        if (chance(0.1)) {
            rid = r;
            break;
        }
    }
    if (rid == -1) return;
    person& rival = dns::person_at(rid);
    if (dns::sex(rid) == p.sex() && chance(0.5)) {
        const int rel = rival.resisterrela(id);
        p.addlo0(rid, -5, false);
        const int k = int_from(0, 5);
        std::vector<int> record{661, rival.rejobint(false), rid, rel, id};
        if (k == 1) record[0] = 662;
        if (k >= 2 && k <= 4) {
            record[0] = 663;
            record.push_back(k);
        }
        if (k == 5) {
            record[0] = 664;
            rival.addlo0(id, -5, false);
        }
        on_both(p, rival, record);
        return;
    }
    if (draw() * 100.0f < static_cast<float>(rival.blacknum())) {
        p.event659(rid);
    } else {
        p.event660(rid);
    }
}

// The person's own relation to the elder, by the person's sex: child, stepchild, younger sibling.
struct kin_codes {
    int parent, step_parent, older_sibling;
};
kin_codes codes_for(int sex) { return sex == 3 ? kin_codes{14, 54, 2} : kin_codes{15, 53, 9}; }

bool cares_here(const person& p, int id) { return at_place(p, id) && dns::person_at(id).getloyalty(p.id()) >= 10; }

// A parent who cares and is here, then that parent's partner when it is not the person's other parent. A parent
// left out keeps the partner out too.
void add_parent(const person& p, int parent, int other_parent, const kin_codes& codes, month_context& m) {
    if (!cares_here(p, parent)) return;
    m.elders.push_back(parent);
    m.elder_codes.push_back(codes.parent);
    const person& x = dns::person_at(parent);
    if (x.par() != other_parent && x.waitm() < 1 && cares_here(p, x.par())) {
        m.elders.push_back(x.par());
        m.elder_codes.push_back(codes.step_parent);
    }
}

void gather_elders(const person& p, month_context& m) {
    m.elders.clear();
    m.elder_codes.clear();
    const kin_codes codes = codes_for(p.sex());
    add_parent(p, p.fa(), p.mo(), codes, m);
    add_parent(p, p.mo(), p.fa(), codes, m);
    p.getbros(m.relatives);
    for (int b : m.relatives) {
        if (!dns::checklive(b)) continue;
        const person& x = dns::person_at(b);
        if (x.pos() == p.pos() && x.isoldthan(p.id()) && x.getloyalty(p.id()) >= 10) {
            m.elders.push_back(b);
            m.elder_codes.push_back(codes.older_sibling);
        }
    }
}

void warmth(person& p, int eid, int love) {
    if (p.checkfallin(eid, false)) p.addlove(eid, love, false);
}

void elder_scene(person& p, month_context& m) {
    if (!chance(0.1)) return;
    gather_elders(p, m);
    if (m.elders.empty()) return;
    const auto i = static_cast<std::size_t>(int_from(0, static_cast<int>(m.elders.size()) - 1));
    const int eid = m.elders[i];
    const int code = m.elder_codes[i];
    person& elder = dns::person_at(eid);
    const int id = p.id();
    auto write = [&](const std::vector<int>& record) { on_both(p, elder, record); };
    if (p.tags.contains(17) && chance(0.5)) {
        write({668, eid, code, id});
        p.addlo(eid, 10, false, true);
        warmth(p, eid, 30);
        return;
    }
    const int j = int_from(0, 2);
    if (j == 2) {
        write({draw() * 100.0f < static_cast<float>(p.blacknum()) ? 671 : 672, eid, code, id});
        p.blacknum(p.blacknum() + int_from(-3, 2));
        p.addlo(eid, int_from(-5, 4), false, true);
    } else {
        if (j == 0) {
            write({669, eid, code, id});
        } else {
            write({670, eid, code, id, int_from(2, 5)});
        }
        p.addlo(eid, 5, false, true);
    }
    warmth(p, eid, 10);
}

}  // namespace

month_step siblings_and_elders(person& p, month_context& m) {
    if (!young_and_free(p)) return month_step::go_on;
    quarrel(p, m);
    elder_scene(p, m);
    return month_step::go_on;
}

}  // namespace person_month
