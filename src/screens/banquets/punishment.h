#pragma once
// The punishment dialog "punish" of the main canvas: the sentence of a convicted defendant, a guest who misbehaved
// at a banquet or an attacker at a summons. Its views: the charge "Image/Text" (names are buttons) and the list
// "list/content" of the punishments that fit the accused's standing and the charge, one "punishbt" button "bt<n>"
// each. A choice asks for confirmation (a clan punishment lists the relatives who share it); "gopunish" applies it.
//
// The content: [source, kind, accuser (-1 none), accused, truth flag (1 true), third person (optional)], source 36
// a category-0 charge judged by the ruler, 37 category 1 by the ruler, 38 category 0 by the heir, 39 category 1 by
// the principal consort. Punishment 0 is a pardon, 1 to 16 the levels of person::punish (14 and 16 never offered).
#include <memory>
#include <string>

#include "world/records.h"

namespace root {

// The open dialog's continuation, sent by name once the punishment is applied, then emptied.
inline std::string punishfunc;
// The punishment chosen in the list; -1 none, and again after it is applied.
inline int punishnum = -1;
// The content of the open dialog; its element 4 holds the punishment applied once it is.
inline std::shared_ptr<caserecord> punishcontent;

// Opens the dialog (and clears dns::ongame while it is open). A content it cannot open (fewer than five elements,
// a source outside 36..39, an accused or third person who is no person) or an accused no longer alive opens
// nothing and sends func at once. Otherwise func is sent exactly once, after the confirmed punishment is applied.
void showpunish(std::shared_ptr<caserecord> content, const std::string& func);
// The same for a caller that does not read the content back.
void showpunish(const caserecord& content, const std::string& func);
// "gopunish", the yes of the confirmation: the third person's share, the dependants who lose the accused's
// favour, the histories 415 or 416, the loyalty of accused, accuser and third person, the punishment itself, and
// the continuation; dns::ongame set again.
void gopunish();

// Binds the names of the banquet dialogs and visits ("gopunish", "showmove", "gomain").
void register_banquet_calls();

}  // namespace root
