// A person living under a new record goes back to the old one: a memory coming back, or the family head finding
// one whose old record was sent away or taken by an impostor (who is then unmasked). Both end the month.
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

// Restores the old record by a rare recollection, at one in a hundred per call for those aged 16
// or more who carry false_parents and were not refused by the family.
bool remembers(person& n) {
    if (n.oid() == -1 || !n.flags.contains(mark::false_parents) || n.flags.contains(mark::refused_by_family) || n.age() < 16 || !chance(0.01))
        return false;
    const int id = n.id();
    person& o = dns::person_at(n.oid());
    const int oid = o.id();
    // Either way record 606 is written; its last element tells the two forms apart, 2 after
    // lostmemory and 1 after tag 20 is removed.
    if (chance(0.5)) {
        n.lostmemory();
        n.addhistory({606, n.rejobint(false), id, 2});
    } else {
        n.removetag(20);
        n.addhistory({606, n.rejobint(false), id, 1});
    }
    n.addhistory({605, id, o.rejobint(false), oid});
    dns::addgossip({67, oid});
    // The relatives told are those of the old record, not of the new one, and only the living
    // receive the entry.
    for (int k : {o.fa(), o.mo(), o.par()}) {
        if (!dns::checklive(k)) continue;
        person& relative = dns::person_at(k);
        relative.addhistory({607, o.rejobint(false), oid, relative.rejobint(false), k});
    }
    // This comes after the records, so their rejobint values are read before the return is carried
    // out.
    o.setreturn(id, true);
    return true;
}

// No draw is involved: the first call that finds either mark on the old record brings the person
// back, unless that record is the ruler's.
bool found_by_head(person& n) {
    if (n.oid() == -1 || n.oid() == dns::kingid()) return false;
    person& o = dns::person_at(n.oid());
    if (!o.flags.contains(mark::sent_away) && !o.flags.contains(mark::false_identity)) return false;
    const int id = n.id();
    const int oid = o.id();
    person& head = dns::person_at(dns::getboss(oid));
    n.pos(head.pos());
    // Both marks are cleared whichever one was set, since either alone would let the test above
    // pass again.
    o.removeflag(mark::sent_away);
    o.removeflag(mark::false_identity);
    const int fa = o.fa();
    const int mo = o.mo();
    // A fakeid equal to the person's own id does not count as an impostor, and neither does one
    // that find_person cannot find; both cases take the plain return below.
    person* impostor = o.fakeid() != id ? dns::find_person(o.fakeid()) : nullptr;
    dns::addgossip({126, oid});
    if (impostor) {
        const int fid = impostor->id();
        dns::addgossip({134, fid});
        const std::vector<int> record{o.live() ? 612 : 610, n.rejobint(false), id, oid, fid};
        tell_living(record, {id, fa, mo});
        tell_head(record, head, {fa, mo});
        o.addhistory({o.live() ? 613 : 611, fid, oid});
        // With an impostor present, replacefake takes the place of the setreturn call used in the
        // plain case, so only one of them runs.
        dns::replacefake(o, *impostor, n);
        return true;
    }
    const std::vector<int> record{571, n.rejobint(false), id, oid};
    tell_living(record, {id, fa, mo});
    tell_head(record, head, {fa, mo});
    o.setreturn(id, false);
    return true;
}

}  // namespace

month_step returns(person& p, month_context&) {
    // The head's search is tried only when no memory came back, so one person is not returned
    // twice in a month.
    if (remembers(p) || found_by_head(p)) return month_step::month_ends;
    return month_step::go_on;
}

}  // namespace person_month
