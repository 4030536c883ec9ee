#pragma once
// Newborns exchanged at birth, and what happens when the exchange comes out years later. The reveal runs, for the
// two children p0 and p1: childchange0 for each, childchange1 for each, the re-linking of those going back,
// changechildpjob for each, childchange2 for each.
class person;

namespace dns {

// Exchanges what two newborns were born with (face, sex, growth, inborn tags, looks, past life, birth parents).
void changechild(int cid, int cid0);
// The reactions of p0 and both families to the news; p0huan: p0 goes back to its birth family.
void childchange0(person& p0, person& p1, bool p0huan);
// p0's feelings toward p1, and the birth parents' resentment when p0 is no longer alive.
void childchange1(person& p0, person& p1, bool p0huan, bool p1huan);
// Ranks that followed the former parents; true when a foreign-court rank of p0 changed (an heir's does not count).
bool changechildpjob(person& p0);
// p0's partner and loves once the new links show who is a blood relative.
void childchange2(person& p0, person& p1);

}  // namespace dns
