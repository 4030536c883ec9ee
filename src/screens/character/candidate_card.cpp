/*
 * Builds the candidate cards of the chooser panel, passes a click on a name to the chooser the
 * card was made for, and closes the panel. The person's id and the chooser kind are captured when
 * the card is made, so a click needs no lookup. A pick changes pending values only, and closing
 * resets three of them before the character panel comes back.
 */
#include "screens/character/candidate_card.h"

#include <string>

#include "faces/face_camera.h"
#include "platform/ui/stage.h"
#include "platform/ui/view.h"
#include "screens/character/choosers.h"
#include "screens/character/info_panel.h"
#include "screens/court/post_chooser.h"
#include "shell/panel_kit.h"
#include "shell/people_list.h"
#include "shell/scene.h"
#include "shell/text_buttons.h"
#include "shell/tutorial.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/names.h"
#include "world/person.h"

namespace root {
namespace {

using platform::ui::view;

// What a click on a card's name does for each chooser kind.
void pick(int pid, int num) {
    if (num != 4) {
        pick_candidate(pid, num);
        return;
    }
    if (tutor_point(5, 5)) {
        if (view* mask = self->find("chooselist1/mask")) mask->show();
    }
    // Set before the refresh, so the post chooser redraws with the new pick in place.
    temppid = pid;
    refreshcl1pforj();
}

}  // namespace

void showchoosemapeopleface(int pid, view& container, int num) {
    const person& p = dns::person_at(pid);
    view& card = platform::ui::instantiate("choosemapeopleface", container);
    card.set_name("face" + std::to_string(pid));
    show_card_feelings(card, pid);
    facecamera2.addface(pid, card.at("Image"));
    card.at("namebt/Text").set_text(dns::rename(pid));
    card.at("text1").set_text(p.rejobints(false));
    // The cast drops any fraction, so a skill of 71.9 would read 71.
    card.at("text2").set_text(dns::af.at("skill0") + std::to_string(static_cast<int>(p.skill0())) + " " +
                              dns::af.at("skill1") + std::to_string(static_cast<int>(p.skill1())));
    card.at("text3").set_text(dns::af.at("infot8") + std::to_string(p.eff));
    panel_kit::on_click(card.at("namebt"), [pid, num] { pick(pid, num); });
}

void dischoosepforma() {
    // The partner's pending choice is set again whenever its chooser opens.
    tempinfopma = -1;
    tempinfopfr0 = -1;
    tempinfopfr1 = -1;
    view& panel = selfview("chooselist1");
    clearobj(panel.at("content"));
    panel.hide();
    // With infoid at -1 there is no character panel to return to, and the chooser just closes.
    cleargc();
    // Back to the character panel the person choosers opened from.
    if (infoid != -1)
        if (view* info = this1 ? this1->find("info") : nullptr) info->show();
}

}  // namespace root
