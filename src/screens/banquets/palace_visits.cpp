/*
 * Shows the people met at a palace place, pages the encounter's story over their cards and carries
 * out what it leads to. Each press moves the shared partyeventstringnum on and calls showmoveevent
 * again; once the pages run out the cards return and the outcome names a newborn, opens the
 * punishment dialog or does nothing.
 */
#include "screens/banquets/palace_visits.h"

#include "faces/face_camera.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "rules/banquets/visit_outcomes.h"
#include "rules/banquets/visits.h"
#include "screens/banquets/naming.h"
#include "screens/banquets/punishment.h"
#include "screens/character/audience.h"
#include "screens/character/panel_rows.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/panel_kit.h"
#include "shell/people_list.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "turn/event_screen.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace root {
namespace {

using platform::ui::view;

// The ruler's child born at the place, named at once; its mother may have died in the birth.
void birth() {
    // A birth needs both the mother and the number describing the child.
    if (dns::partype.size() < 2) return;
    const int m = dns::partype[0];
    const int c = dns::visit_birth(m, dns::partype[1]);
    // Both ids are set before the naming, because without a panel showrename sends "tofacebirth"
    // at once.
    tempcid = c;
    tempcid0 = m;
    showrename(0, -1, c, "tofacebirth");
}

void outcome(int eventnum) {
    if (eventnum == dns::meet_birth || eventnum == dns::meet_died) return birth();
    if (eventnum != 10 || toface.empty()) return;
    // Copied out before toface is emptied, as the dialog still needs the id.
    const int attacker = toface.front();
    toface.clear();
    showpunish(caserecord{36, 27, -1, attacker, 1}, "gomain");
}

}  // namespace

void showmoveface(int id, view& content, const std::string& talk) {
    person& p = dns::person_at(id);
    view& card = platform::ui::instantiate("moveface", content);
    // The name is how a card is found again: person 12 becomes "face12".
    card.set_name("face" + std::to_string(id));
    card.set_scale(1.0f);
    show_card_feelings(card, id);
    view& image = card.at("Image");
    facecamera0.addface(id, image);
    card.at("namebt/Text").set_text(dns::rename(id));
    card.at("text1").set_text(p.rejobints(false));
    showtalk(talk, card.at("talk"));
    // The handler keeps the address of the card's own image, so it must not outlive the card.
    panel_rows::on_click(card.at("namebt"), [id, &image] { showinfotoface(id, &image); });
}

void showmoveevent(const std::vector<textsegments>& pages, int eventnum) {
    // Without a scene the story is skipped, yet its outcome still takes place.
    if (!self) return outcome(eventnum);
    view& page = selfview("eventwithbt");
    panel_kit::on_click(page, [pages, eventnum] {
        ++partyeventstringnum;
        showmoveevent(pages, eventnum);
    });
    view* cards = self->find("move/rrect");
    if (partyeventstringnum >= 0 && partyeventstringnum < static_cast<int>(pages.size())) {
        page.show();
        if (cards) cards->hide();
        view& label = page.at("Image/Text");
        showtextwithbt(label, pages[static_cast<std::size_t>(partyeventstringnum)]);
        page.at("Image").set_height(label.height() + 76);
        return;
    }
    page.hide();
    if (cards) cards->show();
    outcome(eventnum);
}

void dismoveto() {
    view* scene = self ? self->find("move") : nullptr;
    if (!scene) return;
    if (view* cards = scene->find("rrect/content")) clearobj(*cards);
    scene->hide();
    cleargc();
}

void gomain() {
    dismoveto();
    showmain();
    // Ends the encounter, so later greetings no longer see its code or participants.
    dns::partyevent = -1;
}

void register_visit_calls() {
    register_call("showmove", [](const callarg&) { showmove(); });
    register_call("gomain", [](const callarg&) { gomain(); });
}

}  // namespace root
