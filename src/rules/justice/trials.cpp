#include "rules/justice/trials.h"

#include <algorithm>
#include <vector>

#include "platform/error.h"
#include "world/dns.h"
#include "world/person.h"

namespace dns {
namespace {

// The court finds what the accusation truly says: a true accusation convicts, an untrue or unmarked one acquits.
bool truthful_verdict(const caserecord& content) { return content.size() > 4 && content[4] == 1; }

}  // namespace

bool judge(int, const caserecord& content) { return truthful_verdict(content); }

bool npcjudge(int, const caserecord& content) { return truthful_verdict(content); }

void bahudestorycase(int bahuid, int i, int p) {
    auto& list = checked_at(cases, i, "case list");
    const caserecord trial = checked_at(list, p, "case");
    const int accuser = checked_at(trial, 2, "accuser");
    const int accused = checked_at(trial, 3, "accused");
    const int third = trial.size() > 5 ? trial[5] : -1;
    person& official = person_at(bahuid);
    auto title = [](int id) {
        const person* q = find_person(id);
        return q ? q->rejobint(false) : 0;
    };
    const std::vector<int> record{679,          official.rejobint(false), bahuid, i < 2 ? i : i - 2, checked_at(trial, 1, "kind"),
                                  title(accuser), accuser,                  title(accused), accused, title(third), third};
    std::vector<int> told;  // an official quashing its own trial reads the record once
    for (int id : {bahuid, accused, accuser, third}) {
        if (std::find(told.begin(), told.end(), id) != told.end()) continue;
        told.push_back(id);
        if (person* q = find_person(id)) q->addhistory(record);
    }
    list.erase(list.begin() + p);
}

}  // namespace dns
