#pragma once
// After records merge (a return, an unmasked impostor) the partner link is made mutual again: a kept record
// and the partner it names name each other, or neither names the other (waitm cleared with it).
#include <initializer_list>

class person;

namespace record_merge {

// kept: the records that live on; retired: the ids of records the merge ended. A living partner naming a
// retired record goes to the kept record that names it, or to the one the retired record forwards to when that
// one is free; every other one-sided link among them is cleared on the side that names the other. The ruler,
// named by every consort, is left as it is.
void settle_partners(std::initializer_list<person*> kept, std::initializer_list<int> retired);

}  // namespace record_merge
