#pragma once
// Trials: how long a trial lasts, the verdicts of the ruler's court and of a delegate with the judges' leanings,
// and a trial quashed by an over-mighty official.
#include "world/records.h"

namespace dns {

// Months until the verdict of a new trial of applytype type (0 or 1) and kind content0, at the justice
// department's efficiency.
int judgetime(int type, int content0);
// The same for a base length of v months at efficiency e: (2 - e) x v truncated, at least 1.
int trial_months(int v, float e);
// The verdict of the ruler's court on a trial of list 0 or 1 (type): true means convicted. The head of justice
// may take the trial over against the department's cooperation; otherwise the facts are found with the
// department's efficiency.
bool judge(int type, const caserecord& content);
// The court's finding on the facts at efficiency e: the truth of the charge when a draw falls below e, else its
// opposite.
bool verdict_on_facts(const caserecord& content, float e);
// Judge id's leaning on a trial: 1 for the accuser, 0 for the accused, -1 none. For type 0 or 1 (the head of
// justice on a trial the ruler accepted) the parties' loyalty toward the judge follows the leaning; types 2 and 3
// (a delegate) weigh the parties without a grave charge's rule and change nothing.
int getnpcjudge(int id, int type, const caserecord& content);
// The verdict of the delegate (the heir for list 2, the principal consort for list 3), written into the parties'
// histories: true means convicted.
bool npcjudge(int type, const caserecord& content);
// Over-mighty official bahuid quashes the trial at index p of dns::cases[i]: record 679 to the official, the
// accused, the accuser and the third person when there is one; the trial leaves its list.
void bahudestorycase(int bahuid, int i, int p);

}  // namespace dns
