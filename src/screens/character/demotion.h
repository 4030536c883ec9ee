#pragma once
// Demotion from the character panel: choosing a lower post or rank as a person's tentative post.
namespace root {

// Chooses a lower standing for person pid, downnum levels lower, and stores it as the tentative post; with ask
// the appointment screens confirm it (screens/court/appointments.h).
void downjob(int pid, bool ask, int downnum);

}  // namespace root
