#pragma once
// Marriages arranged at world level: betrothal, the wedding (a banquet given by a host or asked of the ruler), the
// marriage itself, a sibling taking a reluctant spouse's place, and whether a pair conceives.
class person;

namespace dns {

// Betroths id1 and id2; with showlog both get the record of it.
void premarry(int id1, int id2, bool showlog);
// Arranges the wedding of id1 and id2: a pair with the ruler marries at once, others need a host, who holds the
// banquet or (with addev) asks the ruler for one. type is not read.
void marry(int id1, int id2, int type, bool addev);
// Performs the marriage of id1 and id2; with type 0 either side may be replaced by a sibling.
void cmarry(int id1, int id2, int type);
// The id of p1's sibling who marries p2 in p1's place, or -1.
int changemarry(person& p1, person& p2);
// Whether p1 and p2 conceive; the carrier gets the pregnancy marks. type 1: never the partner's child.
bool getpreg(person& p1, person& p2, int type);

}  // namespace dns
