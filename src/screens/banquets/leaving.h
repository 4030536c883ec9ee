#pragma once
// Leaving the attended banquet: back to the hall, the guests met for the first time react, the outcome runs, the
// state is cleared and the deaths held back meanwhile are carried out.
namespace root {

// Leaves the banquet. A failing outcome still leaves no banquet running and every held-back death carried out,
// each on its own; the failures are then reported ("leaveparty_" + text).
void leaveparty();

}  // namespace root
