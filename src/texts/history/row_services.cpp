/*
 * Connects the names used in wording rows to the dns functions that do the work. Single values
 * such as a title, a sex code or a month text go through thin forwarding functions. Word and list
 * services are looked up by name in two constant tables, and a list service is then run through an
 * adapter that spreads a span of integers over positional arguments. Nothing here changes between
 * calls except what dns itself holds.
 */
#include "texts/history/row_services.h"

#include <array>

#include "rules/justice/apply_texts.h"
#include "rules/world/realm.h"
#include "rules/world/titles.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"

namespace history::services {

// Returns a reference, not a copy, so a caller that keeps the text past a change to the table must
// copy it.
const std::string& text(const std::string& key) { return dns::af.at(key); }
std::string dynasty_name() { return dns::helps["dname"]; }
// Reads the person object, while tolerant_sex passes the bare id to dns::sex. Rows choose between
// them with y and y*, so the two are not interchangeable.
int strict_sex(int id) { return dns::person_at(id).sex(); }
int tolerant_sex(int id) { return dns::sex(id); }
int home_province(int id) { return dns::person_at(id).prov(); }
std::string title(int titlecode, int sex) { return dns::rejobints(titlecode, sex); }
std::string person_title(int id) { return dns::person_at(id).rejobints(false); }
// The value is read from owner about id; swapping the arguments asks for the opposite direction.
int loyalty(int owner, int id) { return dns::person_at(owner).getloyalty(id); }
int love(int owner, int id) { return dns::person_at(owner).getlove(id); }
std::string rank(int pjob, int sex) { return dns::repjob(pjob, sex); }
std::string year_text(int year) { return dns::getyear(year); }
std::string month_text(int month) { return dns::getmonth(month); }

// The array is static, so the returned span stays valid after the call. Its size must match the
// list: a larger number would add empty keys at the end.
std::span<const std::string_view> date_keys() {
    static constexpr std::array<std::string_view, 16> keys{"pblank3", "year1", "date1", "date2", "n1",   "n2",
                                                           "n3",      "n4",    "n5",    "n6",    "n7",   "n8",
                                                           "n9",      "n10",   "n100",  "n1000"};
    return keys;
}

const word_service* find_word_service(std::string_view name) {
    static const word_service words[] = {
        {"repos", dns::repos, {}, true},
        {"reposs", dns::reposs, {}, true},
        {"renamel", dns::renamel, {}, false},
        {"keqi", dns::keqi, {"skeqi3", "skeqi4"}, false},
        {"zi", dns::zi, {"szi3", "szi4"}, false},
        {"qizi", dns::qizi, {"srela17", "srela12"}, false},
        {"ta", dns::ta, {"stype3", "stype4"}, false},
        {"muqin", dns::muqin, {"srela6", "srela7"}, false},
        {"weihunqi", dns::weihunqi, {"srela18", "srela13"}, false},
        {"nver", dns::nver, {"srela14", "srela15"}, false},
        {"nvzi", dns::nvzi, {"snvzi3", "snvzi4"}, false},
        {"jizi", dns::jizi, {"srela54", "srela53"}, false},
        {"jimu", dns::jimu, {"srela52", "srela51"}, false},
        {"jiemei", dns::jiemei, {"srela50", "srela49"}, false},
        {"sunnv", dns::sunnv, {"srela21", "srela20"}, false},
        {"waisunnv", dns::waisunnv, {"srela23", "srela22"}, false},
        {"xinniang", dns::xinniang, {"sbride3", "sbride4"}, false},
        {"erxi", dns::erxi, {"srela70", "srela71"}, false},
    };
    // Names must match whole, so "repos" does not find "reposs".
    for (const word_service& w : words)
        if (w.name == name) return &w;
    return nullptr;
}

namespace {

// Indexing a span checks no bounds, so the caller must supply at least the argument count given
// for the service in the table below, here three.
std::optional<textsegments> repros(std::span<const int> a) { return dns::repros(a[0], a[1], a[2]); }
std::optional<textsegments> reapply2s(std::span<const int> a) { return dns::reapply2s(a[0], a[1], a[2]); }
// Written with all ten values in the wording rows; the last two are not read.
std::optional<textsegments> reapplys2(std::span<const int> a) {
    return dns::reapplys2(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
}
std::optional<textsegments> reapply0s(std::span<const int> a) {
    return dns::reapply0s(a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
}

}  // namespace

// The number after the name is the argument count, and the binary mask marks arguments from the
// lowest bit up: 0b11 means a[0] and a[1], 0b1 only a[0]. Changing an adapter's parameters means
// changing both.
const list_service* find_list_service(std::string_view name) {
    // key_args: the decree kind and its first value; the category and kind of a petition; the banquet kind.
    static const list_service lists[] = {
        {"repros", 3, 0b11, repros},
        {"reapply2s", 3, 0b1, reapply2s},
        {"reapplys2", 10, 0b11, reapplys2},
        {"reapply0s", 7, 0b1, reapply0s},
    };
    for (const list_service& l : lists)
        if (l.name == name) return &l;
    return nullptr;
}

}  // namespace history::services
