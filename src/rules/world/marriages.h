#pragma once
// Marriages arranged at world level.
namespace dns {

// Betroths id1 and id2; showlog writes the betrothal to both histories.
void premarry(int id1, int id2, bool showlog);
// Performs the marriage of id1 and id2; with type 0 either side may be replaced by a sibling.
void cmarry(int id1, int id2, int type);

}  // namespace dns
