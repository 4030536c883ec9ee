#pragma once
// Every change of a palace rank passes here: the pending ranks of person::tempjob are previewed as loyalty toward
// the ruler (with the jealousy of the consorts a rise crowds), then applied through the rank setter with their
// histories, the stored loyalty and the grudge of a holder pushed down by a rival. The court screen asks the
// player in between (screens/court/palace_rank_change.h); a punishment changes the rank at once. Unlike a post,
// a rank moves nobody and leaves the office holders alone.
namespace dns {

// What a palace rank is worth to its holder: the rank row's score, 0 for a code without a row (no rank, or a
// negative one).
int palace_rank_value(int pjob);
// Previews every pending rank as person::temployalty toward the ruler.
void preview_palace_rank_changes();
// Applies every pending rank, stores the previewed loyalty, settles the grudges and rebuilds the rank holders.
void apply_palace_rank_changes();
// Previews and applies at once, then the controller refreshes what shows ranks (root::palace_ranks_changed).
void change_palace_ranks();

}  // namespace dns
