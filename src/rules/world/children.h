#pragma once
// Children: the record of a newborn, linked to its legal and biological parents.
namespace dns {

// A new person of age 0 with legal parents fa and mo (either may be -1) and biological parents ofa and omo where
// they differ from the legal ones (-1 when not); the slots are taken by sex code, not by argument order. tempsex
// is the child's sex code or -1 for either. Answers the child's id, or -1 (and makes nothing) when a biological
// parent of either sex code cannot be found. The child is not added to dns::liveperson.
int creatson(int fa, int mo, int tempsex, int ofa, int omo);

}  // namespace dns
