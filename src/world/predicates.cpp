// Small questions asked of one person record again and again. They read and never change anything.
#include <algorithm>
#include <array>

#include "world/dns.h"
#include "world/holders.h"
#include "world/person_marks.h"

namespace {

template <size_t N>
bool in_list(const std::array<int, N>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

constexpr std::array<int, 10> foreign_court_ranks{80, 81, 82, 83, 84, 90, 91, 92, 93, 94};
constexpr std::array<int, 6> foreign_court_always{80, 83, 84, 90, 93, 94};
// These ranks count as foreign only while not married to the ruler and (when asked) not at the capital.
constexpr std::array<int, 6> foreign_court_unless_tied{81, 82, 86, 91, 92, 96};
constexpr std::array<int, 4> defect_tags{13, 14, 15, 16};

// Elements 10 to 18 of a face hold the colours of skin, eyes and hair.
constexpr int face_colour_first = 10;

bool face_colours_equal(const facerecord& face, const std::array<int, 9>& colours) {
    for (size_t i = 0; i < colours.size(); ++i)
        if (checked_at(face, face_colour_first + static_cast<long long>(i), "face colour") != colours[i])
            return false;
    return true;
}

}  // namespace

bool person::isforiwithjob() const { return in_list(foreign_court_ranks, pjob()); }

bool person::isfori(bool withpos) const {
    if (in_list(foreign_court_always, pjob())) return true;
    if (!in_list(foreign_court_unless_tied, pjob())) return false;
    if (par() == dns::kingid()) return false;
    if (withpos && pos() == 0) return false;
    return true;
}

bool person::isrebel() const { return pjob() >= 20 && pjob() <= 23; }

bool person::isjian() const { return job() >= 6 && job() <= 8; }

bool person::ishougong() const { return job() == 2 || job() == 3 || in_list(dns::hougongpjob, pjob()); }

bool person::isdefo() const {
    for (int t : defect_tags)
        if (tags.contains(t)) return true;
    return false;
}

bool person::pose(const person& p0) const { return pose0(p0.pos()); }

bool person::pose0(int tpos) const {
    const int p = pos();
    if (tpos == p) return true;
    auto pair_is = [&](int a, int b) { return (p == a && tpos == b) || (p == b && tpos == a); };
    return pair_is(2, 20) || pair_is(8, 30);
}

bool person::isoldthan(int id0) const {
    const person& other = dns::person_at(id0);
    if (other.age() < age()) return true;
    if (age() < other.age()) return false;
    const int m = dns::ints["month"];
    const int bs = birthm();
    const int bo = other.birthm();
    if (bo < bs) {
        if (bs < m || m < bo) return false;
    } else if (bs < bo) {
        if (m < bs || bo < m) return true;
    }
    // The current month lies between the two birth months: the later birth month had its birthday a year ago.
    return bs >= bo;
}

bool person::isgson() const {
    const int king = dns::kingid();
    if (fa() != -1 && dns::person_at(fa()).mo() == king) return true;
    if (mo() == -1) return false;
    return dns::person_at(mo()).mo() == king;
}

bool person::isggson() const {
    if (fa() != -1 && dns::person_at(fa()).isgson()) return true;
    return mo() != -1 && dns::person_at(mo()).isgson();
}

bool person::checkforiface() const {
    const int r = pjob();
    if (r >= 80 && r <= 89) return face_colours_equal(dns::personsface.at(id()), dns::foriface0);
    if (r < 90 || r > 99) return true;
    return face_colours_equal(dns::personsface.at(id()), dns::foriface1);
}

int person::getfa() const { return fa0() != -1 ? fa0() : fa(); }

int person::getmo() const { return mo0() != -1 ? mo0() : mo(); }

// Tag 21 and flag 50 mark a false parentage: then the biological parents count.
int person::getfa1() const { return tags.contains(21) || flags.contains(mark::false_parents) ? getfa() : fa(); }

int person::getmo1() const { return tags.contains(21) || flags.contains(mark::false_parents) ? getmo() : mo(); }
