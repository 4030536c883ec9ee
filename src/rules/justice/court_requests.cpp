/*
 * Turns the ruler's decision on a petition into history records, shifts in loyalty and prestige,
 * and the granted change itself. acceptapply3 and refuseapply3 both begin with decision_records,
 * which writes down the request with its answer, and then branch on the kind into helpers that
 * change the persons in place. acceptapply2 works the other way round: it honours the host and
 * guests first and writes record 59 afterwards. In the marriage grants existing bonds are broken
 * before premarry joins the new pair, and that order must stay.
 */
#include "rules/justice/court_requests.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/log.h"
#include "platform/random.h"
#include "rules/justice/charges.h"
#include "rules/world/harem.h"
#include "rules/world/marriages.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace dns {
namespace {

// These two values end up as the last element of record 57 in the histories, so renumbering them
// would change the meaning of records already written.
constexpr int refused = 1;
constexpr int granted = 2;

int element(const applyrecord& content, int e, const char* what) { return checked_at(content, e, what); }
person& person_in(const applyrecord& content, int e, const char* what) {
    return person_at(element(content, e, what));
}

void toward_ruler(person& who, int add) { who.addlo(kingid(), add, false, true); }
void add_prestige(person& who, float add) { who.pre(who.pre() + add); }

// An id listed twice receives the record twice, so callers must leave out repeats themselves.
void write_to(std::initializer_list<int> ids, const std::vector<int>& record) {
    for (int id : ids) person_at(id).addhistory(record);
}

// ---- banquet requests ----

// The host and the named guests the ruler's grant honours.
void honour(std::initializer_list<int> ids) {
    for (int id : ids) {
        person& p = person_at(id);
        add_prestige(p, 2.0f);
        toward_ruler(p, 5);
        // The save writes a dead record again only when it is marked changed: a funeral's honour would be lost.
        if (!p.live()) p.oc(true);
    }
}

// ---- court requests ----

// History 57: the request as its kind names it, then the decision; to the ruler and those the request names.
void decision_records(const applyrecord& content, int decision) {
    const int kind = element(content, 0, "request kind");
    const int filer = element(content, 1, "filer");
    const int king = kingid();
    // Slots 2 and 3 hold the filer's title and id, 4 and 5 the first person named, 6 and 7 the
    // second, and 8 the decision. Slots a kind does not use stay 0.
    std::vector<int> record{57, kind, title_of(filer), filer, 0, 0, 0, 0, decision};
    // Fills the pair of slots starting at slot from element e of the request: name(4, 2, ...) puts
    // the id of element 2 in slot 5 and its title in slot 4. It returns the id so that the caller
    // can address the history.
    auto name = [&](int slot, int e, const char* what) {
        record[slot + 1] = element(content, e, what);
        record[slot] = title_of(record[slot + 1]);
        return record[slot + 1];
    };
    switch (kind) {
        case 0:
        case 1:
        case 7: write_to({king, filer}, record); break;
        case 2:
        case 3:
        case 8:
        // name changes record while the list of ids is being built; write_to takes record by
        // reference, so the named person is in it when it is written.
        case 9: write_to({king, filer, name(4, 2, "request's person")}, record); break;
        case 5:
        case 6: {
            const int e2 = name(4, 2, "request's person");
            // With one person named, slot 7 is free for the sum and slot 6 stays 0; a reader must
            // look at the kind to tell a sum from an id.
            record[7] = element(content, 3, "sum offered");
            write_to({king, filer, e2}, record);
            break;
        }
        case 4: {
            const int a = name(4, 2, "first to marry");
            const int b = name(6, 3, "second to marry");
            person_at(king).addhistory(record);
            // A filer who is also one of the pair gets the record below, and must not get it
            // twice.
            if (filer != a && filer != b) person_at(filer).addhistory(record);
            write_to({a, b}, record);
            break;
        }
        // Raised before anything is written, so an unknown kind leaves histories and feelings
        // untouched.
        default: throw game_error("court request of unknown kind " + std::to_string(kind));
    }
}

// A match the ruler makes stirs whoever of the two loves the ruler: scheming and record 98.
void jealous_of_match(person& p) {
    const int king = kingid();
    if (p.getlove(king) < 70) return;
    p.blacknum(p.blacknum() + platform::rand_range(1, 50));
    p.addhistory({98, p.rejobint(false), p.id(), king});
}

// P's existing bond gives way to the new pair headed by first: records 13 (married) or 12 (betrothed) to P and
// the former partner, who resents the ruler and first.
void break_off(person& p, const person& first) {
    const int q_id = p.par();
    // Without a living partner nothing happens: no record is written, and par and waitm keep their
    // values.
    if (!checklive(q_id)) return;
    person& q = person_at(q_id);
    // Built before the bond is cleared, because p.waitm() decides the record: 0 gives 13, while 1
    // or more gives 12.
    const std::vector<int> record{p.waitm() < 1 ? 13 : 12, kingid(), first.rejobint(false), first.id(),
                                  q.rejobint(false), q_id};
    p.addhistory(record);
    q.addhistory(record);
    add_prestige(q, -5.0f);
    toward_ruler(q, -30);
    q.addlo(first.id(), -50, false, true);
    p.waitm(0);
    p.par(-1);
    q.waitm(0);
    q.par(-1);
}

void betrothal_record(const person& a, const person& b) {
    const std::vector<int> record{89, a.rejobint(false), a.id(), b.rejobint(false), b.id()};
    write_to({a.id(), b.id()}, record);
}

void grant_marriage(person& a, person& b) {
    betrothal_record(a, b);
    jealous_of_match(b);
    jealous_of_match(a);
    toward_ruler(a, 10);
    add_prestige(a, 5.0f);
    add_prestige(b, 5.0f);
    // The pair is headed by a in both calls, so a former partner of either one loses 50 loyalty to
    // a. Both calls must precede premarry, since break_off acts on whatever partner par names at
    // that moment.
    break_off(a, a);
    break_off(b, a);
    premarry(a.id(), b.id(), false);
    toward_ruler(a, 10);
    if (!b.islove(a.id()))
        toward_ruler(b, -10);
    else if (b.getloyalty(a.id()) >= 50)
        toward_ruler(b, 10);
}

void grant_match(person& filer, person& a, person& b) {
    toward_ruler(filer, 10);
    add_prestige(a, 5.0f);
    add_prestige(b, 5.0f);
    break_off(a, a);
    break_off(b, a);
    toward_ruler(a, a.islove(b.id()) ? 10 : -10);
    toward_ruler(b, -10);
    betrothal_record(a, b);
    jealous_of_match(b);
    jealous_of_match(a);
    premarry(a.id(), b.id(), false);
}

// Clan rank 15 for the child (16 for a married spouse); brothers and sisters of 12 or more may resent it.
void grant_clan_rank(person& filer, person& child) {
    toward_ruler(filer, 5);
    toward_ruler(child, 10);
    add_prestige(child, 10.0f);
    child.pjob(15);
    if (find_person(child.par()) && child.waitm() < 1) person_at(child.par()).pjob(16);
    // The loop goes over the filer's children, so only siblings through the filer can react.
    for (int id : filer.cds) {
        if (id == child.id() || !checklive(id)) continue;
        person& sibling = person_at(id);
        if (sibling.age() < 12) continue;
        // Loyalty under 30 to the child is enough by itself. Otherwise blacknum acts as a
        // percentage: loyalty 60 with blacknum 40 resents when rand01 falls below 0.4.
        const bool resents = sibling.getloyalty(child.id()) < 30 ||
                             platform::rand01() * 100.0f < static_cast<float>(sibling.blacknum());
        if (!resents) continue;
        sibling.addlo0(child.id(), -30, true);
        write_to({filer.id(), child.id(), id}, {169, id, child.id()});
    }
    cpjobnum();
}

// A release (kind 5) or a place in the filer's household (kind 6), paid with the sum offered.
void grant_release(int kind, person& filer, person& p, int sum) {
    toward_ruler(filer, 10);
    toward_ruler(p, 5);
    p.addlo(filer.id(), 50, false, true);
    // A pending request of kind 5 or 6 stands only while this rank is negative, so setting 0 also
    // makes any other such request for the same person lapse.
    p.pjob(0);
    if (kind == 5) {
        p.job(0);
        p.jobl(0);
        p.pos(0);
    } else {
        p.pos(filer.pos());
        p.setmaster(filer.id());
    }
    root::setmoney(root::money() + sum);
}

void refuse_marriage(person& filer, person& b) {
    toward_ruler(filer, -10);
    if (b.islove(filer.id())) {
        toward_ruler(b, 10);
    } else if (b.getloyalty(filer.id()) >= 50) {
        toward_ruler(b, -10);
    } else if (!person_at(kingid()).cds.contains(filer.id())) {
        filer.didwife.add(b.id());
        toward_ruler(b, 10);
    }
}

}  // namespace

