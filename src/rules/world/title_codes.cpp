// Title codes of persons (titlecode ranges):
//   1 .. 9999                 the office itself
//   10000 + p, 12000 + p      palace, clan or foreign-court rank p; 12000 + p for the punished ranks -1, -2
//   20000 + 1000 g + r        rank r on ladder g (isgen)
//   30000 + k (k 0 .. 109)    kin word "fjob" k
//   30000 + 10 j + d          relative (digit d) of the holder of office j
//   60000 + 1000 g + 10 r + d relative (digit d) of the holder of ladder rank r; g is the titled person's isgen
// Relation digit d, said of the titled person: 0 spouse, 1 or 2 parent (2 when of sex code 4), 3 or 4 child
// (its sex code).
#include <array>

#include "rules/world/titles.h"
#include "world/dns.h"
#include "world/holders.h"

namespace {

// A child's palace rank (first table) and the kin word its parent takes (second table, + 1 for sex code 4).
constexpr std::array<int, 12> child_pjob{7, 8, 1, 10, 12, 14, 2, 3, 4, 5, 16, 19};
constexpr std::array<int, 12> child_kinword{12, 14, 0, 16, 18, 20, 2, 4, 6, 8, 22, 10};

int sex4(const person& p) { return p.sex() == 4 ? 1 : 0; }

// The present person under id with a ladder rank, or nullptr.
const person* ranked(int id) {
    const person* p = dns::find_person(id);
    return p && p->jobl() >= 1 ? p : nullptr;
}

// The kin word from the child tables, -1 when no child qualifies. The highest table entry at which some child
// qualifies decides; a child holding office 2 or 3 qualifies at every entry (job3_word for office 3). A child id
// missing from the registry is bad data.
int child_table_word(const person& s, int job3_word) {
    int g = -1;
    for (size_t i = 0; i < child_pjob.size(); ++i) {
        for (int c : s.cds) {
            const person& child = dns::person_at(c);
            if (child.pjob() == child_pjob[i]) {
                g = child_kinword[i] + sex4(s);
            } else if (child.job() == 2) {
                g = 12 + sex4(s);
            } else if (child.job() == 3) {
                g = job3_word + sex4(s);
            } else {
                continue;
            }
            break;
        }
    }
    return g;
}

// The child with the smallest ladder rank of 1 or more (the first on a tie), or nullptr.
const person* highest_ranked_child(const person& s) {
    const person* best = nullptr;
    for (int c : s.cds) {
        const person& child = dns::person_at(c);
        if (child.jobl() >= 1 && (!best || child.jobl() < best->jobl())) best = &child;
    }
    return best;
}

}  // namespace

int person::rejobint(bool ontemp) const {
    const int a = ontemp && tempjob() != -1 ? tempjob() : job();
    if (a >= 1) return a;
    // A tentative office replaced a household office of the ruler's family.
    if (job() >= 1 && job() <= 3) return job();
    if (pjob() >= 1) return 10000 + pjob();
    if (pjob() < 0) return 12000 + pjob();
    if (a != -2 && jobl() >= 1) return 20000 + 1000 * isgen() + jobl();

    if (const person* partner = dns::find_person(par()); partner && waitm() < 1) {
        if (partner->job() >= 11) return 30000 + 10 * partner->job();
        if (partner->job() == 0 && partner->jobl() >= 1) return 60000 + 1000 * isgen() + 10 * partner->jobl();
    }

    // Parents: the smaller rank number wins, the father on a tie; a mother who is the ruler is passed over.
    const person* father = ranked(fa());
    const person* mother = mo() != dns::kingid() ? ranked(mo()) : nullptr;
    const person* parent = father && mother ? (mother->jobl() < father->jobl() ? mother : father)
                                            : (father ? father : mother);
    if (parent) {
        if (parent->job() != 0) return 30000 + 10 * parent->job() + sex();
        return 60000 + 1000 * isgen() + 10 * parent->jobl() + sex();
    }

    if (const int g = child_table_word(*this, 54); g != -1) return 30000 + g;

    const person* child = highest_ranked_child(*this);
    if (!child) return 0;
    if (child->job() >= 11) return 30000 + 10 * child->job() + 1 + sex4(*this);
    if (child->job() == 0) return 60000 + 1000 * isgen() + 10 * child->jobl() + 1 + sex4(*this);
    return 0;
}

std::string person::rejobints(bool ontemp) const { return dns::rejobints(rejobint(ontemp), sex()); }

std::string person::rejoblints() const {
    return dns::af.at((isgen() == 1 ? "jobg" : "jobb") + std::to_string(jobl()));
}

std::string person::refjobs() const {
    if (const person* partner = ranked(par()); partner && waitm() < 1)
        return partner->rejobints(false) + dns::af.at("fjobs0");

    const person* father = ranked(fa());
    const person* mother = ranked(mo());
    if (const int g = child_table_word(*this, 14); g != -1) return dns::af.at("fjob" + std::to_string(g));

    // Between parents the larger rank number wins (the father on a tie), and so between parent and child.
    const person* child = highest_ranked_child(*this);
    const person* parent = father && mother ? (mother->jobl() > father->jobl() ? mother : father)
                                            : (father ? father : mother);
    if (!child && !parent) return dns::af.at("pblank1");
    if (!child || (parent && parent->jobl() >= child->jobl()))
        return parent->rejobints(false) + dns::af.at(sex() == 4 ? "fjobs4" : "fjobs3");
    return child->rejobints(false) + dns::af.at(sex() == 4 ? "fjobs2" : "fjobs1");
}
