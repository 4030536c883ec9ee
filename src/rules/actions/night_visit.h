#pragma once
// The night visit of the audience: the person answers by a long set of rules and either refuses or receives the
// ruler. A visit costs action points, marks the person, stirs the consorts' and admirers' jealousy and may start a
// pregnancy. The audience shows the line and, after the night, the click-to-continue and the morning after
// (screens/character/night_visit.cpp).
namespace actions {

// Which rule let the ruler in: each has its own effects before the night.
enum class visit { refused, mighty, relative, punished, loyal };

// Where the visit is asked: alone with the person or not, at a banquet or not, and the palace place the ruler is
// at (root::nowpos).
struct visit_scene {
    bool alone = false;
    bool at_banquet = false;
    int place = 99;
};

// The action points a visit costs: 1 at a palace place 1 to 5 that is built and not waiting, else 3.
int visit_cost(int place);

struct visit_result {
    visit how = visit::refused;
    bool short_of_points = false;  // the person would receive the ruler, but the points do not suffice: nothing
                                   // changed
    int line = 0;                  // "ptalk" + line is the answer
    int relation = -1;             // the kin the person pleads for (person::checkfamionls), for line 2087
};
// The ruler asks pid for the night: the answer, then the cost paid, the rule's effects, the night and its
// consequences, in that order. Needs a ruler.
visit_result night_visit(int pid, const visit_scene& scene);

// The number of the line pid says on the morning after; drawn.
int morning_line(int pid);

}  // namespace actions
