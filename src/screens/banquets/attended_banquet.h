#pragma once
// The banquet the ruler attends: opening it with its incident. The screen and its steps are in banquet_hall.h
// (the steps' rule in rules/banquets/attending.h), the pages of what a step told in step_events.h, the event
// pages and the date in event_pages.h, leaving in leaving.h.
#include <vector>

#include "rules/banquets/step_events.h"
#include "world/records.h"

namespace root {

// The guest of the last banquet date; -1 until one approached.
inline int partydateid = -1;

// Opens the banquet of content ([kind, host (-1 the court), persons...]) with the ruler attending: the guests at
// place 0, the music, the incident drawn for the kind, then the screen (showparty0).
void showparty(const applyrecord& content);

}  // namespace root
