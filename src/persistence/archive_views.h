#pragma once
// The book of an archived reign, shown once the archive loader has installed a slot: the column of the
// dynasty's rulers, the chosen ruler's chronicle, and four folding lists of that reign's people (partners, clan
// members, high officials, starred persons) with face, name, title and life dates. Everything it shows comes
// from the installed archive.
#include <vector>

#include "world/history_log.h"

namespace root {

// The rulers of the installed world (job 1) in the map's order; entry i is the ruler of era i.
inline std::vector<int> kings;

// The history types a ruler's chronicle shows.
bool chronicle_type(int type);
// Builds the book (called by name at the end of the archive loader).
void showmemorycontent();
// Shows ruler num: the chronicle at once, the four lists of people a frame later.
void refreshmemory(int num);
// Opens fold page (0 to 3) and closes the others; -1 closes all.
void refreshmemoryp(int page);
// Adds one chronicle entry; a record without words adds nothing.
void addmhistory(historyview record);

// The four id lists of ruler num's reign, in the map's order (partners, clan members, high officials, starred).
std::vector<std::vector<int>> memory_people(int num);
// Reign length of ruler i in years (at least 1).
int reign_years(int i);

}  // namespace root
