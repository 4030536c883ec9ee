// Flirting in the audience and how the others present take it (rules/actions/flirt.h): the person's line, then the
// bystanders' bubbles.
#include <string>
#include <vector>

#include "platform/ui/view.h"
#include "rules/actions/flirt.h"
#include "rules/banquets/banquets.h"
#include "screens/character/audience.h"
#include "screens/character/audience_lines.h"
#include "screens/character/panel_rows.h"
#include "shell/dialogs.h"
#include "shell/resources.h"
#include "shell/text_buttons.h"
#include "world/dns.h"
#include "world/holders.h"

namespace root {
namespace {

using namespace audience_lines;

textsegments spoken(int n, int relation) {
    if (n == 2031) return {ptalk(n) + dns::helps["dname"] + dns::af.at("ptalk2031_1")};
    if (n == 2076 || n == 2078 || n == 2080 || n == 2082)
        return {ptalk(n) + dns::af.at("srela" + std::to_string(relation)) +
                dns::af.at("ptalk" + std::to_string(n) + "_1")};
    return line(n);
}

// The persons present with a face card on the scene, in the order present.
std::vector<actions::bystander_seat> seats() {
    std::vector<actions::bystander_seat> shown;
    // Someone without a visible card is left out. The second field records whether the card has a
    // bubble to speak in.
    for (const int id : toface)
        if (platform::ui::view* card = card_of(id)) shown.push_back({id, card->find("talk") != nullptr});
    return shown;
}

}  // namespace

void act1() {
    if (tofaceid == -1 || dns::kingid() == -1) return;
    const actions::flirt_result r = actions::flirt(tofaceid, {onparty, nowpos});
    // Too few points ends the action with a tip: no line is said, no bystander reacts and the bar
    // stays as it was.
    if (r.short_of_points) return showtip(dns::af.at("nohp"), "");
    showtofacetalk(spoken(r.line, r.relation));
    checkothers();
}

void checkothers() {
    // With one person in toface there is no bystander, so only the bar is redrawn.
    if (tofaceid != -1 && dns::kingid() != -1 && toface.size() > 1) {
        for (const actions::bystander_reaction& r : actions::bystanders(tofaceid, seats(), onparty)) {
            platform::ui::view* card = card_of(r.id);
            platform::ui::view* bubble = card ? card->find("talk") : nullptr;
            // The card is looked up again by id, and a reaction whose card or bubble is absent is
            // passed over without stopping the others.
            if (!bubble) continue;
            if (r.neutral_bubble && bubble->image()) bubble->image()->set_color(panel_rows::ui_colour(dns::normalc));
            showtalk(ptalk(r.line), *bubble);
        }
    }
    // Runs on both paths, so the buttons follow what the flirting changed even when nobody else is
    // present.
    refreshtofacebt();
}

}  // namespace root
