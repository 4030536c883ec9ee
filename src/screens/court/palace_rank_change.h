#pragma once
// The palace-rank change as the player sees it: the pending ranks of person::tempjob previewed as loyalty toward
// the ruler (rules/world/palace_rank_change.h), listed in a dialog for the player to confirm when asked (no is the
// office change's "discchangjob"), then applied, with the screens that show ranks refreshed after
// (root::palace_ranks_changed, world/root_requests.h) and the panel's continuation sent.
namespace root {

// Previews every pending rank. With ask a dialog lists the previewed loyalty changes (yes "cchangepjob1", no
// "discchangjob"); without, the changes apply at once.
void cchangepjob(bool ask);
// Applies every pending rank (dns::apply_palace_rank_changes) and refreshes the screens that show ranks; then
// calls ontofaceact.
void cchangepjob1();

}  // namespace root
