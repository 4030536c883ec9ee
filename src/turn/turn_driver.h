#pragma once
// The spine of one turn: settles what the ending month left open, rolls for the ruler's death, runs the world
// month, advances the calendar and starts the month flow.
namespace root {

// Runs once per confirmed next month (also in skip mode) and again after a succession, for the new ruler.
void shownext();

}  // namespace root
