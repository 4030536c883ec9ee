#pragma once
// Leaving and eloping: a person who leaves goes on living under a new record that continues the old one (face,
// growth factors, place, traits, a pregnancy); the old record's nid names the new one, the new record's oid the old.
namespace dns {

// The id of the new record that continues person id; withskill also carries the skills over.
int leaveperson(int id, bool withskill);
// The same, keeping birthday, biological parents, love and loyalty; the old record is marked as left. pos is the
// new record's place, -1 a random province.
int leaveperson0(int id, int pos);
// Lovers id1 and id2 run away together: both leave, reappear at one random place and are betrothed.
void elop(int id1, int id2);

}  // namespace dns
