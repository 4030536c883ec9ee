#pragma once
// The amnesty lifts a person's punishment: the negative palace rank goes with the office and rank, prestige rises
// and the punished regain loyalty. The caller then voids the marriage requests that no longer apply
// (root::clearapply3) before the pardoned thanks the ruler in the audience.
class person;

namespace dns {

// The amnesty of p by ruler: record 100 for both, +40 loyalty from rank -2 and +30 from -1, prestige +10, rank,
// office and office level 0.
void grant_amnesty(person& p, person& ruler);
// The line ("ptalk" + n) the pardoned says in the audience: the mute's, a babbling child's under 3 (one draw),
// else one by character.
int amnesty_thanks_line(const person& p);

}  // namespace dns
