#pragma once
// The ruler's answers to banquet requests (applytype 2) and court requests (applytype 3). Each writes the
// answer into the histories of those it names and moves their feelings; a grant also does what was asked (a
// feast at court, the inner palace, a betrothal, a clan rank, a release, a household place, an audience, a
// companion, a mentor). The record itself is never changed: the caller empties its pending entry.
#include "world/records.h"

namespace dns {

// Grants a banquet request [kind, host (-1 the court), persons...] before the ruler attends it.
void acceptapply2(const applyrecord& content);
// Grants a court request [kind, filer, by kind...]; kind 7 closes the petitions and summons the filer.
void acceptapply3(const applyrecord& content);
// Refuses a court request; for kinds 5 and 6 a record that cannot be written is logged and the refusal goes on.
void refuseapply3(const applyrecord& content);

}  // namespace dns
