#pragma once
// A person leaving the court world (person::leave set): a monthly misfortune, a banquet guest who walks out, a
// child lost at a feast, the victim of a banquet plot, a record continued under a new life. The holder map never
// counts a departed person, so a post the person held is left at the same moment: the office on the person's own
// record and the holders the screens show stay one truth, and a person who comes back does not crowd the one who
// took the seat meanwhile.
class person;

namespace dns {

// Marks p as departed and takes p out of the post held (the rank stays, as after a dismissal). The standings of
// the ruler and the dowagers (posts 1 to 3) are not posts and stay.
void depart(person& p);

}  // namespace dns
