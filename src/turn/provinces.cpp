// The provinces of the month: population, the three troubles, and the two province projects.
#include <array>
#include <string>

#include "platform/random.h"
#include "platform/scale.h"
#include "rules/world/realm.h"
#include "shell/resources.h"
#include "turn/month_phases.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/person.h"

namespace turn {
namespace {

constexpr int first_province = 1;
constexpr int last_province = 9;
// Growth clamps to these bounds. A loss later in the same month can go below the minimum until the
// next growth step lifts it again.
constexpr int min_population = 100000;
constexpr int max_population = 2000000;

// The store keys of one province, built once: the month walks them for every province every turn.
struct province_keys {
    std::string popu, t0, t1, t2, s0, s1, waits0, waits1;
};

// The table is built on the first call and lives to the end of the program, so callers may keep
// the reference. Slot 0 holds empty keys because provinces count from 1, and a number above 9
// makes at() throw.
const province_keys& keys_of(int p) {
    static const std::array<province_keys, last_province + 1> table = [] {
        std::array<province_keys, last_province + 1> t{};
        for (int q = first_province; q <= last_province; ++q) {
            const std::string n = std::to_string(q);
            // The values fill the struct by position, so this order must match the order of the
            // members in province_keys.
            t[q] = {"provpopu" + n,       "prov" + n + "t0", "prov" + n + "t1", "prov" + n + "t2",
                    "prov" + n + "s0",    "prov" + n + "s1", "waitprov" + n + "s0", "waitprov" + n + "s1"};
        }
        return t;
    }();
    return table.at(p);
}

bool has_t1(int q) { return dns::flags[keys_of(q).t1]; }

// The ring of provinces 2 to 9; province 1 borders them all.
int next_of(int p) { return p == last_province ? 2 : p + 1; }
int previous_of(int p) { return p == 2 ? last_province : p - 1; }

// The governor's skill lowers a chance: 0.2 at 80 and more, 0.5 at 60 and more.
float governor_factor(const person* governor) {
    if (governor == nullptr) return 1.0f;
    if (governor->skill0() >= 80) return 0.2f;
    if (governor->skill0() >= 60) return 0.5f;
    return 1.0f;
}

void grow_population(int p, const province_keys& k) {
    // getpropeoadd is in thousandths: 4 gives 1.004, and with t0 set the factor drops to 0.999, so
    // the population shrinks slightly.
    float f = 1.0f + static_cast<float>(dns::getpropeoadd(p)) / 1000.0f;
    if (dns::flags[k.t0]) f -= 0.005f;
    if (dns::flags[k.t1]) f -= 0.001f;
    // Each war weighs on one province, 2 or 8, while a rebel army in the next line weighs on two.
    // The deductions add up.
    if ((dns::flags["onwar0"] && p == 2) || (dns::flags["onwar1"] && p == 8)) f -= 0.005f;
    if ((dns::flags["rarmy0"] && (p == 2 || p == 3)) || (dns::flags["rarmy1"] && (p == 7 || p == 8))) f -= 0.005f;
    int popu = scale_int(dns::ints[k.popu], f);
    if (popu < min_population) popu = min_population;
    if (popu > max_population) popu = max_population;
    dns::ints.set(k.popu, popu);
}

// Where a grave trouble spreads from into p, or 0.
int spread_source(int p) {
    // Province 1 rolls one chance in ten for each afflicted province in turn and takes the first
    // that succeeds. The others take an afflicted neighbour without a roll, the previous one
    // before the next. Province 1 is not itself a source for them.
    if (p == 1) {
        for (int q = 2; q <= last_province; ++q) {
            if (has_t1(q) && platform::rand01() < 0.1f) return q;
        }
        return 0;
    }
    if (has_t1(previous_of(p))) return previous_of(p);
    if (has_t1(next_of(p))) return next_of(p);
    return 0;
}

// The order matters: growth uses the troubles left from last month, recovery comes before new
// outbreaks, and the countdowns come last, so a project ending this month still had its old state
// in the steps above.
void province_month(int p) {
    const province_keys& k = keys_of(p);
    dns::flags.set(k.t2, false);
    const person* governor = dns::find_person(dns::rejobp(p * 100 + 200));

    grow_population(p, k);

    if (dns::flags[k.t1]) {
        // A governor with skill1 of 60 raises the chance to 0.1 + 0.2 = 0.3. Without a governor it
        // stays at 0.1.
        float c = 0.1f;
        if (governor) c += governor->skill1() / 300.0f;
        if (c > platform::rand01()) {
            dns::flags.set(k.t1, false);
            dns::addevent({0, p});
        }
    }
    if (dns::flags[k.t0]) {
        float c = 0.1f;
        if (governor) c += governor->skill0() / 300.0f;
        if (c > platform::rand01()) {
            dns::flags.set(k.t0, false);
            dns::addevent({1, p});
        }
    }
    // A t1 that ended just above can return in the same month, while a t0 that ended no longer
    // counts as a cause.
    if (!dns::flags[k.t1]) {
        const int source = spread_source(p);
        if (source != 0 || dns::flags[k.t0]) {
            float c = 0.3f;
            // Skill0 of 50 lowers the chance from 0.3 to 0.2.
            if (governor) c -= governor->skill0() / 500.0f;
            if (c > platform::rand01()) {
                // Setting t1 clears t0, and the month 5 step sets t0 only where t1 is absent, so
                // this function does not leave both on by its own doing.
                dns::flags.set(k.t0, false);
                dns::flags.set(k.t1, true);
                dns::addevent(source != 0 ? evententry{3, p, source} : evententry{2, p});
            }
        }
    }

    const int month = root::month();
    if (month == 5 && !dns::flags[k.t1]) {
        float c = 0.2f;
        // The s0 project helps once its countdown has run out. The factors multiply: 0.04 with a
        // governor of 80 or more gives 0.008, and ocex3 brings it to 0.0016.
        if (dns::flags[k.s0] && dns::ints[k.waits0] < 1) c = 0.04f;
        c *= governor_factor(governor);
        if (dns::flags["ocex3"]) c *= 0.2f;
        if (platform::rand01() < c) dns::flags.set(k.t0, true);
    }
    if (month >= 6 && month <= 8) {
        float c = 0.3f;
        // Unlike s0, the s1 project protects while its countdown is still running. At zero chance
        // the roll below cannot succeed.
        if (dns::flags[k.s1] && dns::ints[k.waits1] >= 1) c = 0.0f;
        c *= governor_factor(governor);
        if (c > platform::rand01()) {
            dns::flags.set(k.t2, true);
            const int popu = dns::ints[k.popu];
            // Between 1 and 10 percent of the people are lost: at 500000 and a draw of 0.04, about
            // 20000.
            const int loss = scale_int(popu, platform::rand_between(0.01f, 0.1f));
            dns::ints.set(k.popu, popu - loss);
            dns::addevent({4, p});
        }
    }

    if (dns::ints[k.waits0] >= 1) {
        dns::ints.set(k.waits0, dns::ints[k.waits0] - 1);
        // This is reached only on the step from 1 to 0, so the completion is recorded once.
        if (dns::ints[k.waits0] < 1) {
            if (person* ruler = dns::find_person(dns::kingid())) ruler->addhistory({437, p});
            dns::addevent({46, p});
        }
    }
    if (dns::ints[k.waits1] >= 1) {
        dns::ints.set(k.waits1, dns::ints[k.waits1] - 1);
        // Clearing s1 when the time is up ends its protection and leaves the project open to be
        // started again.
        if (dns::ints[k.waits1] < 1) dns::flags.set(k.s1, false);
    }
}

}  // namespace

// Provinces run in ascending order and change the shared flags as they go, so a trouble that
// starts in province 3 can already spread to 4 this month.
void provinces_month() {
    for (int p = first_province; p <= last_province; ++p) province_month(p);
}

}  // namespace turn
