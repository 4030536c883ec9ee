#include "rules/justice/pending_petitions.h"

#include "platform/error.h"
#include "rules/justice/charges.h"
#include "shell/screen_calls.h"
#include "world/dns.h"
#include "world/holders.h"

namespace dns {

// The purge and the refusal of a request are not built yet: they are recorded with the petition refused.
void clearapplys() { screen_calls::record("clearapplys"); }
void refuseapply3(const applyrecord& content) { screen_calls::record("refuseapply3", content); }

namespace {

template <typename Keep>
ordered_set<int> accused(Keep keep) {
    ordered_set<int> out;
    const int king = kingid();
    for (int list = 0; list < 4; ++list)
        for (const auto& c : cases[list]) {
            const int who = checked_at(c, 3, "trial's accused");
            if (who != king && keep(list, c)) out.add(who);
        }
    return out;
}

}  // namespace

ordered_set<int> getallbesu() {
    return accused([](int, const caserecord&) { return true; });
}

ordered_set<int> getallbesul() {
    return accused([](int list, const caserecord& c) {
        // Lists 0 and 2 hold accusations of officials, 1 and 3 family and palace matters.
        return grave_kind(list % 2, checked_at(c, 1, "trial's kind"));
    });
}

}  // namespace dns
