#pragma once
// Trials: the verdicts of the ruler's court and of a delegate, and a trial quashed by an over-mighty official.
#include "world/records.h"

namespace dns {

// The verdict of the ruler's court on a trial of list 0 or 1: true means convicted.
bool judge(int type, const caserecord& content);
// The verdict of the delegate (the heir for list 2, the principal consort for list 3): true means convicted.
bool npcjudge(int type, const caserecord& content);
// Over-mighty official bahuid quashes the trial at index p of dns::cases[i]: record 679 to the official, the
// accused, the accuser and the third person when there is one; the trial leaves its list.
void bahudestorycase(int bahuid, int i, int p);

}  // namespace dns
