/*
 * Puts proposals into dns::pros, brings foreign envoys to court and tests governors' loyalty. The
 * functions work directly on the shared world state, so a proposal or envoy made here is visible
 * to the next check in the same month. Callers must look for duplicates themselves, since none are
 * refused here.
 */
#include "turn/proposal_registration.h"

#include <memory>
#include <string>

#include "platform/random.h"
#include "rules/world/persons.h"
#include "world/dns.h"
#include "world/events.h"
#include "world/holders.h"
#include "world/proposal.h"

namespace root {

int addpro(int pid, const std::vector<int>& content, int time) {
    auto made = std::make_shared<pro>();
    made->id = free_pro_id();
    made->content = content;
    made->pid = pid;
    made->time = time;
    dns::pros.set(made->id, made);

    person& proposer = dns::person_at(pid);
    std::vector<int> record{45, proposer.rejobint(false), pid};
    // The content follows the proposer, so {8, 3, 500} is recorded as 45, the post, pid, 8, 3,
    // 500.
    record.insert(record.end(), content.begin(), content.end());
    proposer.addhistory(record);
    return made->id;
}

int getenvoy(int k) {
    const int court = k * 10 + 81;
    const int kept = dns::ints["kingdom" + std::to_string(k) + "t4"];
    int envoy = -1;
    for (int rank : {court, k * 10 + 86}) {
        const auto* holders = dns::pjobp.find(rank);
        if (!holders) continue;
        for (int c : *holders) {
            if (!dns::checklive(c) || c == kept) continue;
            const person& p = dns::person_at(c);
            if (p.age() >= 18 && p.pjob() == court && p.sex() == 3) {
                envoy = c;
                break;
            }
        }
        if (envoy != -1) break;
    }
    if (envoy == -1) {
        const int age = platform::rand_range(18, 40);
        envoy = dns::creatperson(3, k + 8, age);
        person& made = dns::person_at(envoy);
        made.pjob(k * 10 + 86);
        made.addhistory({made.pjob() < 90 ? 5 : 7});
    }
    // Realm proposals bring no further envoy from k while this count is above 0.
    dns::ints.set("kingdom" + std::to_string(k) + "onenvoy", 6);

    person& p = dns::person_at(envoy);
    // Written before the rank and place change, so it is made while the envoy still holds the old
    // rank.
    p.addhistory({340, p.rejobint(false), envoy});
    p.pjob(k == 0 ? 82 : 92);
    p.pos(0);
    dns::addevent({23, k, envoy});
    if (person* ruler = dns::find_person(dns::kingid())) ruler->addhistory({341, k, envoy});
    return envoy;
}

bool checkprovt0(int p) {
    const int post = p * 100 + 200;
    if (!dns::jobcontain(post)) return false;
    const person& governor = dns::person_at(dns::rejobp(post));
    // At loyalty 60 only a roll above 90 fails; from 70 upwards no roll can.
    return governor.getloyalty(dns::kingid()) + 30 < platform::rand_range(1, 100);
}

}  // namespace root
