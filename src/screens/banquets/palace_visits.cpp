#include "screens/banquets/palace_visits.h"

#include "platform/ui/view.h"
#include "screens/banquets/punishment.h"
#include "screens/character/audience.h"
#include "shell/main_screen.h"
#include "shell/namedcall.h"
#include "shell/scene.h"
#include "shell/screen_calls.h"
#include "shell/sound.h"
#include "shell/text_buttons.h"
#include "world/dns.h"

namespace root {
namespace {

using platform::ui::view;

// The story's outcome once its last page is read; only the attack at a summons has one here.
void outcome(int eventnum) {
    if (eventnum != 10 || toface.empty()) return;
    const int attacker = toface.front();
    toface.clear();
    showpunish(caserecord{36, 27, -1, attacker, 1}, "gomain");
}

}  // namespace

void showmoveevent(const std::vector<textsegments>& pages, int eventnum) {
    screen_calls::record("showmoveevent", {partyeventstringnum, eventnum});
    if (!self) return;
    view& page = selfview("eventwithbt");
    page.button()->bind_click([pages, eventnum] {
        playsebt();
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
    screen_calls::record("dismoveto");
    view* scene = self ? self->find("move") : nullptr;
    if (!scene) return;
    if (view* cards = scene->find("rrect/content")) clearobj(*cards);
    scene->hide();
    cleargc();
}

void gomain() {
    dismoveto();
    showmain();
    dns::partyevent = -1;
}

void register_visit_calls() {
    register_call("gomain", [](const callarg&) { gomain(); });
}

}  // namespace root
