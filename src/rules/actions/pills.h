#pragma once
// The cure's effect in the audience: the cured thanks the ruler and becomes fully loyal. The cure itself is
// applied by the online services once the server accepted the pill (online/pills.h).
class person;

namespace dns {

// The cured p's thanks to ruler ("ptalk" + the line returned, chosen before the loyalty rises: the mute's, a
// babbling child's under 4 with one draw, the ruler's child, grandchild or great-grandchild, the young and the
// attendants, else by character and whether p was disloyal), then +100 loyalty toward ruler.
int thank_for_cure(person& p, int ruler);

}  // namespace dns
