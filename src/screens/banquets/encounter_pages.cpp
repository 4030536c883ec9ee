/*
 * Turns the current encounter into story pages, each page a run of text segments. The compose
 * function switches on dns::partyevent and takes what it needs from dns::partype by position, so
 * both must be set together before the call. A person is usually written as a plain title closing
 * one segment, followed by a link piece with the name as its own segment.
 */
#include "screens/banquets/encounter_pages.h"

#include <string>

#include "rules/banquets/visits.h"
#include "shell/text_buttons.h"
#include "world/dns.h"
#include "world/person.h"

namespace root::visit_pages {
namespace {

std::string af(const std::string& key) { return dns::af.at(key); }
std::string title(int id) { return dns::person_at(id).rejobints(false); }
std::string name(int id) { return link_piece(id); }
int who(std::size_t i) { return dns::partype.at(i); }

std::vector<textsegments> spouses(const std::string& opening) {
    const int s = who(0);
    const int cha = dns::person_at(s).cha();
    // Characters 0 and 1 meet the ruler in the garden (background 23); 2 and 3 where the ruler stands.
    const int row = cha >= 0 && cha <= 3 ? cha + 1 : 4;
    // The row picks the whole family of keys: character 1 gives row 2, hence "mevent201",
    // "mevent210" and the garden page "mevent220"; character -1 or 6 gives row 4 and no garden
    // page.
    const std::string n = std::to_string(row);
    std::vector<textsegments> pages{{opening + af("mevent" + n + "01")},
                                    {af("mevent" + n + "10") + title(s), name(s), af("mevent" + n + "11")}};
    if (row <= 2) {
        changebg(23);
        pages.push_back({af("mevent" + n + "20")});
    }
    // A lone spouse fills just entry 0, so the size is checked before entry 1 is read.
    if (dns::partype.size() > 1) {
        const int t = who(1);
        pages.push_back({af("mevent500") + title(t), name(t), af("mevent501"), name(s), af("mevent502")});
    }
    return pages;
}

std::vector<textsegments> birth(const std::string& opening) {
    const int m = who(0);
    // The second entry is no person here but a number that completes keys: 1 reads "pjob13_1" and,
    // if the mother lives, "mevent932_1".
    const std::string s = std::to_string(who(1));
    const std::string child = af("pjob13_" + s);
    std::vector<textsegments> pages{{opening + af("mevent901") + title(m), name(m), af("mevent902")},
                                    {af("mevent910")}};
    if (dns::partyevent == dns::meet_died)
        pages.push_back({af("mevent920"), name(m), af("mevent921") + child + af("mevent922")});
    else
        pages.push_back({af("mevent930"), name(m), af("mevent931") + child + af("mevent932_" + s)});
    return pages;
}

}  // namespace

std::vector<textsegments> compose(int p) {
    const std::string opening = af("mevent000") + af("pal" + std::to_string(p));
    switch (dns::partyevent) {
    case dns::meet_new: return {{opening + af("mevent001")}, {af("mevent010")}};
    case dns::meet_spouses: return spouses(opening);
    case dns::meet_welcome: {
        const int r = who(0);
        return {{opening + af("mevent601")}, {af("mevent610") + title(r), name(r), af("mevent611")}};
    }
    case dns::meet_quarrel: {
        const int a = who(0), b = who(1);
        return {{opening + af("mevent701")},
                {af("mevent710") + title(a), name(a), af("mevent711") + title(b), name(b), af("mevent712")}};
    }
    case dns::meet_strong: {
        const int x = who(0), y = who(1);
        return {{opening + af("mevent801")},
                {af("mevent810") + title(x), name(x), af("mevent811") + title(y), name(y)},
                {af("mevent820"), name(x), af("mevent821"), name(y), af("mevent822")}};
    }
    case dns::meet_birth:
    case dns::meet_died: return birth(opening);
    // Code -1 ends here, and the pager given an empty list goes straight to its outcome.
    default: return {};
    }
}

}  // namespace root::visit_pages
