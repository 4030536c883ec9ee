// Troubles of the home province, and the casualties of a war front or of a province held by rebels. The first
// outcome that strikes ends the month (but for the light wound among rebels).
#include <array>
#include <string>

#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "world/dns.h"
#include "world/person.h"

namespace person_month {
namespace {

// The province-state flag keys, made once: "prov" + place + "t0" / "t1" / "t2".
const std::array<std::array<std::string, 3>, 10>& province_keys() {
    static const auto keys = [] {
        std::array<std::array<std::string, 3>, 10> k;
        for (int place = 0; place < 10; ++place)
            for (int s = 0; s < 3; ++s) k[place][s] = "prov" + std::to_string(place) + "t" + std::to_string(s);
        return k;
    }();
    return keys;
}

bool province_state(int pos, int state) {
    if (pos >= 0 && pos < 10) return dns::flags[province_keys()[static_cast<size_t>(pos)][static_cast<size_t>(state)]];
    return dns::flags["prov" + std::to_string(pos) + "t" + std::to_string(state)];
}

// A defect tag and its code in the records: 15 is 1, 14 is 2, 13 is 3.
int code_of(int tag) { return 16 - tag; }

void maim(person& p, int tag) {
    p.addtag(tag);
    p.blacknum(p.blacknum() + int_from(0, 29));
}

void record(person& p, std::initializer_list<int> tail, int type) {
    std::vector<int> r{type, p.rejobint(false), p.id()};
    r.insert(r.end(), tail);
    p.addhistory(r);
}

month_step die_after(person& p, int type, std::initializer_list<int> tail) {
    record(p, tail, type);
    p.dead(99, true);
    return month_step::month_ends;
}

// Rows of a front's casualty tables; the two fronts differ in records and in the order of their maiming draws.
struct front {
    // Army posts above the first (job 2001 and up).
    int army_death, army_maim_lost, army_maim_kept, army_unhurt;
    std::array<int, 3> army_maims;  // the tag for r2 below 0.01, 0.02, 0.03
    // The front's court ranks.
    int rank_low, rank_high;  // inclusive; for the war front only the two listed ranks count
    bool two_ranks;
    // Everyone else.
    int other_death, other_maim, other_wound;
    bool foreign_records;  // 556/557/558 for a foreign courtier
    bool wound_ends;
};

constexpr front war_front{355, 356, 357, 552, {15, 14, 13}, 83, 93, true, 358, 359, 555, true, true};
constexpr front rebel_front{361, 362, 363, 554, {14, 15, 13}, 20, 22, false, 364, 365, 559, false, false};

bool court_rank(const front& f, int pjob) {
    return f.two_ranks ? (pjob == f.rank_low || pjob == f.rank_high) : (pjob >= f.rank_low && pjob <= f.rank_high);
}

// The court ranks of either front are maimed in this order.
constexpr std::array<int, 3> rank_maims{14, 15, 13};

// The third column: a wound, perhaps a maiming by the second draw.
int maiming_tag(const std::array<int, 3>& tags) {
    constexpr double bounds[] = {0.01, 0.02, 0.03};
    const double r2 = draw();
    for (size_t i = 0; i < 3; ++i)
        if (r2 < bounds[i]) return tags[i];
    return -1;
}

month_step casualty(person& p, const front& f, int s) {
    const double r = draw();
    const int job = p.job();
    const int pjob = p.pjob();
    if (job >= 2001 || court_rank(f, pjob)) {
        const bool army = job >= 2001;
        if (r < 0.5) {
            p.addtag(17);
            record(p, {}, 354);
            return month_step::month_ends;
        }
        if (r < 0.75) return army ? die_after(p, f.army_death, {s}) : die_after(p, 400, {});
        p.addtag(17);
        const int tag = maiming_tag(army ? f.army_maims : rank_maims);
        if (tag == -1) {
            if (army)
                record(p, {s}, f.army_unhurt);
            else
                record(p, {}, 553);
            return month_step::month_ends;
        }
        maim(p, tag);
        if (!army) {
            record(p, {code_of(tag)}, 401);
        } else if (job % 1000 < 2) {
            record(p, {s, code_of(tag)}, f.army_maim_kept);
        } else {
            p.job(0);
            record(p, {s, code_of(tag)}, f.army_maim_lost);
        }
        return month_step::month_ends;
    }
    const bool foreign = f.foreign_records && pjob >= 80 && pjob <= 99;
    if (r < 0.2) return die_after(p, foreign ? 556 : f.other_death, {s});
    p.addtag(17);
    if (r < 0.3) {
        const int tag = chance(0.5) ? 14 : 15;
        p.blacknum(p.blacknum() + int_from(0, 29));
        p.addtag(tag);
        if (foreign)
            record(p, {s}, 557);
        else
            record(p, {s, code_of(tag)}, f.other_maim);
        return month_step::month_ends;
    }
    record(p, {s}, foreign ? 558 : f.other_wound);
    return f.wound_ends ? month_step::month_ends : month_step::go_on;
}

// A troubled province: state 0 brings illness, states 1 and 2 death (records 350/352) or a maiming (351/353).
month_step province(person& p) {
    const int pos = p.pos();
    if (province_state(pos, 0) && chance(0.05)) {
        p.addtag(17);
        record(p, {pos}, 349);
        return month_step::month_ends;
    }
    for (int state = 1; state <= 2; ++state) {
        if (!province_state(pos, state)) continue;
        const int death = state == 1 ? 350 : 352;
        if (chance(0.02)) return die_after(p, death, {pos});
        if (chance(0.002)) {
            p.addtag(17);
            p.blacknum(p.blacknum() + int_from(0, 29));
            const int tag = chance(0.5) ? 14 : 15;
            p.addtag(tag);
            record(p, {pos, code_of(tag)}, death + 1);
            return month_step::month_ends;
        }
    }
    return month_step::go_on;
}

}  // namespace

month_step troubles(person& p, month_context&) {
    if (province(p) == month_step::month_ends) return month_step::month_ends;
    const int pos = p.pos();
    if ((dns::flags["onwar0"] && pos == 2) || (dns::flags["onwar1"] && pos == 8)) {
        if (chance(0.02)) return casualty(p, war_front, pos == 8 ? 1 : 0);
    }
    if ((dns::flags["rarmy0"] && (pos == 2 || pos == 3)) || (dns::flags["rarmy1"] && (pos == 8 || pos == 7))) {
        if (chance(0.02)) return casualty(p, rebel_front, pos == 8 || pos == 7 ? 1 : 0);
    }
    return month_step::go_on;
}

}  // namespace person_month
