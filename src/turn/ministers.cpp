// The ministers of the month: a foreign prince held at court courts the minister most loyal to him, and ministers
// warm or cool toward a colleague.
#include <vector>

#include "platform/random.h"
#include "turn/colleagues.h"
#include "turn/month_phases.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"

namespace turn {
namespace {

// Only posts numbered below 300 count. The jobcontain test comes before at(), which would throw
// for a post without an entry.
std::vector<int> central_ministers() {
    std::vector<int> m;
    for (int job : dns::minister) {
        if (job >= 300 || !dns::jobcontain(job)) continue;
        for (int id : dns::jobp.at(job)) m.push_back(id);
    }
    return m;
}

void foreign_princes(const std::vector<int>& m) {
    for (int rank : {85, 95}) {
        if (!dns::pjobcontain(rank)) continue;
        // A copy, so the loop does not depend on the index while records and feelings are written.
        const std::vector<int> holders = dns::pjobp.at(rank);
        for (int pid : holders) {
            if (!dns::checklive(pid)) continue;
            person& p = dns::person_at(pid);
            if (p.sex() != 3 || p.pos() != 0 || !(platform::rand01() < 0.2f)) continue;
            int best = -1;
            // Starting at -1 lets a loyalty of 0 qualify. On equal values the earlier minister
            // stays, and best remains -1 when no living minister qualifies.
            int best_value = -1;
            for (int id : m) {
                if (!dns::checklive(id)) continue;
                const int v = dns::person_at(id).getloyalty(pid);
                if (v > best_value) {
                    best = id;
                    best_value = v;
                }
            }
            if (best == -1) continue;
            person& o = dns::person_at(best);
            const int n = platform::rand_range(2, 7);
            std::vector<int> record = pair_record(676, p, o);
            // This number goes into the record only; the change of feeling below has its own draw.
            record.push_back(n);
            write_on(record, p, o);
            gains(o, pid, platform::rand_range(1, 10));
        }
    }
}

void ministers_together(const std::vector<int>& m) {
    for (int aid : m) {
        if (!dns::checklive(aid) || !(platform::rand01() < 0.1f)) continue;
        const int bid = random_member(m);
        // A draw of the minister himself or of someone dead is dropped, not repeated, so fewer
        // than one in ten may act.
        if (!dns::checklive(bid) || bid == aid) continue;
        person& a = dns::person_at(aid);
        person& b = dns::person_at(bid);
        const int lo = a.getloyalty(bid);
        int type = 752;  // warmer: +5
        // Family or a loyalty of 40 and more is always warm, and below 10 always cool. From 10 to
        // 39 it is even: a loyalty of 25 gives 751 on a draw of 0.3 and 752 on 0.7.
        if (contains(a.getsfami(), bid) || lo >= 40)
            type = 752;
        else if (lo < 10)
            type = 750;
        else if (platform::rand01() < 0.5f)
            type = 751;
        write_on(pair_record(type, a, b), a, b);
        // The type was chosen by a's loyalty to b, but the change is applied to b, with a as its
        // object.
        gains(b, aid, type == 752 ? 5 : -5);
    }
}

}  // namespace

void ministers_month() {
    const std::vector<int> m = central_ministers();
    foreign_princes(m);
    ministers_together(m);
}

}  // namespace turn
