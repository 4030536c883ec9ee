#pragma once
// The end of an imposture and the recognition of a person living under a new persona.
class person;

namespace dns {

// Unmasks the impostor pfake who lived in p0's record: the life led under the stolen identity passes to pfake,
// p0's former state comes back from its snapshot and merges with pnow, the record its true owner lives in now;
// mentor, partner, children and family react. The caller removes flag 28 from p0 afterwards.
void replacefake(person& p0, person& pfake, person& pnow);
// The finder p2 recognises p1 as p0: the family takes p1 back, stays estranged, or p1 regains or loses the
// memory of the old life and p0's record takes p1's place.
void findlostmemoryp(person& p2, person& p1, person& p0);

}  // namespace dns
