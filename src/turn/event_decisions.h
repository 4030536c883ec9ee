#pragma once
// The ruler's decisions on queued events, each the answer of its event's dialog: war support, the ruler's
// children and grandchildren at birth and later in life, their naming, banquet suspects. Each reads the event's
// persons from the fields the event screen set (event_screen.h) and goes on with the next event, directly or
// through the naming or punishment dialog it opens.
namespace root {

// Event 60: support kingdom k in its war against the other kingdom, or refuse.
void acceptwarsupport(int k);
void refusewarsupport(int k);
// Events 52 and 53: the punishment of the banquet suspect, or of the pair.
void partyevent0punish();
void partyevents0punish();
// Event 28: the ruler's child takes rank and name; rename01 answers its naming.
void rename0();
void rename01();
// Event 29: a child offered for acknowledgement at birth; acceptchild answers the naming opened by rename1.
void rename1();
void acceptchild();
void refusechild();
// Events 55 and 56 (and acceptgson): a grandchild takes rank and name; rename001 answers its naming.
void rename00();
void rename001();
// Event 48: a grandchild offered at birth.
void acceptgson();
void refusegson();
// Events 57 and 58: a child or grandchild who asks later in life to be acknowledged.
void acceptchild0();
void refusechild0();
void acceptgson0();
void refusegson0();
// The banquet story's tip about a guest who died or left; the birth met on a palace visit.
void partyevents0();
void tofacebirth();

}  // namespace root
