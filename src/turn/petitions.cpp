// Petitions the court files of its own accord in the month: a rank-11 holder asks a rank for a favourite child,
// the accusing department and the ministers accuse those they dislike or the heir they do not back, and the
// provincial officials ask to come to the year-end feast (and travel when it is granted).
#include <string>
#include <vector>

#include "platform/random.h"
#include "rules/justice/petitions.h"
#include "rules/world/offices.h"
#include "rules/world/palace.h"
#include "shell/resources.h"
#include "turn/month_phases.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/kinship.h"
#include "world/person.h"

namespace turn {
namespace {

// The table must not be empty: no index is valid then and at() throws.
int random_of(const auto& table) { return table.at(static_cast<size_t>(platform::rand_range(0, static_cast<int>(table.size())))); }

void favourite_child_requests() {
    const auto* holders = dns::pjobp.find(11);
    if (holders == nullptr) return;
    // Walks a copy, so the loop does not depend on pjobp staying unchanged while requests are
    // filed.
    const std::vector<int> list = *holders;
    for (int hid : list) {
        if (!dns::checklive(hid)) continue;
        person& holder = dns::person_at(hid);
        if (holder.cds.empty()) continue;
        // One living child already at rank 15 rules out the request, whoever the favourite is. As
        // best starts at 0, a child needs loyalty above 0 to count, and on a tie the first one
        // found stays.
        bool ranked_child = false;
        int favourite = -1;
        int best = 0;
        for (int cid : holder.cds) {
            const person* c = dns::find_person(cid);
            if (c == nullptr || !c->live()) continue;
            if (c->pjob() == 15) ranked_child = true;
            const int lo = holder.getloyalty(cid);
            if (lo > best) {
                favourite = cid;
                best = lo;
            }
        }
        if (ranked_child || favourite == -1) continue;
        // From 90 the child's age does not matter; from 71 to 89 the child must be 18. A favourite
        // at 80 is passed over at 17 and asked for at 18.
        if (best >= 90 || (best >= 71 && dns::person_at(favourite).age() >= 18))
            dns::addapply(3, {3, hid, favourite});
    }
}

bool accusable(const person& t) { return t.jobl() >= 1 && !t.ishougong(); }

void accusing_department() {
    const int king = dns::kingid();
    std::vector<int> accusers = dns::getdepart(10);
    std::erase(accusers, king);
    for (int aid : accusers) {
        if (!(platform::rand01() < 0.1f)) continue;
        person& a = dns::person_at(aid);
        if (a.job() == 136 || a.job() == 137) continue;
        int accused = -1;
        // The accuser's own stored dislikes come first, in map order. Each candidate with a value
        // below 1 gets a 5% draw, and the first to pass every test is taken.
        for (const auto& [tid, stored] : a.loyalty) {
            if (tid == aid || stored >= 1 || tid == king || !dns::checklive(tid)) continue;
            if (dns::person_at(tid).jobl() < 1 || !(platform::rand01() < 0.05f)) continue;
            if (dns::person_at(tid).ishougong()) continue;
            accused = tid;
            break;
        }
        if (accused == -1) {
            // Anyone in the live list may be drawn, the last entry too; an empty list gives nobody.
            if (dns::liveperson.empty()) continue;
            // The fallback draws one person only; if that person is unsuitable, this accuser files
            // nothing this month.
            const int tid = random_of(dns::liveperson);
            if (!dns::checklive(tid) || tid == king) continue;
            const person& t = dns::person_at(tid);
            if (!accusable(t) || a.getloyalty(tid) >= 1) continue;
            accused = tid;
        }
        dns::addapply(0, {random_of(dns::lls), aid, accused, 0});
    }
}

std::vector<int> first_ministers() {
    std::vector<int> m;
    // Vacant posts are skipped, so the list may be shorter than dns::minister, or empty.
    for (int post : dns::minister)
        if (dns::jobcontain(post)) m.push_back(dns::rejobp(post));
    return m;
}

bool accuses_the_heir(person& m, int backed, int heir) {
    // The draw comes last in the chain, so it is spent only when the minister backs someone other
    // than the heir and holds less than 50 loyalty to the heir.
    if (backed == heir || backed == -1 || heir == -1 || m.getloyalty(heir) >= 50 || !(platform::rand01() < 0.05f))
        return false;
    // The backed person must dislike the heir too. With the minister at 40 and the backed one at
    // 25 the accusation goes ahead; at 30 it does not.
    if (dns::person_at(backed).getloyalty(heir) >= 30) return false;
    dns::addapply(0, {random_of(dns::pls), m.id(), heir, 0});
    person& h = dns::person_at(heir);
    // The heir resents both the accuser and the one who would gain by it.
    h.addlo(m.id(), -40, false, true);
    h.addlo(backed, -30, false, true);
    return true;
}

void ministers_accuse() {
    const int king = dns::kingid();
    for (int mid : first_ministers()) {
        person& m = dns::person_at(mid);
        const int backed = m.supportp();
        // The holder of rank 9 is the heir; without one, firstprincess() names the person instead.
        const int heir = dns::pjobcontain(9) ? dns::repjobp(9) : dns::firstprincess();
        // A minister who accuses the heir is done for the month and makes no second accusation.
        if (accuses_the_heir(m, backed, heir)) continue;
        int accused = -1;
        for (const auto& [tid, stored] : m.loyalty) {
            // Needs a stored value of -31 or lower, a far deeper dislike than the accusing
            // department asks for.
            if (stored >= -30 || !dns::checklive(tid) || tid == king) continue;
            const person& t = dns::person_at(tid);
            if (t.ishougong() || t.jobl() < 1 || t.jobl() > 5 || !(platform::rand01() < 0.1f)) continue;
            accused = tid;
            break;
        }
        if (accused == -1) continue;
        person& t = dns::person_at(accused);
        // Holders of these three ranks are charged from dns::pls, the same table used against the
        // heir; others from dns::lls.
        const bool palace_rank = t.pjob() == 9 || t.pjob() == 11 || t.pjob() == 13;
        const int kind = palace_rank ? random_of(dns::pls) : random_of(dns::lls);
        dns::addapply(0, {kind, mid, accused, 0});
        t.addlo(mid, -40, false, true);
    }
}

// Where the holder of a provincial post or command serves.
int post_place(int post) {
    // The two commands do not fit the formula, which would give 18 and 19. Ordinary posts do: 300
    // is place 1 and 1100 is place 9.
    if (post == 2000) return 2;
    if (post == 2100) return 8;
    return post / 100 - 2;
}

// Runs over three months: month 10 files the petitions, month 11 moves the families of flagged
// posts to place 0, and month 12 clears the flag and sends them back. The flag belongs to the post
// and the holder is looked up anew each month, so a successor travels in place of the one who
// asked.
void year_end_feast() {
    const int month = root::month();
    if (month < 10) return;
    const int king = dns::kingid();
    for (int post : dns::localminister) {
        if (!dns::jobcontain(post)) continue;
        const int oid = dns::rejobp(post);
        const std::string flag = "feast" + std::to_string(post);
        if (month == 10) {
            if (!dns::checklive(oid)) continue;
            person& o = dns::person_at(oid);
            // Someone already at place 0 has no need to ask; the others need loyalty of 70 or love
            // of 50 towards the ruler.
            if (o.pos() == 0 || !(o.getloyalty(king) >= 70 || o.getlove(king) >= 50)) continue;
            // The two commands do not ask while the rarmy flag of their own side is up.
            if ((post == 2000 && dns::flags["rarmy0"]) || (post == 2100 && dns::flags["rarmy1"])) continue;
            dns::addapply(3, {0, oid});
        } else if (month == 11) {
            if (dns::flags[flag]) dns::changefamipos(oid, 0, true);
        } else if (dns::flags[flag]) {
            dns::flags.set(flag, false);
            dns::changefamipos(oid, post_place(post), true);
        }
    }
}

}  // namespace

void petitions_month() {
    favourite_child_requests();
    accusing_department();
    ministers_accuse();
    year_end_feast();
}

}  // namespace turn
