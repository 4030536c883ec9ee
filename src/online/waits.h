#pragma once
// The wait icon shown while a request with a wait is under way, and the diagnostic line.
#include <string>

namespace root {

inline bool onloop1 = true;  // false while the wait icon is shown

// Logs "showwaiticon", clears onloop1 and shows "waiticon" of the main canvas (when the scene is there). There
// is one icon: shown twice and hidden once, it is hidden.
void showwaiticon();
// Sets onloop1, logs "diswaiticon" and hides "waiticon".
void diswaiticon();
// Appends text to the diagnostic line ("errtext" of the main canvas, shown with it), without a separator.
void showtip1(const std::string& text);

}  // namespace root
