// Quitting keeps the play: between turns the game is saved where it stands, from whatever screen is open, so the
// next start resumes at the main screen with what the player did since the month's save (a rebuke, a promotion, a
// gift, the action points spent). While the month's flow is under way the save could not resume it, so the quit
// question says what will be lost.
#include "game/opening.h"
#include "persistence/archive.h"
#include "persistence/load.h"
#include "persistence/save.h"
#include "platform/log.h"
#include "shell/main_screen.h"
#include "shell/root_requests.h"
#include "turn/month_flow.h"
#include "world/dns.h"
#include "world/holders.h"

namespace root {

quit_outcome quit_outcome_now() {
    if (dns::kingid() < 1) return quit_outcome::nothing_to_keep;
    // Between turns is the state of the turn, whichever screen is on top (a list, a panel, a place): no month's
    // flow, no new game still being set up, no event or sentence awaiting its answer, no skip.
    const bool between_turns = !month_flow_running && !opening_running && dns::ongame && !onskip;
    // Nothing writing or reading the folder.
    const bool folder_free = !onsave && !save_running() && !save_load::running() && !archive_open();
    return between_turns && folder_free ? quit_outcome::saved : quit_outcome::lost;
}

void save_before_quit() {
    if (quit_outcome_now() != quit_outcome::saved) return;
    platform::log("quit", "saved where it stands");
    // No resume point: the next start opens at the main screen, as the player left it.
    savegame1("", "");
}

}  // namespace root
