#pragma once
// The personal log of the panel's person ("infolog" under the main canvas): the history records a page a year, or
// for the ruler a page a month, the pages in a ring, each drawn in batches as the reader scrolls to its end. The
// ruler may show the records of loyalty rising and falling (types 16 and 17) that are hidden otherwise. Slots too
// short to tell their year, month and type are passed over.
#include <deque>

#include "world/records.h"

namespace root {

inline int infologyear = 1;   // the year of the page shown
inline int infologmonth = 1;  // its month (the ruler's pages)
inline bool hlolog = true;    // the loyalty records stay hidden
// The records of the page not drawn yet, oldest first; each page build replaces it.
inline std::deque<historyrecord> hislist;

// The year pages of infoid, opened on the year of the last record (declared with the panel's actions).
void showinfohistory();
// The ruler's month pages, opened on the month of the last record.
void showinfohistoryking();
// Builds the year page of infologyear.
void showinfolog();
// Builds the month page of infologyear and infologmonth.
void showinfologking();
// Draws the first batch of the page just built and scrolls the list to its top.
void sethisbts();
// Draws the next batch (at most dns::infonum entries); the list's fitter asks for it at the end of the list.
void show10history();
// Composes record into an entry at the end of the list; a record the composer cannot tell leaves none.
void addinfohistory(const historyrecord& record);

}  // namespace root
