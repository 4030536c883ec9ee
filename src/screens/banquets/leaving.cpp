/*
 * Takes the player out of the attended banquet, the screen first and the banquet's own state
 * second. The guests' cards are cleared and the main screen shown, then toface is emptied and
 * banquet::leave_attended runs.
 */
#include "screens/banquets/leaving.h"

#include <exception>
#include <string>

#include "online/error_log.h"
#include "platform/ui/view.h"
#include "rules/banquets/attending.h"
#include "screens/character/audience.h"
#include "shell/main_screen.h"
#include "shell/scene.h"
#include "shell/sound.h"
#include "shell/text_buttons.h"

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

}  // namespace

void leaveparty() {
    // The hall closes first; a failure there must not keep the banquet running.
    try {
        playbgm("bgm0");
        close_screen();
    } catch (const std::exception& e) {
        // The error is reported and not rethrown, so the two steps below still run.
        posterr(std::string("leaveparty_") + e.what());
    }
    toface.clear();
    banquet::leave_attended();
}

}  // namespace root
