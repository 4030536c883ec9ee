#include "world/world_reset.h"

#include "world/dns.h"

namespace dns {

// Dropping a record releases every set, map and list it holds; history arrays shared with allhistory survive
// there.
void clear_persons() { persons.clear(); }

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
