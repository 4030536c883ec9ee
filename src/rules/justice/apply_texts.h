#pragma once
// Petitions in words: the list line, the detail description, and the pieces that history texts quote.
// Every word comes from the text table; titles follow each person's sex code, persons become link pieces.
#include <string>

#include "world/textsegments.h"

namespace dns {

// The list line of petition j of category i; "" when it cannot be built (the list then skips it).
std::string reapplys(int i, int j);
// The detail description of petition j of category i; nothing for a category above 4.
maybe_segments reapplys1(int i, int j);
// A petition of category type and kind c0 from the titles and ids of its persons (c1job, c1, c4job and c4 are
// not read); nothing for a category above 3 or a court request of a kind outside 0 to 9.
maybe_segments reapplys0(int type, int c0, int c1job, int c1, int c2job, int c2, int c3job, int c3, int c4job,
                         int c4);
// The same description headed by the filer c1; raises game_error where reapplys0 gives nothing.
textsegments reapplys2(int type, int c0, int c1job, int c1, int c2job, int c2, int c3job, int c3);
// An accusation of category 0 brought by c1 against c2, worded as a private charge.
textsegments reapply0s(int c0, int c1job, int c1, int c2job, int c2, int c3job, int c3);
// The words of a banquet of kind partytype given by p1id with title p1j.
textsegments reapply2s(int partytype, int p1j, int p1id);

}  // namespace dns
