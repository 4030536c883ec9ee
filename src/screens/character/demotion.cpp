/*
 * Sends four kinds of post change through one path: a search from the promotion rules prepares the
 * change or refuses it, and tip_or_ask shows the refusal or opens the confirmation. The searches
 * do the choosing; nothing here changes a person directly.
 */
#include "screens/character/demotion.h"

#include "rules/actions/promotion.h"
#include "screens/court/office_change.h"
#include "screens/court/palace_rank_change.h"
#include "shell/dialogs.h"
#include "world/dns.h"

namespace root {
namespace {

// A refused search tells why; a prepared one is confirmed when asked.
void tip_or_ask(const dns::standing_search& search, bool ask) {
    if (search.refusal) {
        showtip(dns::af.at(search.refusal), "");
        return;
    }
    if (!ask) return;
    // The search tells which ladder it prepared, and each has its own confirmation.
    if (search.rank)
        cchangepjob(true);
    else
        cchangejob(true, -1);
}

}  // namespace

void upjob(int pid, bool ask) { tip_or_ask(dns::prepare_promotion(dns::person_at(pid)), ask); }

void downjob(int pid, bool ask, int downnum) {
    tip_or_ask(dns::prepare_demotion(dns::person_at(pid), downnum), ask);
}

// With ask false, success is silent: the post is only prepared, and a tip appears only on refusal.
void tocjob(int pid) { tip_or_ask(dns::place_in_central_post(dns::person_at(pid)), false); }

void topjob(int pid, int prov) { tip_or_ask(dns::place_in_local_post(dns::person_at(pid), prov), false); }

}  // namespace root
