// Growth over a person's month: skills with youth and with the post held, prestige of the post, and the pull of
// the elders on the young.
#include "turn/person_month/pieces.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace person_month {
namespace {

// The best prestige and skills among the living father, mother and mentor; a disgraced parent costs the young
// person a little prestige instead of counting.
struct elders {
    float pre = 0, skill0 = 0, skill1 = 0;
};

elders pull_of_elders(person& p) {
    elders best;
    if (dns::checklive(p.fa())) {
        const person& f = dns::person_at(p.fa());
        if (f.pre() < 0 && p.pre() > f.pre() * 0.8f)
            p.pre(p.pre() - 0.1f);
        else if (f.pre() > 0)
            best.pre = f.pre();
        if (f.skill0() > 0) best.skill0 = f.skill0();
        if (f.skill1() > 0) best.skill1 = f.skill1();
    }
    if (dns::checklive(p.mo())) {
        const person& m = dns::person_at(p.mo());
        if (m.pre() < 0 && m.pre() * 0.8f < p.pre())
            p.pre(p.pre() - 0.1f);
        else if (m.pre() > best.pre)
            best.pre = m.pre();
        if (m.skill0() > best.skill0) best.skill0 = m.skill0();
        if (m.skill1() > best.skill1) best.skill1 = m.skill1();
    }
    if (dns::checklive(p.ma())) {
        const person& ma = dns::person_at(p.ma());
        if (ma.pre() > best.pre) best.pre = ma.pre();
        if (ma.skill0() > best.skill0) best.skill0 = ma.skill0();
        if (ma.skill1() > best.skill1) best.skill1 = ma.skill1();
    }
    return best;
}

bool on_campaign(int job) {
    if (job >= 2000 && job <= 2099) return dns::flags["onwar0"] || dns::flags["rarmy0"];
    if (job >= 2100) return dns::flags["onwar1"] || dns::flags["rarmy1"];
    return false;
}

}  // namespace

month_step growth(person& p, month_context&) {
    const int age = p.age();
    const int job = p.job();
    // The post's chart row, read before anything grows: a post without one fails the month untouched.
    const auto* post_row = job >= 12 && age <= 46 ? &dns::chart_row(job) : nullptr;
    if (age <= 45) {
        const float rate = age <= 19 ? 0.1f : 0.03f;
        p.skill0(p.skill0() + p.skills0() * rate);
        p.skill1(p.skill1() + p.skills1() * rate);
    }
    if (job >= 12) {
        if (const auto* row = dns::jobstate.find(dns::rejobstate(job)))
            p.pre(p.pre() + static_cast<float>((*row)[1]) / 1000.0f);
    }
    if (age <= 24) {
        const elders best = pull_of_elders(p);
        // All three are compared before any is raised.
        const bool low_pre = p.pre() < best.pre * 0.8f;
        const bool low_skill0 = p.skill0() < best.skill0 * 0.8f;
        const bool low_skill1 = p.skill1() < best.skill1 * 0.8f;
        if (low_pre) p.pre(p.pre() + best.pre / 240.0f);
        if (low_skill0) p.skill0(p.skill0() + best.skill0 / 240.0f);
        if (low_skill1) p.skill1(p.skill1() + best.skill1 / 240.0f);
    }
    if (post_row) {
        float g = static_cast<float>((*post_row)[4]) / 40.0f;
        if ((job >= 12 && job <= 139) || (job >= 199 && job <= 1999)) {
            p.skill0(p.skill0() + g * p.skills0());
        } else {
            if (on_campaign(job)) g *= 1.5f;
            p.skill1(p.skill1() + g * p.skills1());
        }
    }
    return month_step::go_on;
}

}  // namespace person_month
