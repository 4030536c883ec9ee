#pragma once
// Three small services of the controller used by the world month and the new game: registering a court proposal,
// bringing a foreign kingdom's envoy to court, and the loyalty test of a province's governor.
#include <vector>

namespace root {

// Files a proposal by official pid with content [kind, parameters...] that lapses after time months (999 never)
// under the smallest free id, and writes the proposer's record 45. Answers the id.
int addpro(int pid, const std::vector<int>& content, int time);
// Brings an envoy of kingdom k (0 or 1) to court: a grown man of its court (rank 81 / 91, not the person sent there
// by decree), else a new person of that kingdom; answers the envoy's id.
int getenvoy(int k);
// Whether the governor of province p (1 to 9) fails the loyalty test this time; false without a governor.
bool checkprovt0(int p);

}  // namespace root
