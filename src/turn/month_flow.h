#pragma once
// The month flow after the world month: a chain of links from the calendar back to the main screen, each link
// starting the next at its own end (directly, by a dialog's answer or after the save), so no two run at once.
//   yearly accounts (month 1) -> shownext2 -> save ("addday1") -> month log -> addday1 -> events -> addday2
//   -> examination (every third April under the policy) -> addday3 -> main screen, or the next turn in skip mode
namespace root {

// From the confirmed next month (or a load that resumes the flow) until the flow is back at the main screen: the
// game cannot be saved where it stands meanwhile, only at the month's own save.
inline bool month_flow_running = false;

// ---- yearly accounts (turn/yearly_accounts.cpp) ----
// The income report; its answer "showyearmoney1" pays the income, counts down the tribute received and shows the
// expense report, whose answer "showyearmoney2" pays the expenses, counts down the tribute paid, ends the reign
// of an empty treasury and goes on with shownext2.
void showyearmoney();
void showyearmoney1();
void showyearmoney2();

// ---- birthdays and petitions of favourites (turn/favourites.cpp) ----
// Birthdays, the favourites' gifts, reports and pleas, the purge of stale petitions and the month's save.
void shownext2();

// ---- the links after the save (turn/month_flow.cpp) ----
// Rebuilds the person indexes, refills the action points and shows the queued events. A load resumes here.
void addday1();
// Holds the examination when it is due, else fills the vacant offices.
void addday2();

}  // namespace root
