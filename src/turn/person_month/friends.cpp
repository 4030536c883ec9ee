// Row 35: a young unmarried person spends the month with a friend: someone loved at the same place, else someone
// the person is loyal to who returns it. One of eighteen shared days goes into both histories and leaves the two
// warmer or cooler toward each other.
#include <algorithm>

#include "turn/person_month/draws.h"
#include "turn/person_month/kin_helpers.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

bool qualifies(const person& p) {
    return p.job() >= 0 && p.age() >= 5 && p.age() <= 36 && !p.ismarried(false) && chance(0.5);
}

// Someone of the loved list at the person's place and outside the inner palace, drawn evenly.
int loved_friend(const person& p, month_context& m) {
    std::vector<int>& near = m.late_candidates;
    near.clear();
    for (int id : m.loved) {
        const person& o = dns::person_at(id);
        if (p.pose(o) && !o.ishougong()) near.push_back(id);
    }
    return near.empty() ? -1 : pick_one(near);
}

// The loyalty walk: one draw per eligible entry against its weight. The close family is drawn for but weighs
// nothing, and while there is no ruler neither does the other sex. The tests read nothing but records, so the
// ones that need no record of the other come first.
int loyal_friend(const person& p, const month_context& m) {
    const int king = dns::kingid();
    const int id = p.id();
    for (const auto& [other, value] : p.loyalty) {
        const person& o = dns::person_at(other);
        if (other == king || !dns::checklive(other)) continue;
        if (o.age() < 5 || o.age() > 36 || !p.pose(o) || o.ishougong() || o.getloyalty(id) < 1) continue;
        int weight = o.sex() == p.sex() ? value / 2 : (king == -1 ? 0 : value / 4);
        if (std::find(m.close_family.begin(), m.close_family.end(), other) != m.close_family.end()) weight = 0;
        if (draw() * 100.0f < static_cast<float>(weight)) return other;
    }
    return -1;
}

void warm(person& p, person& f) {
    const int id = p.id();
    const int fid = f.id();
    f.addlo(id, int_from(0, 4), false, true);
    if (f.checkfallin(id, false)) f.addlove(id, int_from(0, 9), false);
    p.addlo(fid, 5, false, true);
    if (p.checkfallin(fid, false) && chance(0.3)) p.addlove(fid, int_from(0, 9), false);
}

void cool(person& p, person& f) {
    const int id = p.id();
    f.addlo(id, int_from(-5, -1), false, true);
    if (f.checkfallin(id, false)) f.addlove(id, -8, false);
}

void shared_day(person& p, person& f) {
    const int tp = p.rejobint(false);
    const int tf = f.rejobint(false);
    auto write = [&](int type) { on_both(p, f, {type, tp, p.id(), tf, f.id()}); };
    if (f.tags.contains(17)) {
        if (chance(0.1)) {
            write(666);
            f.addlo(p.id(), 10, false, true);
            if (f.checkfallin(p.id(), false)) f.addlove(p.id(), 30, false);
        } else {
            write(667);
        }
        warm(p, f);
        return;
    }
    int k = int_from(0, 16);
    if ((k == 0 && (p.age() > 15 || p.isrebel())) || (k == 11 && (p.tags.contains(15) || f.tags.contains(15))))
        k = 16;
    // The type of each k and whether the day ends warm; k 2 and 8 have their own rules below.
    struct day {
        int type;
        bool warm;
    };
    static constexpr day days[17] = {{529, true}, {793, true}, {794, false}, {535, true}, {551, true}, {530, false},
                                     {531, false}, {540, false}, {541, false}, {532, true}, {533, true}, {536, true},
                                     {542, true}, {537, true}, {538, true}, {534, true}, {539, true}};
    day d = days[k];
    if (k == 8 && p.tags.contains(16)) d = {532, true};
    if (k == 16) {
        on_both(p, f, {539, tf, f.id(), tp, p.id()});
    } else {
        write(d.type);
    }
    if (k == 2) {
        p.addlo(f.id(), -5, false, true);
        if (p.getlove(f.id()) >= 1) p.addlove(f.id(), -10, false);
    }
    if (d.warm) {
        warm(p, f);
    } else {
        cool(p, f);
    }
}

}  // namespace

month_step friends(person& p, month_context& m) {
    if (!qualifies(p)) return month_step::go_on;
    int f = loved_friend(p, m);
    if (f == -1) f = loyal_friend(p, m);
    if (f != -1) shared_day(p, dns::person_at(f));
    return month_step::go_on;
}

}  // namespace person_month
