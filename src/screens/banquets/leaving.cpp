#include "screens/banquets/leaving.h"

#include <exception>
#include <string>
#include <vector>

#include "online/error_log.h"
#include "platform/ui/view.h"
#include "rules/banquets/banquets.h"
#include "rules/banquets/step_events.h"
#include "screens/banquets/attended_banquet.h"
#include "screens/character/audience.h"
#include "shell/main_screen.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/text_buttons.h"
#include "world/dns.h"
#include "world/holders.h"
#include "world/person.h"
#include "world/person_marks.h"

namespace root {
namespace {

using platform::ui::view;

void close_screen() {
    if (view* scene = self ? self->find("move") : nullptr) {
        scene->hide();
        if (view* cards = scene->find("rrect/content")) clearobj(*cards);
    }
    cleargc();
    showmain();
}

void clear_state() {
    dns::partyp.clear();
    dns::partype.clear();
    toface.clear();
    onparty = false;
    inpartytime = 0;
    dns::partywiner = -1;
    dns::partyevent = -1;
}

}  // namespace

void leaveparty() {
    std::string failed;
    try {
        playbgm("bgm0");
        close_screen();
        const int kind = banquet::hosting_now().kind;
        for (int id : dns::liveperson)
            if (person* p = dns::find_person(id)) p->sp(0);
        banquet::meet_guests_on_leaving(kind);
        dns::cpartyresult();
    } catch (const std::exception& e) {
        failed = e.what();
    }
    clear_state();
    // Each death on its own: one that fails must not leave the others half done.
    const std::vector<int> dying = std::move(waitfordead);
    waitfordead.clear();
    for (int id : dying) {
        try {
            dns::person_at(id).dead(99, true);
        } catch (const std::exception& e) {
            posterr("leaveparty_" + std::to_string(id) + "_" + e.what());
        }
    }
    if (!failed.empty()) posterr("leaveparty_" + failed);
}

}  // namespace root
