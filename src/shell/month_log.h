#pragma once
// The month log viewer: after each month's save the player reads the history records made during the month for
// the persons followed (starred ones, and unless "filterlog" is "1" the families of officials of ranks 1 to 3 and
// of palace and clan rank holders), ten to a page. In skip mode the pages turn each second and the log closes
// itself. Closing it goes on with root::addday1. Panel "alllog" of the controller's view.
#include <vector>

#include "world/history_log.h"

namespace root {

// The page shown, from 0.
inline int alllogpagenum = 0;

// Filters the month's records (dns::allhistory) and opens the log (named call "showalllog0", sent by the save).
void showalllog0();
// Opens the panel on page 0 with the records of dns::allhistory (the placeholder when there is none).
void showallhistory();
// Shows page alllogpagenum.
void showalllogpage();
// Composes one record into an entry of the list.
void addallhistory(historyview record);

// The month's records worth showing: owners among ids and types not excluded, each taken as a copy with owner 0
// (the persons' own histories keep theirs), repeats of an earlier kept record dropped.
history_log keep_month_records(const std::vector<int>& ids);
// Whether the month log leaves out a history type.
bool month_log_excludes(int type);

// Ends skip mode: the log (when open) and the panels waiting to close themselves stay for the player to read.
void end_skip_mode();
// The stage's first look at a press: in skip mode the press ends it, wherever it lands, and goes no further (a
// dialog that has just opened is not answered by it); true when it did.
bool press_ends_skip();

// Registers "showalllog0" with the name dispatch; the start-up calls it once.
void register_month_log_calls();

}  // namespace root
