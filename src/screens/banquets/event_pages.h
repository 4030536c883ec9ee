#pragma once
// The pages of a banquet event in "eventwithbt" (the dialog is its own page-turning button), the ending of each
// event number, and the banquet date's answers.
#include <vector>

#include "world/textsegments.h"

namespace root {

// Shows page partyeventstringnum of pages over the banquet (the guest view hidden, the music stopped); after the
// last page runs the ending of eventnum: 0 ends the banquet, 15 accepts the date, 16 declines it, 17 asks the
// ruler; any other returns to the guests with the music.
void showpartyevent(const std::vector<textsegments>& pages, int eventnum);
// The ruler spends time with partydateid (one action point, even below none; the ruler may fall ill then).
void agreepartydate();
// The ruler declines partydateid.
void refusepartydate();

// Binds "leaveparty", "agreepartydate" and "refusepartydate".
void register_attended_calls();

}  // namespace root
