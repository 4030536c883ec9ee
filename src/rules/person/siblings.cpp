// Sibling kin codes and the quarrels between two siblings in which the family present takes sides.
#include <optional>
#include <vector>

#include "platform/random.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/seen_ids.h"

namespace {

// Elder / younger sibling of sex code 3, elder / younger of the other sex code.
constexpr int elder3 = 1, younger3 = 2, elder_other = 8, younger_other = 9;

int sibling_code(bool elder, int sex) {
    if (elder) return sex == 3 ? elder3 : elder_other;
    return sex == 3 ? younger3 : younger_other;
}

// The codes of a sibling who shares neither father nor mother.
int step_code(int code) {
    switch (code) {
        case elder3: return 62;
        case younger3: return 63;
        case elder_other: return 64;
        default: return 65;
    }
}

struct supporter {
    int id;
    int code;
};

// The relatives at self's place who side with self against tid: the shared parents (codes 6, 7), then their
// unmarried children aged 11 or more, by what each is to tid.
void gather_supporters(person& self, person& tid, std::vector<supporter>& out) {
    const int sid = self.id();
    const int tid_id = tid.id();
    const int parents[2] = {tid.fa() == self.fa() ? self.fa() : -1, tid.mo() == self.mo() ? self.mo() : -1};
    auto sides_with_self = [&](person& p) {
        return dns::checklive(p.id()) && p.pos() == self.pos() && p.getloyalty(sid) >= p.getloyalty(tid_id);
    };
    for (int k = 0; k < 2; ++k) {
        if (parents[k] == -1) continue;
        person& parent = dns::person_at(parents[k]);
        if (sides_with_self(parent)) out.push_back({parents[k], k == 0 ? 6 : 7});
    }
    seen_ids seen;
    for (int parent : parents) {
        if (parent == -1) continue;
        for (int c : dns::person_at(parent).cds) {
            if (!seen.first_time(c) || c == tid_id || c == sid) continue;
            person& child = dns::person_at(c);
            if (child.age() < 11 || child.ismarried(false) || !sides_with_self(child)) continue;
            out.push_back({c, sibling_code(child.isoldthan(tid_id), child.sex())});
        }
    }
}

// The quarrel itself: one supporter is drawn and tid turns against it and against self. Answers the supporter,
// or nobody when no relative took self's side.
std::optional<supporter> quarrel(person& self, person& tid) {
    std::vector<supporter> sides;
    gather_supporters(self, tid, sides);
    if (sides.empty()) return std::nullopt;
    const supporter chosen = sides.at(static_cast<size_t>(platform::rand_range(0, static_cast<int>(sides.size()))));
    tid.addlo(chosen.id, -5, false, true);
    tid.addlo(self.id(), -5, false, true);
    return chosen;
}

void to_three(person& a, person& b, person& c, const std::vector<int>& record) {
    a.addhistory(record);
    b.addhistory(record);
    c.addhistory(record);
}

}  // namespace

int person::resisterrela(int id0) {
    const person& other = dns::person_at(id0);
    const int code = sibling_code(!isoldthan(id0), other.sex());
    if (other.mo() == mo() || other.fa() == fa()) return code;
    return step_code(code);
}

void person::event659(int tid) {
    person& t = dns::person_at(tid);
    const auto s = quarrel(*this, t);
    if (!s) return;
    to_three(t, *this, dns::person_at(s->id), {659, tid, s->code, s->id, id()});
}

void person::event660(int tid) {
    person& t = dns::person_at(tid);
    const auto s = quarrel(*this, t);
    if (!s) return;
    t.blacknum(t.blacknum() + 5);
    to_three(t, *this, dns::person_at(s->id), {660, tid, id(), s->code, s->id});
}
