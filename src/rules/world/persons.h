#pragma once
// Creating persons: the generator of a new random person and its new-id rule, a random person at a place, the
// person who helps a returning person, recruiting a person for a post (preferring one who left before), and the
// wealth of a family.
namespace dns {

// ---- new persons ----

// A new person; returns its id. sex 3 or 4, or -1 for either; nation 0 native, 8 or 9 of foreign kingdom 0 or 1,
// 11 the fixed nation-11 look; age in years or -1 for 10 to 39. Makes and queues the face. The id is not added to
// dns::liveperson: the next index rebuild lists the new person.
int creatperson(int sex, int nation, int age);
// The id the next new person gets: the first id from the registry size + 1 up that no record has and that no
// record keeps as its nextlife.
int newpersonid();
// A new native person of random sex and age at place pos.
int creatranperson(int pos);
// A person given post job at place pos: one who left brought back under a new record, else a new one. The id is
// appended to dns::liveperson.
int creatpersonjob(int job, int pos);
// A person at id's place who helps id on its return: one of two or more friendly candidates, else a new person.
int getben(int id);

// ---- wealth ----

// -1 disgraced (palace rank below 0), 1 of rank (rank level 1 or more, or a palace rank above 0), else 0.
int reprich(int id);
// Whether the person or the close family is of rank.
bool checkrich(int id);

}  // namespace dns
