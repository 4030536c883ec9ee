// A departed person's month: back to a patron, a new life under a new record, or, for one sent away, coming home.
// Every path ends the month.
#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "rules/world/leaving.h"
#include "rules/world/persons.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

// The reason the person left: the first of flags 30 to 33, -1 for none.
int leaving_reason(const person& p) {
    // Ascending order matters: with several reason flags set, the lowest one decides.
    for (int f = mark::left_reason3; f <= mark::left_reason6; ++f)
        if (p.flags.contains(f)) return f;
    return -1;
}

}  // namespace

// The drawn post is 6, 7 or 8, and tags 14, 16 and 15 can shift it to a neighbour. Drawn 8 with
// tag 15 gives 7; drawn 6 with tag 14 falls through to the second test and gives 7, or 6 when tag
// 16 is there too.
int servant_post(const person& p, int drawn) {
    if (drawn == 6 && !p.tags.contains(14)) return 6;
    if (drawn == 6 || drawn == 7) return p.tags.contains(16) ? 6 : 7;
    return p.tags.contains(15) ? 7 : 8;
}

namespace {

// a may fall for b, and then b, perhaps, for a.
void may_fall_in_love(person& a, person& b, bool strong_answer) {
    if (!a.checkfallin(b.id(), false)) return;
    a.addlove(b.id(), int_from(0, 89), false);
    // The chance is drawn before checkfallin, so it is spent even if b cannot fall in love. A
    // strong answer is a fixed 70 and takes no further draw.
    if (chance(0.3) && b.checkfallin(a.id(), true)) b.addlove(a.id(), strong_answer ? 70 : int_from(0, 89), false);
}

void back_to_patron(person& p, person& patron, int reason) {
    const int id = p.id();
    const int ben = patron.id();
    const int king = dns::kingid();
    p.leave(false);
    // Without the test for -1, a person with no mo would match a missing king and raise the event.
    if ((king != -1 && p.mo() == king) || p.pjob() == 11 || p.pjob() == 15 || p.bahu()) dns::addevent({59, id});
    p.addlo(ben, 50, false, true);
    if (patron.checkknow(id)) {
        dns::addgossip({94, ben, id});
        // Reasons 30 to 33 become codes 3 to 6 in the record.
        p.addhistory({478, p.rejobint(false), id, reason - 27, patron.rejobint(false), ben});
        patron.addhistory({479, patron.rejobint(false), ben, int_of_float(1.0f, 6.99f), p.rejobint(false), id});
        p.ben(ben);
        may_fall_in_love(p, patron, true);
    } else {
        dns::addgossip({160, id});
        // A patron who does not know the person keeps the id here, while record 481 gives only the
        // sex; ben stays unset and no love is drawn.
        patron.didsave.push_back(id);
        p.addhistory({480, p.rejobint(false), id, reason - 27});
        patron.addhistory({481, patron.rejobint(false), ben, int_of_float(1.0f, 6.99f), p.sex()});
    }
}

void new_life(person& p, person& patron) {
    const int id = p.id();
    const int ben = patron.id();
    dns::addgossip({77, id});
    if (dns::checklive(p.par()) && p.waitm() < 1) {
        person& partner = dns::person_at(p.par());
        partner.mourning(36);
        partner.addhistory({827, id});
    }
    person& n = dns::person_at(dns::leaveperson(id, true));
    const int nid = n.id();
    n.oid(id);
    n.addtag(20);
    n.addflag(mark::false_parents);
    n.addhistory({486});
    // A patron who knows the person settles this without a draw.
    if (patron.checkknow(id) || chance(0.3)) {
        // One draw serves both tests, so failing the first can still pass the second: 0.2 at age
        // 35, with sex 3 and no tag 18, leads to job 9.
        const double r3 = draw();
        if (r3 < 0.4 && p.age() < 30 && !p.tags.contains(4)) {
            n.pos(int_of_float(0.0f, 9.99f));
            const int post = servant_post(p, int_of_float(6.0f, 8.99f));
            n.job(post);
            // The record names the place left behind, not the one just drawn for n.
            n.addhistory({490, nid, p.pos(), post});
        } else if (r3 < 0.6 && p.sex() == 3 && !p.tags.contains(18)) {
            n.pos(int_of_float(0.0f, 9.99f));
            n.job(9);
            n.addhistory({491, nid, p.pos()});
        } else {
            n.addhistory({487, nid});
        }
        return;
    }
    // The patron takes the newcomer in.
    n.addhistory({829, patron.rejobint(false), ben, nid});
    n.changelastname(ben);
    dns::addgossip({125, ben});
    patron.addhistory({828, patron.rejobint(false), ben, int_of_float(1.0f, 6.99f), nid});
    n.addlo(ben, int_from(30, 89), false, true);
    patron.addlo(nid, int_from(30, 59), false, true);
    n.setmaster(ben);
    may_fall_in_love(n, patron, false);
}

// Sent away (flag 23): now and then a young person comes home, under the record that continues it.
void sent_away(person& p) {
    const int id = p.id();
    // The chance comes last, so those who fail the other tests use up no draw.
    if (!p.flags.contains(mark::sent_away) || p.age() < 15 || p.age() > 35 || !chance(0.002)) return;
    // The new id is stored before the false identity exit below, so a later homecoming reuses that
    // record instead of making a second.
    if (p.nid() == -1) {
        p.nid(dns::leaveperson(id, false));
        dns::person_at(p.nid()).addhistory({505, p.nid()});
    }
    const int nid = p.nid();
    person& n = dns::person_at(nid);
    if (p.fakeid() == -1 && p.pastlife() == -1 && !chance(0.9)) {
        false_identity(p);
        return;
    }
    const int boss = dns::getboss(id);
    person& head = dns::person_at(boss);
    n.pos(head.pos());
    p.removeflag(mark::sent_away);
    dns::addgossip({126, id});
    const std::vector<int> record{571, n.rejobint(false), nid, id};
    n.addhistory(record);
    if (dns::checklive(p.fa())) dns::person_at(p.fa()).addhistory(record);
    if (dns::checklive(p.mo())) dns::person_at(p.mo()).addhistory(record);
    // A head who is also a parent is skipped here, which avoids a double entry.
    if (boss != p.fa() && boss != p.mo()) head.addhistory(record);
    p.setreturn(nid, false);
}

}  // namespace

month_step departed(person& p, month_context&) {
    if (!p.leave()) return month_step::go_on;
    const int reason = leaving_reason(p);
    if (reason == -1) {
        sent_away(p);
        return month_step::month_ends;
    }
    const double r = draw();
    person& patron = dns::person_at(dns::getben(p.id()));
    // new_life sets oid on the record it creates, so a person already in a second life goes back
    // to the patron whatever the draw.
    if (r <= 0.6 || p.oid() != -1)
        back_to_patron(p, patron, reason);
    else
        new_life(p, patron);
    // With the reason flags gone, a later month finds no reason and does not settle the same
    // departure twice.
    for (int f : {30, 31, 32, 33, 63}) p.removeflag(f);
    return month_step::month_ends;
}

}  // namespace person_month
