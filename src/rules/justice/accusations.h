#pragma once
// The ruler's decisions on an accusation: refused, tried before the ruler's court, or handed to a delegate (the
// heir for applytype 0, the principal consort for applytype 1). Each writes the decision into the histories of
// those involved and moves their feelings; a trial or a delegation appends a new trial to dns::cases. The record
// itself is never changed: the caller empties its pending entry.
#include "world/records.h"

namespace dns {

// Accusations against officials (applytype 0).
void refuseapply0(const applyrecord& content);
void acceptapply0(const applyrecord& content);
void npcapply0(const applyrecord& content);
// Accusations about family and palace matters (applytype 1); an empty record is refused as nothing.
void refuseapply1(const applyrecord& content);
void acceptapply1(const applyrecord& content);
void npcapply1(const applyrecord& content);

}  // namespace dns
