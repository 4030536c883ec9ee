// Lost memory and false identities: the hidden snapshot of a record, amnesia and its undoing, and the taking
// over of a record by another person.
#include <string>

#include "platform/error.h"
#include "platform/log.h"
#include "rules/person/record_copies.h"
#include "rules/world/persons.h"
#include "world/dns.h"
#include "world/person_marks.h"

namespace {

// A new record that will be overwritten by a copy; only its id stays its own.
person& new_snapshot_record() { return dns::person_at(dns::creatperson(3, 0, -1)); }

// The biological parent a taker-over brings: its biological one, else its legal one. The child joins that
// parent's biological children.
int carried_parent(int biological, int legal, int child) {
    const int parent = biological == -1 ? legal : biological;
    if (parent != -1)
        if (person* p = dns::find_person(parent)) p->addchild(p->cds0, child);
    return parent;
}

}  // namespace

void person::copyto(person& p0, bool withlog) {
    platform::log("copyto", std::to_string(id()) + "_" + std::to_string(p0.id()));
    if (&p0 == this || p0.id() == id()) return;

    const int own = p0.id();
    p0.ni = ni;
    p0.ni[slot::id] = own;
    dns::nextlife_ids_stale = true;
    p0.nb = nb;  // live, leave and the change mark come along
    dns::presence_changed();

    p0.tags = record_copy::fresh(tags);
    p0.flags = record_copy::fresh(flags);
    p0.didwife = record_copy::fresh(didwife);
    p0.cds = record_copy::fresh(cds);
    p0.cds0 = record_copy::fresh(cds0);
    p0.apps = record_copy::fresh(apps);
    p0.employee = record_copy::fresh(employee);
    p0.didsave = didsave;
    p0.love = record_copy::fresh(love);
    p0.relove = record_copy::fresh(relove);
    p0.loyalty = record_copy::fresh(loyalty);
    p0.reloyalty = record_copy::fresh(reloyalty);

    record_copy::copy_face(id(), own);

    if (withlog)
        for (historyview record : history) record_copy::append_history(p0, record);
}

void person::lostmemory() {
    person& snapshot = new_snapshot_record();
    copyto(snapshot, false);
    snapshot.live(false);
    lostmemoryid(snapshot.id());

    if (checkpreg(false)) addflag(mark::pregnant_at_memory_loss);
    // setloyalty takes a shown value: 0 everywhere, so toward the ruler the stored value becomes -30. Undamped:
    // the tag 6 damping would keep part of a grudge, and a forgotten grudge is gone.
    for (int k : loyalty.keys()) setloyalty(k, 0, false, true, false);
    for (int k : love.keys()) setlove(k, 0);
    addtag(20);
    blacknum(0);
}

void person::recovermemory() {
    if (lostmemoryid() == -1) return;
    const person& memory = dns::person_at(lostmemoryid());

    lostmemoryid(-1);
    removetag(20);
    blacknum(memory.blacknum());
    removeflag(mark::pregnant_at_memory_loss);

    // The remembered value comes back where the present one is nothing, or where the remembered one is
    // stronger in the same direction. The snapshot holds stored values and setloyalty reads a shown one, so a
    // remembered loyalty toward the ruler comes back 30 lower (the game's behaviour, kept).
    for (const auto& [k, remembered] : memory.loyalty) {
        const int now = getloyalty(k);
        if (now == 0 || (now > 0 && remembered > now) || (now < 0 && remembered < now))
            setloyalty(k, remembered, false, true);
    }
    for (const auto& [k, remembered] : memory.love) {
        const int now = getlove(k);
        if (remembered >= 70) {
            if (now <= 69)
                addhistory({626, rejobint(false), id(), k});
            else
                addhistory({627, rejobint(false), id(), k});
        }
        if (now < remembered || now == 0) setlove(k, remembered);
    }
}

void person::setfake(int id0) {
    if (id0 == id()) throw game_error("setfake: person " + std::to_string(id0) + " cannot take over itself");
    person& taker = dns::person_at(id0);
    if (!dns::personsface.contains(id0))
        throw game_error("setfake: person " + std::to_string(id0) + " has no face to wear");

    person& snapshot = new_snapshot_record();
    copyto(snapshot, true);
    snapshot.oc(true);
    snapshot.addflag(mark::hidden_snapshot);
    oc(true);
    fakeid2(snapshot.id());
    snapshot.live(false);
    leave(false);

    taker.oc(true);
    setreturn(id0, false);

    record_copy::copy_face(id0, id());
    addflag(mark::false_identity);

    for (int k : {slot::skill0, slot::skill1, slot::skills0, slot::skills1, slot::bl, slot::cha})
        ni[static_cast<size_t>(k)] = taker.ni[static_cast<size_t>(k)];

    fa0(carried_parent(taker.fa0(), taker.fa(), id()));
    mo0(carried_parent(taker.mo0(), taker.mo(), id()));
}
