#pragma once
// Family queries and family heads. The queries only read the registry; each answers a new container in the order
// ids were first reached. Lists made from sets hold each id once; plain lists keep every addition.
#include <vector>

#include "world/ordered.h"

namespace dns {

// ---- enemies and the family queries (world/kinship.cpp) ----

// Both present, and either's shown loyalty toward the other is below -29.
bool checken(int id1, int id2);
// Grandparents and parents with three generations below each, self, and with withpar the living partner's parents
// and partner with theirs, plus the married partner of everyone reached; eney leaves enemies of pid out (their
// descendants are still reached).
std::vector<int> getfami(int pid, bool eney, bool withpar);
// Parents and self with four generations below each; never the ruler.
std::vector<int> getfami1(int pid, bool eney, bool withpar);
// Parents, partner, self, children, grandchildren (the switches have no effect).
std::vector<int> getfami2(int pid, bool eney, bool withpar);
// The household family: getfami plus the married living partner and the partner's parents.
ordered_set<int> getfami3(int pid);
// The household family liable to a family punishment.
ordered_set<int> getfami3withpunish(int pid);
// Parents, grandparents, uncles and aunts, siblings and cousins.
ordered_set<int> getfamiold(int pid, bool eney, bool withpar);
// Descendants to the third generation, depth-first; eney cuts off disloyal ones, live dead ones, with their lines.
std::vector<int> getson(int pid, bool eney, bool live);
// Blood family through biological links.
std::vector<int> getbloodfami(int pid);
// Blood family through the parents that count, legal children and the person's other records.
std::vector<int> getbloodfami1(int pid);
// Yes/no forms of the queries above for the monthly rules: exactly whether id is in the list the query would
// build, found by the same walk without building it (it stops where id is reached).
bool in_fami(int pid, int id, bool eney, bool withpar);  // id in getfami(pid, eney, withpar)
bool in_bloodfami(int pid, int id);                      // id in getbloodfami(pid)
bool in_bloodfami1(int pid, int id);                     // id in getbloodfami1(pid); throws where it throws
// Holders of the posts one row below pid's post in its department.
std::vector<int> getunder(int pid, bool eney, bool withpar);
// Children, grandchildren, great-grandchildren (duplicates kept).
std::vector<int> getchild(int pid);
// Self, parents, legal and biological children, partner (duplicates kept).
std::vector<int> getfamilog(int id);

// ---- family heads and households (world/kinship.cpp) ----

// The head of id's close family: the most influential of self, living parents and the grandparents of the name
// line, never the ruler or an enemy; id itself when none outranks it.
int getboss(int id);
// The most influential living adult of getfami(id, true, true) other than the ruler; id itself when none.
int getbigboss(int id);
// Moves pid to pos with the household that follows: servants, partner, the partner's and pid's children.
void changefamipos(int pid, int pos, bool keeplpos);
// The family's reaction to a child cid newly acknowledged by faid: the parent's partner and the elder siblings.
void newbrosublo(int faid, int cid);

}  // namespace dns
