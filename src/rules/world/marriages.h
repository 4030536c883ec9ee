#pragma once
// Marriages arranged at world level.
namespace dns {

// Performs the marriage of id1 and id2; with type 0 either side may be replaced by a sibling.
void cmarry(int id1, int id2, int type);

}  // namespace dns