void acceptapply2(const applyrecord& content) {
    const int kind = element(content, 0, "banquet kind");
    const int king = kingid();
    if (kind >= 3 && kind <= 11) {
        const int host = element(content, 1, "host");
        const bool one_guest = kind >= 8;
        const bool wedding = kind == 7;
        // Kinds 3 to 6 name just the host, 8 to 11 one guest and 7 two. Elements a kind does not
        // use are not read, and 0 marks them as nobody.
        const int e2 = one_guest || wedding ? element(content, 2, "guest") : 0;
        const int e3 = wedding ? element(content, 3, "second guest") : 0;
        if (wedding)
            honour({host, e2, e3});
        else if (one_guest)
            honour({host, e2});
        else
            honour({host});
        // For kind 9 with host 12 and guest 40 this gives 59, 9, the host's title, 12, the guest's
        // title, 40, 0, 0.
        const std::vector<int> record{59, kind, title_of(host), host, e2 == 0 ? 0 : title_of(e2), e2,
                                      e3 == 0 ? 0 : title_of(e3), e3};
        person_at(king).addhistory(record);
        person_at(host).addhistory(record);
        if (e2 != 0) person_at(e2).addhistory(record);
        if (e3 != 0) person_at(e3).addhistory(record);
        return;
    }
    // The other kinds go to the ruler's history alone. The host element is not looked up, as it
    // may be -1 for the court.
    person_at(king).addhistory({59, kind, 0, 0, 0, 0, 0, 0});
}

