#pragma once
// Leaving the attended banquet: back to the hall, the guests met for the first time react, the outcome runs, the
// state is cleared and the deaths held back meanwhile are carried out.
namespace root {

// Leaves the banquet: the hall closed, the main screen shown, then the banquet's leaving
// (banquet::leave_attended). A failure still leaves no banquet running; it is reported ("leaveparty_" + text).
void leaveparty();

}  // namespace root
