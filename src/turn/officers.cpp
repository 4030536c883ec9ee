// The army officers of the month: an officer meets a random comrade; rank and loyalty bring prestige, comradeship
// or love, or a contest of arms with prestige for a clear winner and perhaps a grudge in the loser.
#include <vector>

#include "platform/random.h"
#include "rules/world/offices.h"
#include "turn/colleagues.h"
#include "turn/month_phases.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/person.h"

namespace turn {
namespace {

void contest(person& a, person& b) {
    person& w = b.skill1() > a.skill1() ? b : a;
    person& lo = &w == &a ? b : a;
    const bool clear = w.skill1() > lo.skill1() + 20.0f;
    if (clear) w.pre(w.pre() + 3.0f);
    const float r = platform::rand01();
    const bool grudge = static_cast<float>(lo.blacknum()) > 100.0f * r;
    if (grudge) gains(lo, w.id(), -5);
    std::vector<int> record = pair_record(799, w, lo);
    record.push_back(clear ? 1 : 0);
    record.push_back(grudge ? 1 : 0);
    write_on(record, w, lo);
    if (grudge) return;
    gains(lo, w.id(), 10);
    gains(w, lo.id(), 5);
    if (lo.checkfallin(w.id(), false)) lo.addlove(w.id(), 30, false);
}

void army_officers(int code) {
    const std::vector<int> officers = dns::getdepart(code);
    for (int aid : officers) {
        if (!(platform::rand01() < 0.1f)) continue;
        const int bid = random_member(officers);
        if (bid == aid) continue;
        person& a = dns::person_at(aid);
        person& b = dns::person_at(bid);
        const int lo_ab = a.getloyalty(bid);
        const int lo_ba = b.getloyalty(aid);
        if (lo_ba == 0 && b.jobl() < a.jobl()) {
            write_on(pair_record(796, b, a), a, b);
            a.pre(a.pre() + 3.0f);
            gains(b, aid, 10);
            dns::addgossip({97, bid, aid});
        } else if (lo_ab == 0) {
            write_on(pair_record(797, b, a), a, b);
            gains(b, aid, 30);
            gains(a, bid, 30);
        } else if (lo_ab >= 50) {
            write_on(pair_record(798, b, a), a, b);
            gains(b, aid, 30);
            if (b.checkfallin(aid, false)) b.addlove(aid, 30, false);
        } else {
            contest(a, b);
        }
    }
}

}  // namespace

void officers_month() {
    for (int code : {2000, 2100}) army_officers(code);
}

}  // namespace turn
