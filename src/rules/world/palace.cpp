// Palace ranks as a whole: spouse ranks, the ruler's daughters and consorts, consort promotions, the foreign
// courts' general and throne, and household servants and attendants.
#include "rules/world/palace.h"

#include <algorithm>
#include <array>

#include "platform/random.h"
#include "rules/world/persons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"

namespace {

// Ranks a spouse or child keeps when a foreign throne passes to its family.
constexpr std::array<int, 19> kept_on_new_throne{1,  2,  3,  4,  5,  6,  9,  10, 11, 12,
                                                 13, 14, 15, 16, 19, 20, 21, 83, 93};

template <typename Table>
int index_in(const Table& table, int value) {
    const auto it = std::find(table.begin(), table.end(), value);
    return it == table.end() ? -1 : static_cast<int>(it - table.begin());
}

bool kept_rank(int pjob) { return index_in(kept_on_new_throne, pjob) != -1; }

// A history record of type 5 marks a native courtier, 7 one of the second kingdom.
void courtier_record(person& p) { p.addhistory({p.pjob() >= 90 ? 7 : 5}); }

// The new standing at a foreign court: rank, no post or ladder rank, the court's place.
void take_court_rank(person& p, int pjob, int place) {
    // Recorded before the setters run, so that the title in the entry is the old one.
    p.addhistory({417, p.rejobint(false), p.id(), pjob});
    p.pjob(pjob);
    p.pos(place);
    p.job(0);
    p.jobl(0);
    p.isgen(0);
}

// A new man of the foreign court, born at rank first_rank (which names him native or of the second kingdom) and
// raised to pjob at place. Listed alive at once, so the rank rebuild that follows finds him and no second one is
// made this month.
void new_foreign_courtier(int pjob, int first_rank, int place) {
    const int id = dns::creatperson(3, pjob / 10, platform::rand_range(15, 40));
    person& p = dns::person_at(id);
    // The order counts: courtier_record reads this first rank, and the next entry takes its title
    // from it, before the final rank is set. For pjob 83 the first rank from changepjob83 is 86,
    // which gives record 5; for 93 it is 96, which gives 7.
    p.pjob(first_rank);
    courtier_record(p);
    p.addhistory({417, p.rejobint(false), id, pjob});
    p.pjob(pjob);
    p.pos(place);
    dns::liveperson.push_back(id);
}

bool free_of_service_tags(const person& p) { return !p.tags.contains(17) && !p.tags.contains(18); }

// Ends a partner link on both sides after the ruler's divorce from a foreign ruler's heir.
void unlink_partners(person& a, person& b) {
    // Each side is tested on its own, so a link that is already gone or points to another person
    // is left alone.
    if (a.par() == b.id()) a.unlink_partner();
    if (b.par() == a.id()) b.unlink_partner();
}

}  // namespace

