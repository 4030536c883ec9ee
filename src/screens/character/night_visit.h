#pragma once
// The night visit of the audience: the person answers by a long set of rules and either refuses or receives the
// ruler. A visit costs action points, marks the person, stirs the consorts' and admirers' jealousy, may start a
// pregnancy and ends with the click-to-continue and the morning after, which closes the audience. act2 is declared
// in audience_actions.h.
namespace root {

// The action points a visit costs: 1 at a palace place 1 to 5 that is built and not waiting (root::nowpos), else 3.
int visit_cost();
// The morning after (named "act2_0"): the audience closes and the visited person's card says goodbye.
void act2_0();

// Binds "act2_0".
void register_night_visit_calls();

}  // namespace root
