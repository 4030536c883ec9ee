// The consorts' schemes: a scheming consort harms the rival she hates most — health, pregnancy, standing, memory —
// or accuses her falsely; a hostile witness may accuse the schemer in turn.
#include <algorithm>
#include <vector>

#include "platform/random.h"
#include "rules/justice/petitions.h"
#include "rules/world/palace.h"
#include "turn/month_phases.h"
#include "turn/royal_children.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace turn {
namespace {

// The consort S hates most (lowest loyalty, below 0), the first one reaching it; -1 when S hates nobody.
int rival_of(const person& s, const std::vector<int>& w) {
    int rival = -1;
    int lowest = 0;
    for (int id : w) {
        if (id == s.id()) continue;
        const int lo = s.getloyalty(id);
        if (lo < lowest) {
            rival = id;
            lowest = lo;
        }
    }
    return rival;
}

// A random kind in [from, 11) where a 6 counts as 2.
int draw_kind(int from) {
    // The upper bound is exclusive. From 0 the draw covers 0 to 10, from 1 it covers 1 to 11, and
    // since 6 counts as 2, kind 2 comes up twice as often as the others.
    const int k = platform::rand_range(from, from == 0 ? 11 : 12);
    return k == 6 ? 2 : k;
}

void raise_blacknum(person& p, int below) { p.blacknum(p.blacknum() + platform::rand_range(0, below)); }

void record_on(person& r, std::vector<int> tail, int type) {
    // The record opens with the rival's title code and id; tail supplies the values from the third
    // on, such as the 0 or 1 that tells failure from success.
    std::vector<int> rec{type, r.rejobint(false), r.id()};
    rec.insert(rec.end(), tail.begin(), tail.end());
    r.addhistory(rec);
}

void perform(int kind, person& s, person& r, const std::vector<int>& w) {
    switch (kind) {
        case 0: {
            // Tag 2 is looked at first, so it decides when both tags are present.
            const float t = r.tags.contains(2) ? 0.9f : (r.tags.contains(1) ? 0.1f : 0.5f);
            if (platform::rand01() < t) {
                r.addtag(17);
                record_on(r, {1}, 67);
            } else {
                record_on(r, {0}, 67);
            }
            return;
        }
        case 1: {
            // j from 0 to 3 picks the record type 66 to 69. About half the attempts fail; with j =
            // 3 one success in twenty takes the memory instead and writes the value 2, which among
            // these types only 69 has a wording for.
            const int j = platform::rand_range(0, 4);
            if (platform::rand01() < 0.5f) {
                record_on(r, {0}, 66 + j);
            } else if (j == 3 && platform::rand01() < 0.05f) {
                r.lostmemory();
                record_on(r, {2}, 69);
            } else {
                r.addtag(17);
                record_on(r, {1}, 66 + j);
            }
            return;
        }
        case 2:
            // For a pregnant rival the attempt fails with chance 0.6, recorded as type 14 with
            // value 0; the pregnancy ends with 0.2 each under type 14 or 15. Otherwise she is
            // harmed or spared with equal odds.
            if (r.checkpreg(false)) {
                if (platform::rand01() < 0.6f) {
                    record_on(r, {0}, 14);
                    return;
                }
                raise_blacknum(r, 30);
                record_on(r, {1}, platform::rand01() < 0.5f ? 14 : 15);
                r.dispreg(false);
            } else if (platform::rand01() < 0.5f) {
                raise_blacknum(r, 10);
                r.addtag(17);
                record_on(r, {}, 39);
            } else {
                record_on(r, {}, 40);
            }
            return;
        case 3: {
            r.pre(r.pre() - 3.0f);
            raise_blacknum(r, 10);
            // The caller picks kind 3 only when rank 1 is filled and the rival does not hold it,
            // so first names another person.
            const int first = dns::repjobp(1);
            const float d = platform::rand01();
            if (d < 0.25f)
                record_on(r, {first}, 43);
            else if (d < 0.5f)
                record_on(r, {first}, 44);
            else
                record_on(r, {}, d < 0.75f ? 70 : 71);
            return;
        }
        case 4: {
            for (int qid : w)
                if (platform::rand01() < 0.1f) dns::person_at(qid).addlo(r.id(), platform::rand_range(-5, -2), false, false);
            // j runs from 0 to 4, and the stored 3 to 7 are exactly the values type 72 has
            // wordings for.
            const int j = platform::rand_range(0, 5);
            record_on(r, {j + 3}, 72);
            const std::vector<int> told{72, r.rejobint(false), r.id(), j + 3};
            if (person* ruler = dns::find_person(dns::kingid())) ruler->addhistory(told);
            return;
        }
        case 5: {
            r.addtag(17);
            r.addlo(s.id(), -10, false, true);
            raise_blacknum(r, 30);
            const float d = platform::rand01();
            const int type = d < 0.3f ? 73 : (d < 0.7f ? 74 : 76);
            // Written out here because the schemer comes first in these records; record_on would
            // start with the rival.
            r.addhistory({type, s.rejobint(false), s.id(), r.rejobint(false), r.id()});
            return;
        }
        default:  // 7 and 10
            r.addlo(s.id(), -5, false, true);
            raise_blacknum(r, 10);
            return;
    }
}

void false_accusation(person& s, person& r, const std::vector<int>& w) {
    int c = draw_kind(1);
    if ((c == 5 || c == 7 || c == 10) && r.pjob() == 6) c = 4;
    // Without children the draw in case 8 would have no position to pick from.
    if (c == 8 && r.cds.empty()) c = 4;
    // Kinds in hls1 need a loyalty below -10: at -8 such a kind turns into 4, at -11 it stays.
    if (s.getloyalty(r.id()) >= -10 && std::find(dns::hls1.begin(), dns::hls1.end(), c) != dns::hls1.end()) c = 4;
    const int sid = s.id();
    const int rid = r.id();
    switch (c) {
        case 8: {
            const std::vector<int> children(r.cds.begin(), r.cds.end());
            const int child = children.at(static_cast<size_t>(platform::rand_range(0, static_cast<int>(children.size()))));
            const person* ch = dns::find_person(child);
            // The test against -1 keeps a missing value on both sides from counting as a match. If
            // the condition fails, the attempt ends without a petition.
            if (ch != nullptr && ch->mo() == dns::kingid() && ch->mo() != -1) dns::addapply(1, {8, sid, rid, 0, child});
            return;
        }
        case 9: {
            const int l = r.findlove();
            if (l != -1 && l != dns::kingid()) dns::addapply(1, {9, sid, rid, 0, l});
            return;
        }
        case 1:
        case 2:
        case 3:
        case 4: {
            const int q = w.at(static_cast<size_t>(platform::rand_range(0, static_cast<int>(w.size()))));
            if (q != rid) dns::addapply(1, {c, sid, rid, 0, q});
            return;
        }
        case 5:
        case 7:
        case 10:
            for (int q : w) {
                if (!dns::islpjob(dns::person_at(q).pjob(), r.pjob())) continue;
                // Each fitting consort has one chance in five, in list order, and the first hit
                // ends it: with two of them the odds are 0.2, 0.16 and 0.64 for nobody.
                if (platform::rand01() < 0.2f) {
                    dns::addapply(1, {c, sid, rid, 0, q});
                    return;
                }
            }
            return;
        default:
            dns::addapply(1, {11, sid, rid, 0});
            return;
    }
}

// The first consort but the schemer, hostile to her, who notices the harm accuses her truly.
void witness(int kind, const person& s, const person& r, const std::vector<int>& w) {
    // A hostile rival notices with chance 1 - 0.5 x 0.95 = 0.525, other hostile consorts with
    // 0.05. At most one petition results, and its fourth value is 1 where false_accusation puts 0.
    for (int qid : w) {
        if (qid == s.id() || dns::person_at(qid).getloyalty(s.id()) >= 0) continue;
        const bool noticed =
            qid == r.id() ? (platform::rand01() < 0.5f || platform::rand01() < 0.05f) : platform::rand01() < 0.05f;
        if (!noticed) continue;
        dns::addapply(1, {kind, qid, s.id(), 1, r.id()});
        return;
    }
}

}  // namespace

