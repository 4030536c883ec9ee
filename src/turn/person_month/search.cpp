// A relative's search for someone (lookinto): a month in ten it finds what the searched record hides. One sent
// away comes back, an impostor in its place is unmasked, swapped twins are set right; a record that hides
// nothing ends the search. The searcher's month goes on in every case.
#include "rules/world/impostors.h"
#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "turn/person_month/tell.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace person_month {
namespace {

// The found record's present record M is brought to the family head's place and both lose their links.
void unlink_records(person& t, person& m, const person& head) {
    if (m.canmove(false)) m.pos(head.pos());
    t.oid(-1);
    t.nid(-1);
    m.oid(-1);
    m.nid(-1);
}

void tell_found(person& s, person& m, person& t, person& head, const std::vector<int>& record) {
    s.addhistory(record);
    m.addhistory(record);
    tell_living(record, {t.fa(), t.mo()});
    tell_head(record, head, {t.fa(), t.mo(), s.id()});
}

void sent_away_found(person& s, person& t, person& m) {
    person& head = dns::person_at(dns::getboss(t.id()));
    unlink_records(t, m, head);
    t.removeflag(mark::sent_away);
    dns::addgossip({126, t.id()});
    tell_found(s, m, t, head, {624, s.rejobint(false), s.id(), m.rejobint(false), m.id(), t.id()});
    t.setreturn(m.id(), false);
    t.removeflag(mark::sent_away);
}

void impostor_found(person& s, person& t, person& m, person& f) {
    person& head = dns::person_at(dns::getboss(t.id()));
    unlink_records(t, m, head);
    t.removeflag(mark::false_identity);
    const int tid = t.id();
    const int fid = f.id();
    dns::addgossip({126, tid});
    dns::addgossip({134, fid});
    tell_found(s, m, t, head, {625, s.rejobint(false), s.id(), m.rejobint(false), m.id(), tid, fid});
    if (t.live()) {
        dns::addgossip({48, fid, tid});
        f.addhistory({613, fid, tid});
    } else {
        f.addhistory({611, fid, tid});
    }
    dns::replacefake(t, f, m);
    t.removeflag(mark::false_identity);
}

}  // namespace

month_step search(person& s, month_context&) {
    const int target = s.lookinto();
    if (target == -1 || !chance(0.1) || target == dns::kingid()) return month_step::go_on;
    person& t = dns::person_at(target);
    const bool sent_away = t.flags.contains(mark::sent_away);
    if (sent_away || t.flags.contains(mark::false_identity)) {
        // A record that lost its present record (or its impostor) would fail this month at every hit for good;
        // the search gives up instead.
        person* m = dns::find_person(t.nid());
        person* f = sent_away ? nullptr : dns::find_person(t.fakeid());
        if (!m || (!sent_away && !f)) {
            s.lookinto(-1);
            return month_step::go_on;
        }
        if (sent_away)
            sent_away_found(s, t, *m);
        else
            impostor_found(s, t, *m, *f);
        return month_step::go_on;
    }
    const int twin = t.oid();
    if ((t.flags.contains(mark::twin_born_apart) || t.flags.contains(mark::exchanged_at_birth)) && !t.flags.contains(mark::swap_set_right) && twin != dns::kingid() &&
        dns::find_person(twin) != nullptr) {
        set_swapped_right(s, t, dns::person_at(twin));
        return month_step::go_on;
    }
    s.lookinto(-1);
    return month_step::go_on;
}

}  // namespace person_month
