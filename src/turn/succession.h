#pragma once
// The ruler's death and the succession: the death notice, the successor (the heir, an only daughter of age, the
// player's choice among several, or nobody: the dynasty ends), the change of ruler with its rank, flag and loyalty
// rewrites, the new era's name, and the month run again for the new ruler. Voluntary abdication from the main
// screen takes the same road.
#include <string>

namespace root {

// The successor picked in the chooser, waiting for the confirmation.
inline int tempking = -1;

// After the ruler died (the holder maps still show the dead ruler): the screen is cleared and the notice
// "kingdeadt0" answers "kingdead1".
void kingdead();
// Abdication: the ruler and every partner of the ruler die together (flag 76), then the successor is chosen. A
// failure is reported ("deadking00_") and the main screen comes back.
void kingdead00();
// Chooses the successor, or ends the dynasty ("gameover1") when no heir of age is left.
void kingdead1();
// The chooser's confirmation: the chosen daughter becomes ruler.
void dischooseking();
// Makes pid the ruler: ranks of the old and new ruler's families, flags 0 and 5, the old ruler's partners
// withdrawn, the indexes rebuilt and the feelings moved over (changeking2).
void changeking(int pid);
// Empties the new ruler's own feelings and carries the loyalty felt toward the former ruler (oldking, -1 none)
// over to the new one at 0.15 × 0.75 of its stored value.
void changeking2(int pid, int oldking);
// Asks for the new era's name.
void kingdead2();
// Records the era named text (cut to 2 characters), shows the main screen and runs the month again.
void kingdead3(const std::string& text);

// Binds "kingdead00", "kingdead1", "dischooseking", "kingdead2", "kingdead3" and the endings' names.
void register_succession_calls();

}  // namespace root
