/*
 * Turns a case record into the list of fitting punishments, a check of the chosen one and its
 * effects. The record must pass sentence_opens first, since the other functions index its elements
 * without testing the size. The check changes nothing and the sentence does not repeat it, so a
 * caller has to ask before sentencing. Sentencing overwrites the truth flag in the record, so a
 * case can be sentenced once.
 */
#include "rules/actions/punishment.h"

#include <algorithm>

#include "rules/actions/promotion.h"
#include "rules/person/demotion_levels.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"

namespace actions {
namespace {

template <typename Table>
bool in(const Table& table, int v) {
    return std::find(table.begin(), table.end(), v) != table.end();
}

void addlo_to_ruler(int id, int change) { dns::person_at(id).addlo(dns::kingid(), change, false, true); }

// Those who entered the palace on the accused's standing lose their place and turn against the ruler.
void cut_dependants(int accused) {
    // The keys of the accused's reloyalty give the candidates; those alive whose pfami is still
    // the accused lose it, drop 80 loyalty toward the ruler and get record 159.
    const int ruler = dns::kingid();
    for (int id : dns::person_at(accused).reloyalty.keys()) {
        if (!dns::checklive(id)) continue;
        person& d = dns::person_at(id);
        if (d.pfami() != accused) continue;
        d.pfami(-1);
        addlo_to_ruler(id, -80);
        d.addhistory({159, d.rejobint(false), id, ruler, accused});
    }
}

// The histories 415 or 416; answers whether the third person received one.
bool write_histories(const caserecord& c, int n) {
    const charge ch{c};
    const int accuser = c[2], accused = c[3], third = ch.third();
    // The accuser can be -1 or no longer a person; zeros then take the place of title and id, so
    // the record keeps its ten elements.
    const bool accuser_known = dns::persons.contains(accuser);
    auto title = [](int id) { return dns::person_at(id).rejobint(false); };
    const std::vector<int> rec{ch.by_category0() ? 415 : 416,
                               ch.kind(),
                               accuser_known ? title(accuser) : 0,
                               accuser_known ? accuser : 0,
                               title(accused),
                               accused,
                               third == -1 ? 0 : title(third),
                               third == -1 ? 0 : third,
                               ch.source() <= 37 ? 1 : 2,
                               n};
    if (accuser_known) dns::person_at(accuser).addhistory(rec);
    dns::person_at(accused).addhistory(rec);
    dns::person_at(dns::kingid()).addhistory(rec);
    // A third person who is also the accuser already has the record, so it is not written twice.
    // The answer also keeps sentence from changing that person's loyalty twice.
    const bool third_written = ch.has_third() && third != accuser;
    if (third_written) dns::person_at(third).addhistory(rec);
    return third_written;
}

}  // namespace

// The two categories number their kinds separately, so each has its own table of grave kinds.
bool charge::grave() const { return by_category0() ? in(dns::hls, kind()) : in(dns::hls1, kind()); }

bool sentence_opens(const caserecord& c) {
    // The size test must come first, as it guards the reads of elements 0 and 3.
    if (c.size() < 5 || c[0] < 36 || c[0] > 39) return false;
    if (!dns::persons.contains(c[3])) return false;
    return c.size() < 6 || dns::persons.contains(c[5]);
}

// The order is that of the pushes, not of the numbers. An accused with jobl 3 and a pjob named in
// no test gets 0, 1, 2, 3, 4 on a light charge; a grave one can add 5 to 10.
std::vector<int> punishments_offered(const charge& ch) {
    const person& a = dns::person_at(ch.accused());
    const int jobl = a.jobl(), pjob = a.pjob();
    const bool grave = ch.grave();
    std::vector<int> out{0, 1};
    // Palace ranks 2 to 5 and 19 qualify for 2 without a post, but 3 asks for a jobl of 1 to 7.
    if (jobl > 0 || pjob == 19 || (pjob >= 2 && pjob <= 5)) out.push_back(2);
    if (jobl >= 1 && jobl <= 7) out.push_back(3);
    if (jobl > 0) out.push_back(4);
    if (pjob == 11) out.push_back(11);
    if (pjob == 10 || (pjob >= 12 && pjob <= 18)) out.push_back(12);
    if (grave && pjob == 1) out.push_back(13);
    if (grave && pjob == 9) out.push_back(15);
    if (grave && !a.ishougong() && !in(dns::zongshipjob, pjob)) out.insert(out.end(), {5, 6, 7});
    if (grave) out.push_back(8);
    if (grave && a.mo() != dns::kingid()) out.insert(out.end(), {9, 10});
    return out;
}

sentence_refusal sentence_check(const caserecord& c, int n) {
    const int accused = c.at(3);
    // A domineering official is beyond the ruler's reach: only a pardon.
    const person& a = dns::person_at(accused);
    if (n != 0 && a.bahu()) return sentence_refusal::mighty_accused;
    // The search of the chart for the lower post is the one the demotion itself makes.
    const int levels = person_rules::punish_demotion_levels(a, n);
    if (levels > 0 && !dns::demotion_finds_post(a, levels)) return sentence_refusal::no_lower_post;
    if (n == 9 || n == 10)
        for (int id : dns::getfami3withpunish(accused))
            if (dns::person_at(id).bahu()) return sentence_refusal::mighty_relative;
    return sentence_refusal::none;
}

void sentence(caserecord& c, int n) {
    const charge ch{c};
    const int accused = c[3];
    const bool grave = ch.grave();
    // Has to run before the histories. A third person who is the ruler's child is first cut from
    // the ruler on both sides, mo and cds, and then takes punishment 12 whatever n is.
    if (n != 0 && ch.third_shares()) {
        person& t = dns::person_at(ch.third());
        const int ruler = dns::kingid();
        if (t.mo() == ruler) {
            t.mo(-1);
            if (person* r = dns::find_person(ruler)) r->cds.erase(t.id());
        }
        t.punish(12, -1, -1);
    }
    // Saved because the next line replaces the flag with n, and the third person's loyalty below
    // depends on it.
    const int truth = c[4];
    c[4] = n;
    if (n > 4) cut_dependants(accused);
    const bool third_written = write_histories(c, n);
    if (n == 0) addlo_to_ruler(accused, grave ? 30 : 6);
    if (dns::persons.contains(c[2])) {
        // The table is indexed by the punishment number, pardon included, so it needs an entry for
        // each n that can be passed.
        const int v = dns::punishlo0[static_cast<size_t>(n)];
        // The accusing department only did its duty.
        const int job = dns::person_at(c[2]).job();
        addlo_to_ruler(c[2], job >= 133 && job <= 139 ? 0 : v);
        // third_written guarantees that element 5 exists; a third person named in an untrue case
        // keeps their loyalty.
        if (third_written && truth == 1) addlo_to_ruler(c[5], v);
    }
    // Comes last, so the histories above hold the title the accused had before the punishment.
    if (n > 0) dns::person_at(accused).punish(n, -1, -1);
}

}  // namespace actions
