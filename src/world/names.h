#pragma once
// Names, places, the reign calendar, numerals, random names and the kin words that follow a person's sex code.
// All read the world; a full name also repairs a name index that no longer fits its list.
#include <string>

#include "world/dns.h"

namespace dns {

// ---- names of persons ----
// Family name followed by given name; "" for an id that is not in dns::persons.
std::string rename(int id);
// Family name only; "" for an id that is not in dns::persons.
std::string renamel(int id);
// The ruler's house name and first custom given name (helps "hnamel" and "hnamef0").
std::string rep1name();
// Family name followed by the rank title of the person's palace rank; "" for an unknown id.
std::string renamepjob(int id);
// The number of custom given names: the first n without a key "hnamef" + n in dns::helps.
int gethnamefnum();
// A random name: two name parts of dns::soulname.
std::string rannamer();

// ---- places ----
// Provinces and the two neighbouring kingdoms (20, 30).
std::string repos(int place);
// As repos, with the third land (40) and the text "unknownplace" for places that exist nowhere.
std::string reposs(int place);

// ---- reign calendar and numerals ----
// Era name, year within the era ("year1" for the first), "date1", a space; "pblank3" for a year below 1.
std::string getyear(int year);
// Numeral of the month, "date2", a space.
std::string getmonth(int month);
// The numeral of n from 1 to 9999 in words; "" for 0 and negative numbers.
std::string renum(int n);

// ---- words by sex code (an unknown id counts as sex code 4 where noted) ----
std::string sexs(int id);  // "stype" + sex code; unknown id: 4
std::string keqi(int id);  // polite address "skeqi" + sex code; unknown id: 4
// Rich-text colour tag "<color=#RGBA>", each channel upper-case hexadecimal without leading zeros.
std::string recolors(colour c);
// Kin words: the first key for sex code 3, the second otherwise. The id must be in dns::persons.
std::string muqin(int id);     // parent: "srela6" / "srela7"
std::string nver(int id);      // child: "srela14" / "srela15"
std::string nvzi(int id);      // "snvzi3" / "snvzi4"
std::string erxi(int id);      // child-in-law: "srela70" / "srela71"
std::string sunnv(int id);     // grandchild: "srela21" / "srela20"
std::string waisunnv(int id);  // daughter's child: "srela23" / "srela22"
std::string jiemei(int id);    // sibling: "srela50" / "srela49"
std::string qizi(int id);      // married partner: "srela17" / "srela12"
std::string jimu(int id);      // step-parent: "srela52" / "srela51"
std::string jizi(int id);      // step-child: "srela54" / "srela53"
std::string weihunqi(int id);  // betrothed: "srela18" / "srela13"
std::string xinniang(int id);  // "sbride3" / "sbride4"
std::string ta(int id);        // pronoun: "stype3" / "stype4"
std::string zi(int id);        // "szi3" / "szi4"

}  // namespace dns
