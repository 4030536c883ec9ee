// Arriving at a palace place: who is there, the encounter and its pages, the cards of the persons met, and the
// place's back and rest buttons.
#include <algorithm>
#include <exception>
#include <string>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "rules/banquets/banquets.h"
#include "rules/banquets/visit_outcomes.h"
#include "rules/banquets/visits.h"
#include "screens/banquets/encounter_pages.h"
#include "screens/banquets/greetings.h"
#include "screens/banquets/palace_visits.h"
#include "screens/character/audience.h"
#include "screens/character/panel_rows.h"
#include "shell/dialogs.h"
#include "shell/resources.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "world/dns.h"
#include "world/person.h"
#include "world/root_requests.h"

namespace root {
namespace {

using panel_rows::on_click;
using platform::ui::view;

bool can_rest(int p) {
    return p == 0 && dns::flags["pal0"] && dns::ints["waitpal0"] <= 0 && !dns::flags["mpal0"];
}

void rest(view& bt) {
    if (const char* refusal = dns::rest_refusal(hp())) {
        showtip(dns::af.at(refusal), "");
        return;
    }
    const int rested = dns::rest_at_palace(hp());
    showtip(dns::af.at("haverest"), "");
    sethp(rested);
    bt.hide();
}

// Who the cards show once the encounter is known: its participants, or everyone present (less a mother who died).
void cards_for(int code) {
    if (code == dns::meet_birth) return;
    if (code == dns::meet_died) {
        std::erase(toface, dns::partype.at(0));
        return;
    }
    if (code != dns::meet_none) toface.assign(dns::partype.begin(), dns::partype.end());
}

void arrive(int p) {
    dns::partyeventh = false;
    dns::partywiner = -1;
    dns::partyevent = -1;
    inpartytime = 0;

    view& scene = selfview("move");
    scene.show();
    view& bts = scene.at("bts");
    bts.at("posimg/Text").set_text(dns::af.at("pal" + std::to_string(p)));
    view& rest_bt = bts.at("bt1");
    if (can_rest(p)) {
        rest_bt.show();
        rest_bt.at("Text").set_text(dns::af.at("restbt"));
        on_click(rest_bt, [&rest_bt] { rest(rest_bt); });
    } else {
        rest_bt.hide();
    }
    bts.at("bt0/Text").set_text(dns::af.at("sysbt2"));
    on_click(bts.at("bt0"), showmove);
    selfview("bgimage").show();
    if (p >= 0 && p < static_cast<int>(dns::movebg.size())) changebg(dns::movebg[static_cast<std::size_t>(p)]);

    cmovep();
    dns::partype.clear();
    dns::choose_encounter(p);
    toface = dns::partyp;
    partyeventstringnum = 0;
    platform::log("showmoveto", "encounter " + std::to_string(dns::partyevent));
    const int code = dns::apply_encounter();
    cards_for(code);
    if (code != dns::meet_none) showmoveevent(visit_pages::compose(p), code);
    else scene.at("rrect").show();

    view& content = scene.at("rrect/content");
    clearobj(content);
    cleargc();
    for (int id : toface) showmoveface(id, content, removetalk(id));
    platform::frame_loop::current().start(setnp(scene.at("rrect")));
}

}  // namespace

void showmoveto(int n) {
    (void)n;  // the place button has set nowpos already
    try {
        arrive(nowpos);
    } catch (const std::exception& e) {
        // A record the visit cannot read: the place stays as far as it was built, the error is reported.
        posterr(std::string("showmoveto_") + e.what());
    }
}

}  // namespace root
