// The persons' months at the end of the world month: everybody but the ruler lives through the monthly update,
// and the ruler has a short month of its own.
#include <exception>
#include <string>
#include <vector>

#include "online/error_log.h"
#include "platform/random.h"
#include "shell/resources.h"
#include "turn/month_phases.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person_marks.h"

namespace turn {

void person_month_loop() {
    // A copy: births, deaths and arrivals during the loop do not change who is visited this month.
    const std::vector<int> ids = dns::liveperson;
    for (int id : ids) dns::person_at(id).addday();
}

namespace {

// The ruler's chance to recover from an illness this month.
float recovery_chance(int age) {
    float c = age < 46 ? 0.3f : static_cast<float>(age - 46) / -20.0f * 0.3f + 0.3f;
    if (c <= 0.0f) c = 0.001f;
    if (dns::flags["pro20"] && dns::ints["waitpro20"] < 1) c += 0.1f;
    return c;
}

void ruler_month_steps() {
    const int id = dns::kingid();
    if (!dns::checklive(id)) return;
    person& r = dns::person_at(id);
    r.oc(true);
    if (r.birthm() == root::month()) r.age(r.age() + 1);

    if (dns::checklive(r.ma())) {
        person& mentor = dns::person_at(r.ma());
        if (mentor.isrebel()) {
            // The plain setter: leaving a rebel is not a change of mentor with its own records.
            r.ma(-1);
            mentor.apps.erase(id);
            const std::vector<int> rec{878, r.rejobint(false), id, mentor.rejobint(false), mentor.id()};
            r.addhistory(rec);
            mentor.addhistory(rec);
        }
    }

    // The ruler never carries a pregnancy into the next month.
    if (r.tags.contains(18)) {
        r.removetag(18);
        for (int f = 10; f <= 20; ++f) r.removeflag(f);
    }

    if (r.tags.contains(17) && platform::rand01() < recovery_chance(r.age())) {
        r.removetag(17);
        r.addhistory({844, r.rejobint(false), id});
    }

    // A living betrothed counts down in its own month and holds the wedding; here only a lost betrothed is let go.
    if (r.waitm() >= 1 && r.par() != -1 && !(r.waitm() == 1 && r.flags.contains(mark::marriage_decreed))) {
        r.waitm(r.waitm() - 1);
        if (!dns::checklive(r.par())) {
            person& b = dns::person_at(r.par());
            b.waitm(r.waitm());
            if (r.waitm() < 1) {
                const std::vector<int> rec{886, b.id(), id};
                r.break_off_with(b, rec);
            }
        }
    }
}

}  // namespace

void ruler_month() {
    try {
        ruler_month_steps();
    } catch (const std::exception& e) {
        root::posterr(std::string("shownext10_") + e.what());
    } catch (...) {
        root::posterr("shownext10_");
    }
}

}  // namespace turn
