/*
 * Puts the global state back to empty and starts a new game: newgame deletes the current save set
 * before startgame, which calls varinit itself.
 */
#include "game/game_reset.h"

#include "faces/face_camera.h"
#include "game/new_game.h"
#include "game/opening.h"
#include "persistence/save_set.h"
#include "platform/face_render.h"
#include "platform/log.h"
#include "shell/dialogs.h"
#include "shell/notices.h"
#include "turn/month_flow.h"
#include "world/world_reset.h"

namespace root {

void varinit() {
    lotexts.clear();
    // Left set, this or the next flag would make quit_outcome_now report the game as lost.
    month_flow_running = false;
    opening_running = false;
    dns::reset_world();
    facecamera0.clear();
    facecamera2.clear();
    platform::unload_unused_assets();
}

void clearperson() { dns::clear_persons(); }

void newgame() {
    platform::log("newgame", "newgame");
    showmask();
    deletesave();
    startgame();
}

void deletesave() { deletesavewithname(".sa"); }

}  // namespace root
