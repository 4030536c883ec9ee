/*
 * Carries out the ruler's gifts and rebukes, on infoid from the panel with a tip for answer and on
 * tofaceid from the audience with a spoken line. Each action changes the record through the rules
 * first and refreshes afterwards, so that buttons and figures are drawn from the new state.
 */
#include "rules/actions/gifts.h"
#include "screens/character/audience.h"
#include "screens/character/audience_actions.h"
#include "screens/character/audience_lines.h"
#include "screens/character/info_panel.h"
#include "screens/character/panel_actions.h"
#include "shell/dialogs.h"
#include "shell/resources.h"
#include "world/dns.h"
#include "world/names.h"
#include "world/person_marks.h"

namespace root {
namespace {

// A null refusal lets the gift go on; otherwise its text key is shown as a tip and the caller has
// only to stop.
bool has_money_for_gift() {
    const char* refusal = actions::gift_refusal(money());
    if (!refusal) return true;
    showtip(dns::af.at(refusal), "");
    return false;
}

}  // namespace

void infoact1() {
    if (!has_money_for_gift()) return;
    const int pid = infoid;
    const bool birth_month = actions::gift(pid);
    showtip(dns::rename(pid) + dns::af.at(birth_month ? "infoact1t0" : "infoact1t"), "");
    refreshinfoactbt(true);
    refreshinfopreandeff();
}

void infoact2() {
    const int pid = infoid;
    actions::rebuke(pid);
    showtip(dns::rename(pid) + dns::af.at("infoact2t"), "");
    refreshinfoactbt(true);
    refreshinfopreandeff();
    refreshinfogroup3();
}

void act3() {
    if (!has_money_for_gift()) return;
    actions::gift(tofaceid);
    showtofacetalk(audience_lines::line(actions::gift_answer(tofaceid)));
    refreshtofacebt();
}

void act4() {
    actions::rebuke(tofaceid);
    showtofacetalk(audience_lines::line(actions::rebuke_answer(tofaceid)));
    refreshtofacebt();
}

}  // namespace root
