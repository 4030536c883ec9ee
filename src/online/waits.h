#pragma once
// The wait icon shown while a request with a wait is under way.
namespace root {

inline bool onloop1 = true;  // false while the wait icon is shown

// Logs "showwaiticon", clears onloop1 and shows "waiticon" of the main canvas (when the scene is there).
void showwaiticon();
// Sets onloop1, logs "diswaiticon" and hides "waiticon".
void diswaiticon();

}  // namespace root
