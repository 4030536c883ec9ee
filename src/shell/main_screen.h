#pragma once
// The main screen's controller state that other screens read.
namespace root {

// Skip mode: the month flow's dialogs close by themselves and the flow runs on to the next month.
inline bool onskip = false;

// Binds the main screen's buttons.
void premain();
// Hides the main-screen groups while a turn runs.
void dismain();
// Shows the main screen of the new month.
void showmain();

}  // namespace root
