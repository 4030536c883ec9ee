#pragma once
// The court's answers to the pending proposals that the month itself settles: a refusal, and the monthly ageing
// and purge of the proposals on the table.
namespace dns {

// Refuses proposal p: an envoy's offer sends the envoy home and cools the foreign ruler; any other proposal cools
// its proposer. The proposal leaves dns::pros.
void refusepro(int p);
// Keeps each pending proposal under its id unless it is dropped: with withtime its months run down and one that
// runs out is refused; proposals of absent proposers and proposals that have become moot are dropped unrefused.
void clearpro(bool withtime);

}  // namespace dns