void acceptapply3(const applyrecord& content) {
    // Comes before the grant so that the record carries the titles held when the request was
    // decided; a clan rank or a release changes the rank afterwards.
    decision_records(content, granted);
    const int kind = content[0];
    person& filer = person_in(content, 1, "filer");
    switch (kind) {
        // The flag belongs to the post, not the person: a filer with job 40 sets "feast40".
        case 0: flags.set("feast" + std::to_string(filer.job()), true); break;
        case 1: {
            const int eff = filer.reseteff();
            toward_ruler(filer, 20);
            // The first argument turns on the value reseteff returns: 399 gives 6, 400 gives 19.
            takewife0(eff < 400 ? 6 : 19, filer.id());
            break;
        }
        case 2: grant_marriage(filer, person_in(content, 2, "partner")); break;
        case 3: grant_clan_rank(filer, person_in(content, 2, "child")); break;
        case 4: grant_match(filer, person_in(content, 2, "first to marry"), person_in(content, 3, "second to marry"));
            break;
        case 5:
        case 6: grant_release(kind, filer, person_in(content, 2, "person"), element(content, 3, "sum offered")); break;
        case 7:
            // Without root0 the grant leaves only the history records.
            if (root0) root::applyaudience(filer.id());
            break;
        case 8: {
            person& companion = person_in(content, 2, "companion");
            // A living fr0 is kept and the companion goes to position 1, whatever fr1 holds;
            // otherwise position 0 is used.
            filer.setfr(checklive(filer.fr0()) ? 1 : 0, companion.id());
            toward_ruler(filer, 15);
            break;
        }
        case 9:
            filer.setma(person_in(content, 2, "mentor").id());
            toward_ruler(filer, 20);
            break;
        default: break;
    }
}

void refuseapply3(const applyrecord& content) {
    const int kind = element(content, 0, "request kind");
    if (kind == 5 || kind == 6) {
        try {
            decision_records(content, refused);
        } catch (const std::exception& e) {
            // The refusal still counts: what it changes in feelings goes on.
            platform::log("refuseapply3", e.what());
            for (int v : content) platform::log("refuseapply3", std::to_string(v));
        }
    } else {
        // For these kinds a failure here reaches the caller before any feelings have moved.
        decision_records(content, refused);
    }
    person& filer = person_in(content, 1, "filer");
    switch (kind) {
        case 2: refuse_marriage(filer, person_in(content, 2, "partner")); break;
        case 3: {
            person& child = person_in(content, 2, "child");
            toward_ruler(filer, -3);
            toward_ruler(child, -5);
            filer.addlo(child.id(), -3, false, true);
            add_prestige(child, -5.0f);
            break;
        }
        case 4: {
            person& a = person_in(content, 2, "first to marry");
            person& b = person_in(content, 3, "second to marry");
            toward_ruler(filer, -10);
            toward_ruler(a, a.islove(b.id()) ? 10 : -10);
            toward_ruler(b, 10);
            a.didwife.add(b.id());
            break;
        }
        case 5:
        case 6:
            toward_ruler(filer, -5);
            toward_ruler(person_in(content, 2, "person"), -5);
            break;
        case 8:
        case 9: toward_ruler(filer, -3); break;
        // Refusing kinds 0, 1 and 7 leaves only the history record.
        default: break;
    }
}

}  // namespace dns
