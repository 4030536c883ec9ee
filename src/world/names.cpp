/*
 * Turns ids, places and numbers from the world state into display text, mostly by building a key
 * and looking its text up in af, with the ruler's custom names and era names taken from helps.
 * Person names go through two private helpers that may correct a stored name index while reading
 * it, so asking for a name can change the person. Dates are put together from the numeral builder,
 * and the kin words at the end share one test of the person's sex code.
 */
#include "world/names.h"

#include <cstdio>

#include "platform/random.h"
#include "world/holders.h"

namespace dns {
namespace {

// The family name; an index past the list is repaired to 0 on the person.
std::string family_name(person& p) {
    // Tested before the index, so a person with the custom house name keeps whatever list index is
    // stored.
    if (p.namels()) return helps["hnamel"];
    if (p.namel() >= static_cast<int>(namel.size())) p.namel(0);
    return checked_at(namel, p.namel(), "family name");
}

// The given name; an index past the list is repaired to a random valid one on the person.
std::string given_name(person& p) {
    // Here namef is a number among the custom names, not a list position, so the range check below
    // must not touch it.
    if (p.namefs()) return helps["hnamef" + std::to_string(p.namef())];
    const auto& names = p.sex() == 3 ? namef3 : namef4;
    // The limit depends on the list chosen by sex code. The drawn index is stored, so later calls
    // give the same name; an empty list offers nothing to draw and leaves the index alone.
    if (p.namef() >= static_cast<int>(names.size()) && !names.empty())
        p.namef(platform::rand_range(0, static_cast<int>(names.size())));
    return checked_at(names, p.namef(), "given name");
}

// Kin words choose their key by this; the keys stay literal at each call so the text-key check sees them.
bool is_sex3(int id) { return person_at(id).sex() == 3; }

}  // namespace

std::string rename(int id) {
    person* p = find_person(id);
    if (!p) return "";
    // A statement of its own fixes the order of the two helpers, which may both write to the
    // person; operands of + have no set order.
    std::string family = family_name(*p);
    return family + given_name(*p);
}

std::string renamel(int id) {
    person* p = find_person(id);
    return p ? family_name(*p) : "";
}

// The ruler's first custom given name is numbered 0 like every other ("hnamef" + 0); nothing writes a bare key.
std::string rep1name() { return helps["hnamel"] + helps["hnamef0"]; }

std::string renamepjob(int id) {
    person* p = find_person(id);
    if (!p) return "";
    return family_name(*p) + af.at("pjob" + std::to_string(p->pjob()));
}

// Counting stops at the first gap: with hnamef0, hnamef1 and hnamef3 the answer is 2, which is
// also the next free number.
int gethnamefnum() {
    int n = 0;
    while (helps.contains("hnamef" + std::to_string(n))) ++n;
    return n;
}

std::string rannamer() {
    const int count = static_cast<int>(soulname.size());
    // The draws are independent, so both halves can be the same part.
    const int a = platform::rand_range(0, count);
    const int b = platform::rand_range(0, count);
    return checked_at(soulname, a, "name part") + checked_at(soulname, b, "name part");
}

std::string repos(int place) {
    if (place == 20) return af.at("kingdom0");
    if (place == 30) return af.at("kingdom1");
    return af.at("province" + std::to_string(place));
}

std::string reposs(int place) {
    // Only 0 to 9 count as provinces here; 12 gives the unknown text, where repos would look up
    // "province12".
    if (place >= 0 && place < 10) return af.at("province" + std::to_string(place));
    if (place == 20) return af.at("kingdom0");
    if (place == 30) return af.at("kingdom1");
    if (place == 40) return af.at("kingdom2");
    return af.at("unknownplace");
}

std::string getyear(int year) {
    if (year < 1) return af.at("pblank3");
    // Era n starts in year ints["dyear" + n] and is named helps["dyear" + n]; eras are numbered without gaps.
    std::string era_name;
    int era_start = 1;
    for (int n = 0; n <= 998; ++n) {
        const std::string key = "dyear" + std::to_string(n);
        // Stopping at the first later start needs eras in ascending order of start. With starts 1
        // and 5, year 7 keeps the second era and becomes its year 3.
        if (!ints.contains(key) || ints[key] > year) break;
        era_start = ints[key];
        era_name = helps[key];
    }
    const int k = year - era_start + 1;
    return era_name + (k == 1 ? af.at("year1") : renum(k)) + af.at("date1") + " ";
}

std::string getmonth(int month) { return renum(month) + af.at("date2") + " "; }

std::string renum(int n) {
    if (n < 1) return "";
    auto digit = [](int d) { return af.at("n" + std::to_string(d)); };
    // Ten to nineteen drop the leading one: 15 is n10 n5, but 110 is n1 n100 n1 n10. Zero digits
    // add no word, so 1005 is n1 n1000 n5.
    if (n >= 10 && n <= 19) return af.at("n10") + (n > 10 ? digit(n - 10) : "");
    std::string text;
    if (n >= 1000) text += digit(n / 1000) + af.at("n1000");
    int rest = n % 1000;
    if (rest >= 100) text += digit(rest / 100) + af.at("n100");
    rest %= 100;
    if (rest >= 10) text += digit(rest / 10) + af.at("n10");
    if (rest % 10 != 0) text += digit(rest % 10);
    return text;
}

std::string sexs(int id) { return af.at("stype" + std::to_string(sex(id))); }
std::string keqi(int id) { return af.at("skeqi" + std::to_string(sex(id))); }

std::string recolors(colour c) {
    char tag[32];
    std::snprintf(tag, sizeof tag, "<color=#%X%X%X%X>", unsigned{c.r}, unsigned{c.g}, unsigned{c.b}, unsigned{c.a});
    return tag;
}

std::string muqin(int id) { return af.at(is_sex3(id) ? "srela6" : "srela7"); }
std::string nver(int id) { return af.at(is_sex3(id) ? "srela14" : "srela15"); }
std::string nvzi(int id) { return af.at(is_sex3(id) ? "snvzi3" : "snvzi4"); }
std::string erxi(int id) { return af.at(is_sex3(id) ? "srela70" : "srela71"); }
// Which sex code takes the lower key number varies from word to word, so a key can't be worked out
// from its neighbours.
std::string sunnv(int id) { return af.at(is_sex3(id) ? "srela21" : "srela20"); }
std::string waisunnv(int id) { return af.at(is_sex3(id) ? "srela23" : "srela22"); }
std::string jiemei(int id) { return af.at(is_sex3(id) ? "srela50" : "srela49"); }
std::string qizi(int id) { return af.at(is_sex3(id) ? "srela17" : "srela12"); }
std::string jimu(int id) { return af.at(is_sex3(id) ? "srela52" : "srela51"); }
std::string jizi(int id) { return af.at(is_sex3(id) ? "srela54" : "srela53"); }
std::string weihunqi(int id) { return af.at(is_sex3(id) ? "srela18" : "srela13"); }
std::string xinniang(int id) { return af.at(is_sex3(id) ? "sbride3" : "sbride4"); }
// Uses the same stype texts as sexs, so rewording one of them changes both.
std::string ta(int id) { return af.at(is_sex3(id) ? "stype3" : "stype4"); }
std::string zi(int id) { return af.at(is_sex3(id) ? "szi3" : "szi4"); }

}  // namespace dns
