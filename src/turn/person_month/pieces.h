#pragma once
// The pieces of a person's month, one section per file; month_table.cpp puts them in order. Each answers whether
// the month goes on (see month_frame.h).
#include "turn/person_month/month_frame.h"

class person;

namespace person_month {

// ---- the departed (departed.cpp) ----
// Row 1: a departed person comes back to a patron, starts a new life, or (sent away) comes home. Every path ends
// the month.
month_step departed(person& p, month_context& m);
// The household post for a drawn 6 to 8, shifted by the person's traits (a new life in service, a levy).
int servant_post(const person& p, int drawn);

// ---- standing corrections (corrections.cpp) ----
// Row 2: a rebel mentor dropped, a stale pregnancy mark, spouse and clan ranks without their holder, companions,
// foreign-court places, the ruler's partner brought home, and a single beloved.
month_step corrections(person& p, month_context& m);

// ---- growth (growth.cpp) ----
// Row 3: skills grow with youth and the post, prestige with the post, and the young are pulled toward their elders.
month_step growth(person& p, month_context& m);

// ---- birthday (birthday.cpp) ----
// The birthday part, run by the frame in the birth month inside its own guard: the unseen death of a departed
// person nobody continues, retirements, the heir's coming of age, and the birthday visits.
month_step birthday(person& p, month_context& m);

// ---- health (illness.cpp) ----
// Row 4: a gift may cure the illness; the ill may recover.
month_step cure_and_recovery(person& p, month_context& m);
// Row 8, first: a healthy person may fall ill (with the month's deathrate); that ends the month.
month_step falling_ill(person& p, month_context& m);
// Row 8, after the province's troubles: a lasting mark of illness, deaths of illness, old age and frailty.
month_step illness_deaths(person& p, month_context& m);
// Row 11: the months of illness add up; after 30 the illness may kill.
month_step long_illness(person& p, month_context& m);
// The monthly chance of recovery: 0.3, less for the young and the old, more at the capital under policy 20.
double recovery_chance(const person& p);
// Policy 20 (the physicians' decree) is in force.
bool policy20_in_force();

// ---- pregnancy (pregnancy.cpp) ----
// Row 5: the pregnancy advances, is announced in its fourth month, comes to term, or meets its running risks.
month_step pregnancy(person& p, month_context& m);

// ---- province troubles and casualties (troubles.cpp) ----
// Row 8, between falling ill and the deaths: a troubled province, a war front, a province held by rebels.
month_step troubles(person& p, month_context& m);

// ---- betrothal and mourning (betrothal.cpp) ----
// Row 9: the months to a wedding count down, the wedding falls due or waits for both to come of age, a betrothal
// to one gone runs out; mourning counts down.
month_step betrothal(person& p, month_context& m);

// ---- rebels (rebels.cpp) ----
// Row 11: a person who joined the rebels shames parents, children and siblings.
month_step family_shame(person& p, month_context& m);
// Row 12, after the rebels' gate: a march order moves the person to a border province after two months.
month_step march_orders(person& p, month_context& m);

// ---- banquets (banquet.cpp) ----
// Row 13: an influential adult gives a banquet, or asks the ruler's leave for one.
month_step banquet(person& p, month_context& m);

// ---- rebuke (rebuke.cpp) ----
// Row 6: a rebuke by the ruler may become a censor's accusation against the person or an office-holding relative.
month_step rebuke(person& p, month_context& m);

// ---- false identity (false_identity.cpp) ----
// The sent-away person whose homecoming failed its draw: a stranger is made at the family head's place and takes
// the person's record, or the plan fails and the stranger turns against the person. The caller ends the month.
void false_identity(person& p);

// ---- disgrace (disgrace.cpp) ----
// Row 14: a ruler's child asks the ruler once about its mentor and companions; two months after a punishment the
// disgrace reaches the partner, children, parents, siblings and the wider family.
month_step disgrace(person& p, month_context& m);

// ---- birth family (birth_family.cpp) ----
// Row 15: a grown person living apart from a birth parent goes to that family, which takes the person in or not.
month_step birth_family(person& p, month_context& m);

// ---- leaving with a schemer (leaving.cpp) ----
// Row 16: rarely a guileless person leaves with a scheming parent's or spouse's doing; that ends the month.
month_step scheming_relative(person& p, month_context& m);

// ---- whispers (whispers.cpp) ----
// Row 17: one member of the old family may recognise a person living under a new record.
month_step whispers(person& p, month_context& m);

// ---- month values and calamity (calamity.cpp) ----
// Row 18: the month's office department, beloved, family head and close family for the later rows; then, rarely,
// a murder or a misfortune, or a banquet story laid against a great person.
month_step month_values(person& p, month_context& m);

// ---- returns to the old identity (returns.cpp) ----
// Row 19: a memory coming back, or the family head finding one whose old record was sent away or taken by an
// impostor. Either ends the month.
month_step returns(person& p, month_context& m);

// ---- the search for a missing relative (search.cpp) ----
// Row 20: a search (lookinto) finds what the searched record hides, or ends.
month_step search(person& p, month_context& m);

// ---- swapped children set right (swap.cpp) ----
// The searcher s found twin t whose other child w (t's oid) was made apart or exchanged at birth.
void set_swapped_right(person& s, person& t, person& w);

// ---- the old family (old_family.cpp) ----
// Row 21: a loyal member of the old record's family met at the same place hints, searches or recognises.
month_step old_family(person& p, month_context& m);

// ---- false parentage (false_parentage.cpp) ----
// Row 22: a child of false parentage grows fond of a sibling, or quarrels with the counterpart record.
month_step false_parentage(person& p, month_context& m);

// ---- protégés and patrons (patrons.cpp) ----
// Row 23: fixes the month's sibling list; a protégé is placed or won over, a patron changed or helped.
month_step patrons(person& p, month_context& m);

// ---- the romance stage (romance.cpp, courtship.cpp, consent.cpp, matchmaking.cpp) ----
// Row 24: a partner gone cold, far above, or displaced by another beloved; then, for one free to marry, courting
// the month's beloved or being matched by the family head; then a married couple living apart grows estranged.
// An elopement ends the month.
month_step romance(person& p, month_context& m);
// What the courtship reads of the beloved's side, taken once when it starts: the beloved's family head and the
// beloved's own beloved.
struct courtship_view {
    int beloved;
    int beloved_head;
    int beloveds_beloved;
};
// The obstacles of a courtship of the month's beloved (alive, not the ruler, 18 or older); the first that applies
// decides. Ends the month on an elopement; with no obstacle, consent follows.
month_step courtship(person& p, month_context& m);
// Consent: love returned, a child of the ruler, or the two family heads settling (or not) the match.
void consent(person& p, month_context& m, const courtship_view& v);
// The family head matches the person with the most influential free candidate of the families it trusts.
void matchmaking(person& p, month_context& m);

// ---- places and moves (places.cpp) ----
// Row 25: places by rank; a person free to move follows the partner, the beloved or a parent (ends the month),
// or goes back to the capital.
month_step places_and_moves(person& p, month_context& m);

// ---- rebels and levies (levies.cpp) ----
// Row 26: a rebel sounds out the family, the rebel armies levy commoners with their kin, a household post for a
// low-born youth, the mark of a foreign-court lady.
month_step rebel_levies(person& p, month_context& m);

// ---- a past life (past_life.cpp) ----
// Row 27: a meeting with someone bound to the person's past life.
month_step past_life(person& p, month_context& m);

// ---- mentors and pupils (pupils.cpp) ----
// Row 28: the ruler's child asks for a mentor and a companion; the most gifted pupil; being taught.
month_step mentor_requests_and_pupils(person& p, month_context& m);

// ---- companions and fellow pupils (companions.cpp) ----
// Row 29: time with a companion, a fellow pupil as friend or rival, finding a mentor.
month_step companions_and_mentors(person& p, month_context& m);

// ---- a false parent (false_parent.cpp) ----
// Row 30: a legal parent who is not the birth parent grows suspicious; the truth may come out (an official's
// accusation, or the family's outcome, which ends the month).
month_step false_parent(person& p, month_context& m);

// ---- a chance acquaintance (acquaintance.cpp) ----
// Row 31: a grown person meets a neighbour, or a newcomer the world provides, at the same place.
month_step acquaintance(person& p, month_context& m);

// ---- the loved list (loved_list.cpp) ----
// Row 32: the month's loved list (stored love 70+, living, never the ruler) into the context, and the break with a
// foreign beloved while that kingdom is at war.
month_step loved_list(person& p, month_context& m);
// Fixes the loved list of p in m.
void fix_loved(person& p, month_context& m);

// ---- a lover's month (lovers.cpp) ----
// Row 33: one beloved of the loved list met in secret, openly or from afar, and the reactions around them.
month_step lovers_month(person& p, month_context& m);

// ---- a cooling betrothal and a rival (rival.cpp) ----
// Row 34: a betrothed person cools toward an indifferent partner; a quarrel with a rival draws the families in.
month_step betrothal_and_rival(person& p, month_context& m);

// ---- friends (friends.cpp) ----
// Row 35: a young unmarried person spends the month with a loved one or a loyal friend.
month_step friends(person& p, month_context& m);

// ---- the household (household.cpp) ----
// Row 36: stepchildren, a favoured servant, the circle of a punished person, help for the disgraced.
month_step household(person& p, month_context& m);

// ---- siblings and elders (elders.cpp) ----
// Row 37: an unmarried youth quarrels with a sibling or cousin, or shares a scene with a caring elder.
month_step siblings_and_elders(person& p, month_context& m);

// ---- lost parents, the partner and the in-laws (in_laws.cpp) ----
// Row 38: admirers of a lost parent; for a couple living together the in-law's judgement, tenderness, nights
// and a love triangle.
month_step in_laws(person& p, month_context& m);

// ---- the web of loyalty (loyalty_web.cpp) ----
// Row 39: a quarrel with a parent, a jealous sibling or cousin, friends siding with the person. Ends the month.
month_step loyalty_web_and_quarrels(person& p, month_context& m);

}  // namespace person_month
