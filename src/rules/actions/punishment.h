#pragma once
// Sentencing a convicted person: what a case record says of its charge, the punishments that fit, why one cannot be
// chosen, and the sentence carried out. The dialog asks and confirms (screens/banquets/punishment.h).
//
// The case: [source, kind, accuser (-1 none), accused, truth flag (1 true), third person (optional)], source 36 a
// category-0 charge judged by the ruler, 37 category 1 by the ruler, 38 category 0 by the heir, 39 category 1 by the
// principal consort. Punishment 0 is a pardon, 1 to 16 the levels of person::punish (14 and 16 never offered).
#include <vector>

#include "world/records.h"

namespace actions {

// What a case record says of its charge.
struct charge {
    const caserecord& c;
    int source() const { return c[0]; }
    int kind() const { return c[1]; }
    int accused() const { return c[3]; }
    bool by_category0() const { return source() == 36 || source() == 38; }
    bool has_third() const { return c.size() >= 6; }
    int third() const { return has_third() ? c[5] : -1; }
    bool grave() const;
    // Category 0 kind 28 and category 1 kind 8 name a third person who shares any punishment but a pardon.
    bool third_shares() const { return has_third() && (by_category0() ? kind() == 28 : kind() == 8); }
};

// Whether a case can be sentenced: five elements or more, a source of 36 to 39, an accused and a third person (when
// named) who are persons.
bool sentence_opens(const caserecord& c);
// The punishments that fit the accused's standing and the charge, in the list's order.
std::vector<int> punishments_offered(const charge& ch);

// Why punishment n cannot be given: an over-mighty accused takes only a pardon; a demotion (2, 3) needs a lower
// post the court can give; a clan punishment (9, 10) stops at an over-mighty relative.
enum class sentence_refusal { none, mighty_accused, no_lower_post, mighty_relative };
sentence_refusal sentence_check(const caserecord& c, int n);

// Carries out punishment n on case c (element 4 becomes n): the third person's share, the dependants who lose the
// accused's favour, the histories 415 or 416, the loyalty of accused, accuser and third person toward the ruler,
// and the punishment itself.
void sentence(caserecord& c, int n);

}  // namespace actions
