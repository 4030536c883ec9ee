#pragma once
// Flirting in the audience, and how the others present take it (after a flirt or a night visit): the person's
// answer by the first case that fits, its cost of one action point where it is paid, the records of the flirt, the
// love it wins, and the bystanders' schemes, loyalty, love and records. The audience shows the lines
// (screens/character/audience_flirt.cpp).
#include <vector>

namespace actions {

// Where the flirt happens: at a banquet or not, and the palace place the ruler is at (root::nowpos).
struct flirt_scene {
    bool at_banquet = false;
    int place = 99;
};

struct flirt_result {
    bool short_of_points = false;  // the flirt would cost a point the ruler lacks: nothing changed
    bool success = false;
    int line = 0;       // "ptalk" + line is the answer
    int relation = -1;  // the kin the person pleads for (person::checkfamionls), for the lines that name it
};
// The ruler flirts with pid. Needs a ruler.
flirt_result flirt(int pid, const flirt_scene& scene);

// A bystander shown on the scene by a face card; speaks when the card has a speech bubble.
struct bystander_seat {
    int id;
    bool speaks;
};
// What a bystander said: the line ("ptalk" + n), and whether the bubble takes the neutral colour.
struct bystander_reaction {
    int id;
    int line;
    bool neutral_bubble;
};
// The bystanders of pid's audience react by the first case that fits each (none under 15 years); those who speak
// draw their line after their record. Answers the lines in the order of the seats.
std::vector<bystander_reaction> bystanders(int pid, const std::vector<bystander_seat>& seats, bool at_banquet);

}  // namespace actions
