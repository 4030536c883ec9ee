#pragma once
// Loyalties and related values of the cast: the hand editor of the shown person's loyalties, the consistency
// pass over children and parents' ages, and two seeding passes (prestige from age and skills, loyalty from
// kinship). Every write goes through person::setloyalty in editor mode (clamps, tag 6 damping, the mirror).
class person;

namespace addp {

// "bt1": the list panel with one row per other person, its stored loyalty in an input; the panel's close button
// writes every row that holds a whole number other than 0. Rows empty or not whole numbers are logged and left.
void editfeel();
// "lovebt": biological children set to the legal ones; a living parent not 18 years older than the child is
// made exactly 18 years older (logged). Answers how many parents were made older.
int testc();
// Every person's prestige from its age and skills. Answers how many persons.
int setpre();
// Every person's loyalties seeded from kinship (setlo0), then 20 to 39 toward person 1 where that is still 0.
// Persons 1, 2 and 287 to 291 keep theirs. Answers how many were seeded.
int setlo();
// Empties p's loyalties and seeds them from its kin, mentor, partner, children, pupils and siblings.
void setlo0(person& p);

}  // namespace addp
