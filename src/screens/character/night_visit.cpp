/*
 * Plays a night visit in two steps joined by a click. act2 has the rules decide the outcome and
 * shows the person's line; unless refused, it waits for a click that sends act2_0, which closes
 * the audience and gives the morning line and a tip. tofaceid carries the person between the
 * steps.
 */
#include "screens/character/night_visit.h"

#include <string>

#include "platform/ui/view.h"
#include "rules/actions/night_visit.h"
#include "rules/banquets/banquets.h"
#include "screens/character/audience.h"
#include "screens/character/audience_actions.h"
#include "screens/character/audience_lines.h"
#include "screens/character/wait_click.h"
#include "shell/dialogs.h"
#include "shell/namedcall.h"
#include "shell/resources.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"

namespace root {
namespace {

using namespace audience_lines;

// Line 2087 names the relative the person pleads for.
textsegments spoken(int n, int relation) {
    // With relation 5 the line is ptalk(2087), then srela5, then ptalk2087_1.
    if (n == 2087)
        return {ptalk(n) + dns::af.at("srela" + std::to_string(relation)) + dns::af.at("ptalk2087_1")};
    return line(n);
}

}  // namespace

int visit_cost() { return actions::visit_cost(nowpos); }

void act2() {
    if (tofaceid == -1 || dns::kingid() == -1) return;
    const actions::visit_result r = actions::night_visit(tofaceid, {alone_with(tofaceid), onparty, nowpos});
    if (r.short_of_points) return showtip(dns::af.at("nohp"), "");
    showtofacetalk(spoken(r.line, r.relation));
    if (r.how != actions::visit::refused) {
        if (tutor_fire(230)) tutor_hide(22);
        showwaitclick("act2_0", true);
    }
    // Reached after a refusal too, but not when points are short.
    checkothers();
}

void act2_0() {
    // Copied before the audience closes; the card and its bubble may be absent, and the tip is
    // shown regardless.
    const int id = tofaceid;
    disinfotoface();
    if (!dns::find_person(id)) return;
    if (platform::ui::view* card = card_of(id))
        if (platform::ui::view* bubble = card->find("talk")) showtalk(ptalk(actions::morning_line(id)), *bubble);
    tofaceid = -1;
    const std::string tip = dns::af.at("sleep0") + dns::rename(id) + dns::af.at("sleep1");
    showtip(tip, tutor_fire(23) ? "tutor23" : "");
}

void register_night_visit_calls() {
    register_call("act2_0", [](const callarg&) { act2_0(); });
}

}  // namespace root