namespace dns {

// marrypjob0 and marrypjob1 are parallel: the spouse of a holder at position i of the first gets
// the rank at position i of the second. Ranks of the second table are cleared first, so one that
// no partner's rank supports ends at 0. With p0 at position 2 and p1 at position 0, p1 keeps its
// rank and p0 gets marrypjob1[0].
void changemarrypjob(person& p0, person& p1) {
    for (person* p : {&p0, &p1})
        if (index_in(marrypjob1, p->pjob()) != -1) p->pjob(0);

    const int a = index_in(marrypjob0, p0.pjob());
    const int b = index_in(marrypjob0, p1.pjob());
    if (a == -1 && b == -1) return;
    // The one whose rank stands earlier keeps it; on the same rank the more influential one (p0 on a tie).
    bool p0_keeps;
    if (b == -1)
        p0_keeps = true;
    else if (a == -1)
        p0_keeps = false;
    else if (a != b)
        p0_keeps = a < b;
    else
        p0_keeps = p0.eff >= p1.eff;
    if (p0_keeps)
        p1.pjob(marrypjob1[static_cast<size_t>(a)]);
    else
        p0.pjob(marrypjob1[static_cast<size_t>(b)]);
}

std::vector<int> princess() {
    std::vector<int> out;
    for (int c : person_at(kingid()).cds)
        if (checklive(c) && person_at(c).sex() == 4) out.push_back(c);
    return out;
}

std::vector<int> lprincess() {
    std::vector<int> out = princess();
    std::erase_if(out, [](int c) { return person_at(c).age() < 16; });
    return out;
}

int princessnum() { return static_cast<int>(princess().size()); }

int firstprincess() {
    const int king = kingid();
    for (int c : princess()) {
        // Being the ruler's daughter is not enough: her father must be the ruler's present
        // partner, and the first such daughter in the order of cds wins.
        const person* father = find_person(person_at(c).fa());
        if (father && father->par() == king) return c;
    }
    return -1;
}

std::vector<int> getallwife() {
    std::vector<int> out;
    for (int rank : wifepjob) {
        const auto* holders = pjobp.find(rank);
        if (!holders) continue;
        for (int id : *holders) {
            if (!checklive(id)) continue;
            const int job = person_at(id).job();
            if (job != 2 && job != 3) out.push_back(id);
        }
    }
    return out;
}

// Whether pjob1 stands strictly above pjob0. The order is 1, then 2 to 5 as equals, then those
// from 6 up as equals except that 19 is above 6, then 0. So (7, 4) and (6, 19) give true, (2, 3)
// and (7, 8) false.
bool islpjob(int pjob0, int pjob1) {
    if (pjob0 == pjob1) return false;
    if (pjob0 == 0) return pjob1 > 0;
    if (pjob0 >= 1 && pjob1 == 0) return false;
    if (pjob1 == 1) return true;
    if (pjob0 == 1) return false;
    const bool high1 = pjob1 >= 2 && pjob1 <= 5;
    if (pjob0 >= 6 && high1) return true;
    if (pjob0 >= 2 && pjob0 <= 5 && pjob1 > 5) return false;
    if (pjob0 == 19 && pjob1 == 6) return false;
    return pjob0 == 6 && pjob1 == 19;
}

void changepjob83(int pjob) {
    // 83 gives place 20 and 93 gives 30, the same places changeforiking gets from 80 and 90.
    const int place = pjob - 63;
    person* winner = nullptr;
    for (int id : liveperson) {
        if (!checklive(id)) continue;
        person& p = person_at(id);
        const int r = p.pjob();
        if (p.sex() != 3 || (r != pjob - 2 && r != pjob - 1 && r != pjob + 3)) continue;
        if (!winner || p.skill1() > winner->skill1()) winner = &p;
    }
    if (winner) {
        take_court_rank(*winner, pjob, place);
        changefamipos(winner->id(), place, true);
    } else {
        new_foreign_courtier(pjob, pjob + 3, place);
    }
    cpjobnum();
}

// The throne goes to the first fitting child of oldking in the order of cds, else to the most
// influential man of the court's ranks, else to a newly made person. oldking may be null, which
// skips the first step. The ruler is passed over in both searches.
void changeforiking(int pjob, person* oldking) {
    const int king = kingid();
    const int place = pjob - 60;
    person* heir = nullptr;
    if (oldking) {
        for (int c : oldking->cds) {
            if (!checklive(c) || c == king) continue;
            person& p = person_at(c);
            const int r = p.pjob();
            if (p.sex() == 3 && (r == pjob + 1 || r == pjob + 2 || r == pjob + 3 || r == pjob + 6)) {
                heir = &p;
                break;
            }
        }
    }
    if (!heir) {
        // Below any influence from 0 up, so a candidate with none can still win.
        int best = -1;
        for (int id : liveperson) {
            if (!checklive(id) || id == king) continue;
            person& p = person_at(id);
            const int r = p.pjob();
            // For pjob 80 this admits 81, 82, 83, 84 and 86; the search among children leaves out
            // 84, the rank a spouse gets below.
            if (r <= pjob || r > pjob + 6 || r == pjob + 5 || p.sex() != 3) continue;
            if (p.eff > best) {
                best = p.eff;
                heir = &p;
            }
        }
    }

    if (!heir) {
        new_foreign_courtier(pjob, pjob + 6, place);
    } else {
        person& n = *heir;
        person& ruler = person_at(king);
        // Built before the rank changes and used for both, so it holds the old title; parted below
        // is built afterwards and also fixes the partner's id before the link is cut.
        const std::vector<int> record{417, n.rejobint(false), n.id(), pjob};
        n.addhistory(record);
        ruler.addhistory(record);
        n.pjob(pjob);
        n.job(0);
        n.jobl(0);
        n.isgen(0);
        n.pos(place);

        if (checklive(n.par())) {
            person& s = person_at(n.par());
            const std::vector<int> parted{885, n.rejobint(false), n.id(), n.par()};
            if (s.id() == king) {
                // A foreign ruler cannot stay the ruler's partner.
                n.addhistory(parted);
                ruler.addhistory(parted);
                unlink_partners(n, ruler);
            } else if (s.mo() == king || s.pjob() == 11 || s.pjob() == 15) {
                // The ruler's own child and holders of ranks 11 and 15 do not follow to the
                // foreign court; the bond is ended instead.
                n.break_off_with(s, parted);
            } else if (!kept_rank(s.pjob())) {
                s.addhistory({417, s.rejobint(false), s.id(), pjob + 4});
                s.pjob(pjob + 4);
                s.job(0);
                s.jobl(0);
            }
        }
        for (int c : n.cds) {
            if (!checklive(c) || c == king) continue;
            person& child = person_at(c);
            // 83 and 93 are among the kept ranks, so a child already at one of them stays there.
            if (kept_rank(child.pjob())) continue;
            child.addhistory({417, child.rejobint(false), c, pjob + 1});
            child.pjob(pjob + 1);
        }
        changefamipos(n.id(), n.pos(), true);
    }
    cpjobnum();
    cjobnum();
}

std::vector<int> getjob6person(int master, int num) {
    person& m = person_at(master);
    const int pos = m.pos();
    std::vector<int> out;
    for (int e : m.employee)
        if (checklive(e)) {
            const int job = person_at(e).job();
            if (job >= 6 && job <= 8) out.push_back(e);
        }

    if (static_cast<int>(out.size()) < num) {
        const int office = platform::rand_range(6, 9);
        for (int job = 6; job <= 8; ++job) {
            const auto* holders = jobp.find(job);
            if (!holders) continue;
            for (int id : *holders) {
                if (!checklive(id)) continue;
                const person& p = person_at(id);
                if (p.pos() == pos && p.job() == job && p.master() == -1 && free_of_service_tags(p)) out.push_back(id);
            }
        }
        // Half the shortfall to a few spare is made, so the household grows over several calls.
        const int wanted = num + 5;
        int created = 0;
        // Each pass raises the size and created together, so the break comes at half the gap to
        // wanted. With num 10 and nobody found, wanted is 15 and the loop ends after 8, so the
        // caller can get fewer than num; with num 4 and one found it makes 4, and the surplus is
        // cut below.
        while (static_cast<int>(out.size()) < wanted && static_cast<int>(liveperson.size()) < peoplemax) {
            const int id = creatpersonjob(office, pos);
            person& p = person_at(id);
            if (platform::rand01() < 0.2f) {
                p.setmaster(master);
                p.addhistory({501, m.rejobint(false), master});
                p.addlo(master, platform::rand_range(0, 80), false, true);
                if (p.checkfallin(master, false)) p.addlove(master, platform::rand_range(0, 80), false);
            }
            jobp.obtain(office).add(id);
            out.push_back(id);
            ++created;
            if (created >= wanted - static_cast<int>(out.size())) break;
        }
    }

    while (static_cast<int>(out.size()) > num)
        out.erase(out.begin() + platform::rand_range(0, static_cast<int>(out.size())));
    return out;
}

int getjob9person(int id) {
    person& self = person_at(id);
    const int pos = self.pos();
    const auto* holders = jobp.find(9);
    const bool none_held = !holders || holders->empty();
    int eligible = 0;
    // Starts at 0, so a holder for whom self has no positive loyalty cannot win.
    int best = 0;
    int winner = -1;
    if (holders)
        for (int h : *holders) {
            if (!checklive(h)) continue;
            const person& p = person_at(h);
            if (p.pos() != pos || p.job() != 9 || !free_of_service_tags(p)) continue;
            ++eligible;
            const int lo = self.getloyalty(h);
            if (lo > best) {
                best = lo;
                winner = h;
            }
        }

    // A lukewarm best is replaced only while the choice is small: best 30 among 4 makes a new
    // attendant, among 5 the old one stays.
    if (none_held || winner == -1 || (best < 31 && eligible < 5)) {
        winner = creatpersonjob(9, pos);
        jobp.obtain(9).add(winner);
    }
    person& attendant = person_at(winner);
    // Both sides can gain at each call, and self's gain is the figure compared above, which
    // favours the same attendant next time.
    attendant.addlo(id, platform::rand_range(0, 15), false, true);
    self.addlo(winner, platform::rand_range(0, 20), false, true);
    return winner;
}

}  // namespace dns
