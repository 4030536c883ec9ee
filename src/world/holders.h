#pragma once
// The indexes derived from the person registry (live list, places, officials, over-mighty, post and rank
// holders), their rebuilds, and the common questions asked of them: who is the ruler, who holds a post or rank,
// is a person alive and present, what is a person's sex code.
#include "world/dns.h"

namespace dns {

// ---- rebuilds (world/holders.cpp) ----

// Full rebuild of every index from dns::persons. The ruler ends up under post 1 of jobp but in no other index;
// setbahu recomputes the over-mighty marks (every caller passes true).
void cliveperson(bool setbahu);
// Rebuilds jobp from the live list; the ruler stays first under post 1.
void cjobnum();
// Rebuilds pjobp from the live list (ranks 1 to 19 always have a list).
void cpjobnum();
// Rebuilds jobp from the office editor's provisional posts (person::tempjob).
void ctempjobnum();

// ---- holders ----

// The ruler's id, -1 when post 1 is empty.
inline int kingid() {
    const auto* holders = jobp.find(1);
    return holders ? holders->first_or(-1) : -1;
}
// Whether id is the ruler; -1 never is, also while there is no ruler.
inline bool is_ruler(int id) { return id != -1 && id == kingid(); }
// The rulers of the foreign kingdoms 0 and 1 (first holders of ranks 80 and 90), -1 when vacant.
int kingdom0id();
int kingdom1id();
// The commanders of armies 0 and 1 (first holders of posts 2000 and 2100), -1 when vacant.
int army0id();
int army1id();
// Whether post job / rank pjob has at least one holder.
bool jobcontain(int job);
bool pjobcontain(int pjob);
// The first holder of post job / rank pjob, -1 when none.
int rejobp(int job);
int repjobp(int pjob);

// ---- person tests ----

// A living person who is present: known, not departed, not carrying flag 73.
inline bool checklive(int id) { return id >= 1 && present(id); }
// The same, but a departed person who keeps flag 63 counts as present, and flag 73 is not tested.
bool checklive0(int id);
// The person's sex code, 4 for an unknown id.
int sex(int id);

}  // namespace dns
