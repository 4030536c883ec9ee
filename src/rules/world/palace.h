#pragma once
// Palace ranks as a whole: the spouse ranks a marriage brings, the ruler's daughters and consorts, what counts as
// a rise among consort ranks, the foreign courts' general and throne, and household servants and attendants.
// A foreign court k has its ruler at rank 80 + 10k, the ruler's children at r + 1, the general at r + 3 and the
// ruler's spouse at r + 4 (place 20 for kingdom 0, 30 for kingdom 1).
#include <vector>

class person;

namespace dns {

// ---- spouse ranks (rules/world/palace.cpp) ----

// Sets the spouse ranks when p0 and p1 marry: a holder of a rank of marrypjob0 passes its spouse rank on.
void changemarrypjob(person& p0, person& p1);

// ---- daughters and consorts ----

// The ruler's living children of sex code 4, in the ruler's cds order. Needs a ruler.
std::vector<int> princess();
// Those of them aged 16 or more.
std::vector<int> lprincess();
int princessnum();
// The first of them whose father's partner is the ruler, or -1.
int firstprincess();
// The living consorts, rank by rank in wifepjob order, holders of office 2 or 3 left out.
std::vector<int> getallwife();
// Whether a move from consort rank pjob0 to pjob1 counts as a rise.
bool islpjob(int pjob0, int pjob1);

// ---- foreign courts ----

// Fills the general rank pjob (83 or 93) of a foreign court that has no holder.
void changepjob83(int pjob);
// Gives the foreign throne pjob (80 or 90) a new ruler; oldking is the ruler who died or left, nullptr when the
// throne was found empty.
void changeforiking(int pjob, person* oldking);

// ---- servants and attendants ----

// Up to num household servants (offices 6 to 8) for master, found at the master's place or created.
std::vector<int> getjob6person(int master, int num);
// An attendant (office 9) at id's place, found or created; the two grow more loyal to each other.
int getjob9person(int id);

}  // namespace dns
