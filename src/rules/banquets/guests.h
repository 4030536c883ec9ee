#pragma once
// Who comes to a banquet: one rule per banquet kind over the content in dns::partycontent.
#include <vector>

namespace dns {

// A person the content names by its kind's layout (the host, and the second and third persons of kinds 5 and 7
// to 11) who has no record, else -1; -1 in the content is nobody, and elements beyond the layout are not read.
int missing_guest_of(const std::vector<int>& content);

// Fills dns::partyp with the guests of the banquet in dns::partycontent held at place pos, in invitation order
// without duplicates, the ruler, the ill or anyone not living and present (the pregnant at kinds 1, 4 and 12 and
// the inner palace at kinds 0 and 3 to 6 left out as well); kind 0 also names its most gifted young guest in
// dns::partywiner. An empty content changes nothing; a content naming a person without a record is bad data.
void cpartyp(int pos);

}  // namespace dns
