#pragma once
// The summons (root::infoact0, declared with the panel's actions): the person of the character panel comes before
// the ruler where the ruler is (the banquet hall, the palace place visited, or the court), as one card on the scene
// "move" of the controller's view, and greets the ruler; a disloyal person may attack instead
// (rules/actions/summons.h). The card's name opens the audience; the leave button goes back to the banquet or to
// the main screen.
namespace root {

// Leaves the summons: back to the banquet while one runs, else to the main screen.
void disinfoact0();

}  // namespace root
