#pragma once
// The world phases of the month, one section per file. Each is a step of root::shownext1 only (turn/month.cpp
// lists them in order); a phase keeps nothing between months beyond the world's stores and queues, and looks
// persons up by id every time. Add your phase in your own file's section.

namespace turn {

// ---- provinces of the month (turn/provinces.cpp) ----
// Provinces 1 to 9: population, troubles, projects.
void provinces_month();

// ---- foreign courts, envoys and missions (turn/foreign_courts.cpp) ----
// Kingdom k's court: spouses, the envoy's stay, missions, treaty expiry.
void foreign_court_month(int k);

// ---- border and war (turn/border_war.cpp) ----
// Kingdom k's army growth, war decisions, raids and the month's battle.
void border_war_month(int k);

// ---- war outcomes and the kingdoms' own war (turn/war_outcomes.cpp) ----
// End of kingdom k's war with the realm and its peace terms; kingdom k's war against the other kingdom.
void war_outcome_month(int k);
// The battle between the two kingdoms and the end of their war.
void kingdoms_war_month();

// ---- armies and rebels (turn/rebels.cpp) ----
// Armies 0 then 1: rebel battles and defeats, risings of commanders.
void armies_month();

// ---- palaces and long projects (turn/palaces.cpp) ----
void palaces_month();

// ---- court proposals (turn/proposals.cpp) ----
// Proposals for provinces, kingdoms, palaces, armies and war, reforms and projects.
void proposals_month();

// ---- heir and principal consort proposals (turn/heir_proposals.cpp) ----
void heir_proposals_month();

// ---- banquets of the month (turn/banquets.cpp) ----
// The seasonal banquets and an official household's spring banquet.
void banquets_month();
// Follow-ups of open banquet incidents.
void banquet_incidents_month();

// ---- petitions of the month (turn/petitions.cpp) ----
void petitions_month();

// ---- trials (turn/trials.cpp) ----
void trial_verdicts_month();
// Protection of the accused and quashing of trials.
void trial_protection_month();

// ---- the ruler's children and the consorts (turn/royal_children.cpp) ----
void estrangement_month();
// Passed-off children exposed.
void passed_off_children_month();

// ---- consorts' schemes (turn/consort_schemes.cpp) ----
void consort_schemes_month();

// ---- ministers and foreign-court ranks (turn/ministers.cpp) ----
void ministers_month();

// ---- department life (turn/departments.cpp) ----
void departments_month();

// ---- army officers (turn/officers.cpp) ----
void officers_month();

// ---- the persons' months (turn/ruler_month.cpp) ----
// person::addday for every id of a copy of dns::liveperson taken now (newborns wait for next month).
void person_month_loop();
// The ruler's birthday, a rebel mentor left, pregnancy ended, recovery, betrothal countdown; its own failure is
// reported as "shownext10_" and does not leave the month.
void ruler_month();

}  // namespace turn
