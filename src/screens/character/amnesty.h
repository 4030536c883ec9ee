#pragma once
// The amnesty lifts a person's punishment: the negative palace rank goes with the office and rank, prestige rises
// and the punished regain loyalty; marriage requests that no longer apply are voided. infoact13 and act10 are
// declared in panel_actions.h and audience_actions.h.
namespace root {

// The amnesty of person id. Needs a ruler.
void amnesty(int id);

}  // namespace root
