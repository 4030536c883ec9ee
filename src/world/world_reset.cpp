#include "world/world_reset.h"

#include "world/dns.h"

namespace dns {

// Each record is purged in map order before the registry is emptied; allhistory keeps its copies of their
// history. A failing purge stops the walk and leaves the records in the registry.
void clear_persons() {
    for (auto& entry : persons)
        if (entry.second) entry.second->dperson();
    persons.clear();
    nextlife_ids_stale = true;
}

void reset_world() {
    // A failure while emptying the old world is ignored: fresh containers are installed below in any case.
    try {
        clear_persons();
        personsface.clear();
        saveface.clear();
        saveinfohistory.clear();
        gossips.clear();
    } catch (...) {
    }
    tf.clear();
    ints.clear();
    helps.clear();
    flags.clear();
    floats.clear();
    persons.clear();
    nextlife_ids_stale = true;
    liveperson.clear();
    personsface.clear();
    saveface.clear();
    saveinfohistory.clear();
    onstars.clear();
    pros.clear();
    for (auto& list : cases) list.clear();
    for (auto& list : apply) list.clear();
    for (auto& list : tempapply) list.clear();
    gossips.clear();
    events.clear();
}

}  // namespace dns