void consort_schemes_month() {
    const std::vector<int>& w = month_consorts();
    for (int sid : w) {
        person& s = dns::person_at(sid);
        // blacknum is divided by ten in whole numbers and read as per cent: 257 gives 25, and
        // below 10 there is no scheme. As perform can raise a rival's blacknum, one whose turn
        // comes later this month already acts on the new value.
        if (!(platform::rand01() * 100.0f < static_cast<float>(s.blacknum() / 10))) continue;
        const int rid = rival_of(s, w);
        if (rid == -1) continue;
        person& r = dns::person_at(rid);
        const bool outranked = dns::islpjob(s.pjob(), r.pjob());
        const int k = draw_kind(0);
        int kind = k;
        // 11 means a false accusation. It replaces 3 when the rival holds rank 1 or nobody does,
        // 5, 7 and 10 when outranked is true, and 8 and 9 in every case.
        if (k == 3)
            kind = (r.pjob() == 1 || !dns::pjobcontain(1)) ? 11 : 3;
        else if (k == 5 || k == 7 || k == 10)
            kind = outranked ? 11 : k;
        else if (k == 8 || k == 9)
            kind = 11;
        if (kind == 11) {
            false_accusation(s, r, w);
            continue;
        }
        // The harm must come before the witness: it can lower the rival's loyalty toward the
        // schemer, by 10 in kind 5, and so turn her into one. A false accusation skips both steps.
        perform(kind, s, r, w);
        witness(kind, s, r, w);
    }
}

}  // namespace turn
