/*
 * Clears game state and the screen around a new game. newgame puts the mask up, deletes the save
 * set and then starts the game; the world reset and the disposal of persons are separate steps it
 * does not call itself. The screen functions work on the controller's view self and change no view
 * while it is absent.
 */
#include "shell/game_reset.h"

#include <string_view>

#include "faces/face_camera.h"
#include "persistence/save_set.h"
#include "platform/face_render.h"
#include "platform/log.h"
#include "platform/ui/view.h"
#include "shell/dialogs.h"
#include "shell/new_game.h"
#include "shell/notices.h"
#include "shell/startup.h"
#include "world/world_reset.h"

namespace root {
namespace {

// Looks at direct children only. A kept child stays as it is, shown or hidden, so clearscreen has
// to show the background itself.
void hide_children_except(platform::ui::view& parent, std::initializer_list<std::string_view> keep) {
    for (const auto& child : parent.children()) {
        bool kept = false;
        for (std::string_view name : keep) kept = kept || child->name() == name;
        if (!kept) child->hide();
    }
}

}  // namespace

void varinit() {
    lotexts.clear();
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

void clearscreen() {
    if (!self) return;
    // The main canvas and the overlay, language and load canvases hang under the controller's view in this scene;
    // they are canvases of their own, not panels, and stay.
    hide_children_except(*self, {"Image", "space0", "this1", "canvas2", "canvas3", "canvas4"});
    // this1 was kept whole in the pass above, so its own panels need this second pass.
    if (this1) hide_children_except(*this1, {"lotexta", "errtext", "space0"});
    if (platform::ui::view* background = self->find("Image")) background->show();
}

void setfree() {
    // Set before the view check, so the mode holds even when there is no view to change.
    isfree = true;
    if (!self) return;
    for (const char* path : {"top/text3/addbt", "top/text4", "top/face/addbt"})
        if (platform::ui::view* v = self->find(path)) v->hide();
}

}  // namespace root
