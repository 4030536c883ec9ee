// Leaving and eloping: the old record stays, a new record carries the person on.
#include "rules/world/leaving.h"

#include "platform/random.h"
#include "rules/justice/petitions.h"
#include "rules/person/departure.h"
#include "rules/world/faces.h"
#include "rules/world/marriages.h"
#include "rules/world/persons.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/person_marks.h"

namespace dns {

int leaveperson(int id, bool withskill) {
    using slot = person::slot;
    person& old = person_at(id);
    const int nid = creatperson(old.sex(), 0, old.age());
    person& now = person_at(nid);
    old.nid(nid);
    now.oid(id);

    if (!personsface.contains(id)) {
        personsface.set(id, creatface(id, old.sex(), 0));
        savenewface(personsface.at(id));
    }
    facerecord face = personsface.at(id);
    checked_at(face, 0, "face element") = nid;
    savenewface(personsface.set(nid, std::move(face)));

    // Slots copied as stored, so the growth factors and skills stay exact.
    for (int s : {slot::skills0, slot::skills1, slot::pos, slot::prov, slot::bl, slot::cha, slot::blacknum})
        now.ni[static_cast<size_t>(s)] = old.ni[static_cast<size_t>(s)];
    if (withskill) {
        now.ni[slot::skill0] = old.ni[slot::skill0];
        now.ni[slot::skill1] = old.ni[slot::skill1];
    }
    now.pre(0);

    // The traits are the old ones, without the disgrace; what the new record drew is gone.
    now.tags.clear();
    for (int t : old.tags)
        if (t != 19) now.tags.add(t);

    now.par0(old.par0());
    for (int f = mark::pregnancy_month1; f <= mark::just_gave_birth; ++f)
        if (old.flags.contains(f)) now.addflag(f);
    if (now.checkpreg(false)) {
        now.addflag(mark::pregnant_at_memory_loss);
        // The child carried is the partner's unless another father was named.
        if (old.par0() == -1) now.par0(old.par());
    }
    return nid;
}

int leaveperson0(int id, int pos) {
    const int nid = leaveperson(id, true);
    person& old = person_at(id);
    person& now = person_at(nid);
    now.birthd(old.birthd());
    now.birthm(old.birthm());
    now.fa0(old.fa0() != -1 ? old.fa0() : old.fa());
    now.mo0(old.mo0() != -1 ? old.mo0() : old.mo());

    // Own feelings go along, written straight into the maps and their mirrors; others' feelings toward the old
    // record stay with it. An entry for an id without a record has no mirror to write and is left behind.
    for (const auto& [k, v] : old.love)
        if (person* other = find_person(k)) {
            now.love.set(k, v);
            other->setfeeling(other->relove, nid, v);
        }
    for (const auto& [k, v] : old.loyalty)
        if (person* other = find_person(k)) {
            now.loyalty.set(k, v);
            other->setfeeling(other->reloyalty, nid, v);
        }

    if (old.flags.contains(mark::met_ruler)) now.addflag(mark::met_ruler);
    now.job(0);
    now.jobl(0);
    now.pjob(0);
    now.removeflag(mark::pregnant_at_memory_loss);
    dns::depart(old);
    now.addflag(mark::continues_one_who_left);

    now.pos(pos == -1 ? platform::rand_range(0, 10) : pos);
    now.addhistory({601, now.pos()});
    return nid;
}

void elop(int id1, int id2) {
    check10apply0(9, id1);
    check10apply0(9, id2);
    addgossip({139, id1, id2});
    const int k1 = leaveperson0(id1, -1);
    const int k2 = leaveperson0(id2, person_at(k1).pos());
    premarry(k1, k2, true);

    person& old1 = person_at(id1);
    person& old2 = person_at(id2);
    person& new1 = person_at(k1);
    person& new2 = person_at(k2);
    // A child carried by the other lover follows the couple to the new records, whether that lover was named as
    // the other parent or is the partner the leaving rule took as the father.
    if (new1.par0() == id2) new1.par0(k2);
    if (new2.par0() == id1) new2.par0(k1);

    // The old feelings between the two replace the betrothal's.
    new1.setloyalty(k2, old1.getloyalty(id2), false, true);
    new1.setlove(k2, old1.getlove(id2));
    new2.setloyalty(k1, old2.getloyalty(id1), false, true);
    new2.setlove(k1, old2.getlove(id1));
}

}  // namespace dns
