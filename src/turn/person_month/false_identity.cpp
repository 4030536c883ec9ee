// A person sent away whose homecoming failed its draw: a stranger of the same sex and age is made at the family
// head's place, and either the stranger's life is handed to the person's record (an impostor lives as the
// person, flag 28) or the plan fails and the stranger turns against the person. A scheming relative at the head's
// place may be recorded as the one behind it.
#include "turn/person_month/draws.h"
#include "turn/person_month/pieces.h"
#include "rules/world/persons.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"

namespace person_month {
namespace {

// The most scheming member of the head's family at the head's place who does not love the head: strictly the
// highest blacknum, so the first of equals stays and a blacknum of 0 never counts.
int schemer_of(const person& head, int& scheming) {
    int best = -1;
    scheming = 0;
    for (int k : dns::getfami(head.id(), false, true)) {
        const person& member = dns::person_at(k);
        if (!dns::checklive(k)) continue;
        if (member.pos() != head.pos() || member.getloyalty(head.id()) >= 30) continue;
        if (member.blacknum() > scheming) {
            best = k;
            scheming = member.blacknum();
        }
    }
    return best;
}

}  // namespace

void false_identity(person& x) {
    const int id = x.id();
    person& head = dns::person_at(dns::getboss(id));
    int scheming = 0;
    const int schemer = schemer_of(head, scheming);
    if (schemer != -1 && static_cast<double>(draw()) * 100.0 < scheming) x.fakeid1(schemer);
    person& stranger = dns::person_at(dns::creatperson(x.sex(), 0, x.age()));
    const int fid = stranger.id();
    x.fakeid(fid);
    stranger.blacknum(int_from(70, 99));
    stranger.addhistory({505, fid});
    stranger.pos(head.pos());
    if (chance(0.7)) {
        dns::addgossip({126, id});
        const std::vector<int> record{571, stranger.rejobint(false), fid, id};
        stranger.addhistory(record);
        if (dns::checklive(x.fa())) dns::person_at(x.fa()).addhistory(record);
        if (dns::checklive(x.mo())) dns::person_at(x.mo()).addhistory(record);
        if (head.id() != x.fa() && head.id() != x.mo()) head.addhistory(record);
        x.setfake(x.fakeid());
        return;
    }
    // The plan fails: the stranger stays a new person at the head's place and bears the person a grudge.
    x.fakeid(-1);
    x.fakeid1(-1);
    stranger.addlo(id, -80, false, true);
    stranger.addhistory({570, stranger.rejobint(false), fid, id});
}

}  // namespace person_month
