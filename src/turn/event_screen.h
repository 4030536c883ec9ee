#pragma once
// The queued-event screen: after the month's log the events of the month are shown one at a time, first to last,
// each in one dialog; its answer goes on to the next event after a short pause, or through a decision
// (event_decisions.h) that goes on the same way. An empty queue goes on with root::addday2.
namespace root {

// The persons of the event on screen, handed to its decision: the child, its mother or parent, the third person,
// and the banquet suspects. They stay until the next event of a kind that sets them.
inline int tempcid = -1;
inline int tempcid0 = -1;
inline int tempcid1 = -1;
inline int punishid = -1;
inline int punishid1 = -1;

// Takes the first queued event off the queue and shows it; a failing event is reported and skipped.
void showevent();
// The answer of every plain notice: the next event after the pause.
void showevent0();
// Waits 0.1 seconds, then shows the next event.
void showevent1();

}  // namespace root
