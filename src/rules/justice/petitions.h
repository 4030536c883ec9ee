#pragma once
// Petitions and court cases: filing, the officials' accusations, and the questions the rules ask of pending trials.
#include "world/records.h"

namespace dns {

// Files content ([kind, filer, subject, params...]) under applytype type with that type's immediate effects: the
// accused's resentment, an over-mighty accuser's punishment or an over-mighty accused's quash (type 0, taken out
// of the list again), a false palace charge's scheming (1), the banquet request's records (2), a gift's money and
// a report's records (4). Nothing happens without a ruler, when for types 0 and 1 filer and subject are one
// person, or when the filer is a living, present child of 9 or less.
void addapply(int type, const applyrecord& content);
// Stages content under type for the next month, with none of the filing's effects; a bad type is ignored.
void addtempapply(int type, const applyrecord& content);
// Files content, or stages it while the ruler attends a banquet (root::onparty).
void fileorstage(int type, const applyrecord& content);
// Gives an official of department 10 the chance to accuse person id1 with an applytype-0 petition of kind type.
void check10apply0(int type, int id1);
// Whether person pid stands accused in a pending trial; with h only grave cases count.
bool checkonls(int pid, bool h);

}  // namespace dns
