/*
 * Decides how a wrong is answered by comparing the two sides' spokesmen. checkfamiapply0 first
 * drops the matter if feelings are too good, then sends a weak offending side to revenge, which
 * acts at once, and a strong one to fileorstage as an accusation, brought by the wronged head or
 * by an official from censor_against.
 */
#include "rules/justice/family_answer.h"

#include "platform/random.h"
#include "rules/justice/petitions.h"
#include "rules/world/offices.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"

namespace dns {
namespace {

int answers_for(int id, bool itself) {
    return itself || person_at(id).pjob() > 79 ? id : getbigboss(id);
}

bool strong(const person& p) { return p.eff > 499 || (p.jobl() >= 1 && p.jobl() <= 5) || p.ishougong(); }

// The first official of the accusing department, not the accused, ready to accuse it; -1 when none.
int censor_against(int accused) {
    for (int official : getdepart(10)) {
        if (official == accused) continue;
        if (person_at(official).getloyalty(accused) > 0 || !checklive(official)) continue;
        // Each eligible official has a 5% chance, so ten of them yield an accuser only about 40%
        // of the time.
        if (platform::rand01() < 0.05f) return official;
    }
    return -1;
}

void revenge(int kind, person& wronged, person& offender, person& head) {
    const int loss = kind == 16 ? -80 : (kind == 18 ? -10 : -50);
    offender.addlo(head.id(), loss, false, true);
    const bool punished = platform::rand01() < 0.3f;
    const int level = kind == 16 ? 8 : (kind == 18 ? 16 : 4);
    // Record 592 carries the punishment level as a ninth element; 593 ends after eight.
    std::vector<int> record{punished ? 592 : 593,   kind,           head.rejobint(false),    head.id(),
                            offender.rejobint(false), offender.id(), wronged.rejobint(false), wronged.id()};
    if (punished) record.push_back(level);
    wronged.addhistory(record);
    offender.addhistory(record);
    if (head.id() != wronged.id()) head.addhistory(record);
    if (punished) offender.punish(level, -2, -1);
}

}  // namespace

void checkfamiapply0(int type, int id1, int id2, bool tid1, bool tid2) {
    person& wronged = person_at(id1);
    if (wronged.getloyalty(id2) > 30) return;
    const int h1 = answers_for(id1, tid1);
    const int h2 = answers_for(id2, tid2);
    person& head1 = person_at(h1);
    if (head1.getloyalty(h2) > 30 || !checklive(h1) || h1 == id2 || h1 == h2) return;
    person& head2 = person_at(h2);
    if (!strong(head2)) {
        if (type == 16 || type == 18 || type == 25) revenge(type, wronged, person_at(id2), head1);
        return;
    }
    // Charged in the family head's place, the wrong takes the head's kind of charge.
    int kind = type;
    if (h2 != id2) kind = type == 16 ? 22 : (type == 18 ? 23 : type);
    int accuser = h1;
    // The head accuses in person only with loyalty of 9 or less and eff of at least 500.
    if (head1.getloyalty(h2) > 9 || head1.eff < 500) accuser = censor_against(h2);
    if (accuser == -1) return;
    // The 1 marks the charge as true, and the wronged person comes last because charge_record
    // reads element 4 for kind 16.
    fileorstage(0, {kind, accuser, h2, 1, id1});
}

}  // namespace dns
